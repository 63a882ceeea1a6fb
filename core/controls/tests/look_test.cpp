// Pages of controls in their default look. QV_SCREENSHOTS saves them for the eye.
#include "core/controls/clock.h"
#include "core/controls/container.h"
#include "core/controls/control_images.h"
#include "core/controls/edit_num.h"
#include "core/controls/icon.h"
#include "core/controls/prog_bar.h"
#include "core/controls/tab.h"
#include "core/controls/tests/control_test.h"
#include "core/controls/text_sel.h"
#include "core/controls/time_prog.h"
#include "core/controls/volume.h"
#include "core/controls/volume_btn.h"

namespace {

namespace image = qv::control_image;

// Fixture that keeps the controls of a page alive until the test ends, so that a screenshot can
// show them together.
class Look : public ControlTest {
protected:
    // Creates a control on the test window, hands it to m_controls and returns a reference. The
    // reference stays good while the vector grows, since only the pointers move and not the
    // controls. `param` is taken by value because the shared background is written into it before
    // Create; `more` passes on optional arguments such as a pointer to pictures.
    template <typename Control, typename Param, typename... More>
    Control& Add(Param param, const More&... more)
    {
        auto control = std::make_unique<Control>();
        param.bkgndDC = Background();
        EXPECT_TRUE(control->Create(Window(), param, more...));
        return static_cast<Control&>(*m_controls.emplace_back(std::move(control)));
    }

    /// Every control that takes the focus must show it.
    void ExpectVisibleFocus(qv::Control& control, CQV_Container* container = nullptr)
    {
        // Draws the control with or without the focus and returns its pixels. A control inside a
        // container is drawn and measured through that container, so the whole container is
        // compared.
        const auto look = [&](bool focus) {
            control.Focused(focus);
            container ? container->Update() : control.Update();
            return Pixels(container ? container->GetRect() : control.GetRect());
        };
        // The focused look is taken first and the unfocused one last, so the control is left
        // without the focus. Tests that want a focus in the screenshot must set it again
        // afterwards.
        const auto focused = look(true);
        EXPECT_NE(look(false), focused) << "control type " << control.GetControlType();
    }

    // In order of creation; the player's test picks controls out of it by index.
    std::vector<std::unique_ptr<qv::Control>> m_controls;
};

TEST_F(Look, ASettingsPageShowsItsTextsAndItsFocus)
{
    auto& tabs = Add<CQV_Tab>(TAB_PARAM{});
    for (const auto* name : {u"Display", u"Clock", u"Power"})
        tabs.AddButton(RECT::At(8, 16 + tabs.GetButtonCount() * 56, 152, 48), name);
    tabs.SetFocusedButton(0);
    ExpectVisibleFocus(tabs);

    // The page is 302 high, and its rows count from its own corner. Row 4 ends at 288, while row 5
    // runs from 288 to 344 and so reaches past the page's foot.
    auto& page = Add<CQV_Container>(CONTAINER_PARAM{.rect = {168, 8, 800, 310}});
    const auto row = [](int index) { return RECT::At(8, 8 + index * 56, 600, 56); };
    auto& slider =
        Add<CQV_ProgBar>(PRGBAR_PARAM{.rect = row(0), .style = PRGBAR_TITLED | PRGBAR_BUTTONS, .barBegin = 270});
    slider.SetTitle(u"Brightness");
    slider.SetTotalStep(8);
    slider.SetCurStep(5);
    page.AddControl(&slider);
    for (const auto* title :
         {u"Language", u"Text colour", u"A title far too long for its room", u"Wallpaper", u"Hidden"}) {
        // The slider is already in the page, so the count is 1 for the first selector and puts it
        // in row 1, right below the slider.
        auto& selector = Add<CQV_TextSel>(TXTSEL_PARAM{.rect = row(page.GetControlCount()), .textBegin = 270});
        selector.SetTitle(title);
        selector.AddItem(u"English");
        page.AddControl(&selector);
        // Counted after AddControl, with the slider included: 5 is reached at the fourth selector,
        // "Wallpaper", which becomes the disabled one.
        selector.Disable(page.GetControlCount() == 5);
    }
    ExpectVisibleFocus(slider, &page);
    page.ChangeFocus(1);

    // With no textBegin this is a lone box, not a row. The 56 of unitWidth come off its 200, so
    // the box is 144 wide and "Year" stands in the rest.
    auto& year = Add<CQV_TextSel>(TXTSEL_PARAM{.rect = RECT::At(176, 330, 200, 48), .unitWidth = 56});
    // Gives the years 2024 to 2033. The step is still 0, so 2024 is the text expected below.
    year.SetNumber(2024, 1, 10);
    year.SetTitle(u"Year");
    ExpectVisibleFocus(year);
    year.Focused(/*focus=*/true, /*redraw=*/true);

    for (int i = 0; i < 3; ++i) {
        auto& button =
            Add<CQV_Button>(BUTTON_PARAM{.rect = RECT::At({176 + i * 168, 416}, g_pCoreUI->BTN.DEF_BTN_SIZE)});
        button.SetText(Core_GetPubText("BUTTON", std::array{"DEF_VALUE", "OK", "CANCEL"}[i]));
        ExpectVisibleFocus(button);
        // The states for the picture come after the focus check, which would otherwise end by
        // taking the focus away again. The first button is disabled, the second focused, the third
        // plain.
        button.Disable(i == 0, true);
        button.Focused(i == 1, true);
    }
    EXPECT_THAT(TakeTexts(), IsSupersetOf({"Display", "Brightness", "Language", "English", "2024", "Year"}));
    Screenshot("controls_settings");
}

TEST_F(Look, APlayersControlsShowTheirValuesAndTheirFocus)
{
    auto& time = Add<CQV_TimeProg>(TIMEPROG_PARAM{.rect = RECT::At(16, 416, 640, 48)});
    // The duration must come before the position: SetCurPos cuts the position to the duration,
    // which is 0 after Create. 245'000 ms appear as 04:05 and 83'000 ms as 01:23.
    time.SetDuration(245'000);
    time.SetCurPos(83'000);
    time.SetABOperation(TIMEPROG_MARK_A, 40'000);
    time.SetABOperation(TIMEPROG_MARK_B, 160'000);
    Add<CQV_VolumeBtn>(VOLUME_BTN_PARAM{.rect = RECT::At(680, 416, 80, 48)}).UpdateVolumeText(12);
    Add<CQV_Volume>(VOLUME_PARAM{.position = {16, 16}, .volume = 14, .maxVolume = 20});
    // The text expected for 0x8007 is "7", so the high bit must not show up in the number.
    Add<CQV_Volume>(VOLUME_PARAM{
        .type = VOLUME_VERTICAL | VOLUME_BUTTONS, .position = {720, 16}, .volume = 0x8007, .maxVolume = 20});
    // The three bars stand at 0, 1 and 2 of 2 steps, so the picture has both ends and the middle.
    for (int band = 0; band < 3; ++band) {
        auto& bar = Add<CQV_ProgBar>(
            PRGBAR_PARAM{.rect = RECT::At(480 + band * 72, 16, 64, 300), .style = PRGBAR_VERTICAL | PRGBAR_TITLED});
        bar.SetTitle(u"1 kHz");
        bar.SetTotalStep(2);
        bar.SetCurStep(band);
    }
    const PRGBAR_ADVPM plates{.track = image::kPanel,
                              .thumb = image::kRightArrowPressed,
                              .thumbFocused = image::kPlusPressed,
                              .margin = {10, 10}};
    auto& unlock =
        Add<CQV_ProgBar>(PRGBAR_PARAM{.rect = RECT::At(480, 340, 300, 52), .style = PRGBAR_THUMB_ONLY}, &plates);
    unlock.SetText(u"Slide to unlock");
    unlock.SetTotalStep(10);
    unlock.SetCurStep(1);
    const ICON_RES speaker = ICON_RES::Of(nullptr, {44, 44}, image::kVolumeButton);
    Add<CQV_Icon>(ICON_PARAM{.rect = RECT::At(16, 96, 112, 96), .marginY = 8}, &speaker).SetText(u"Sound");
    Add<CQV_Icon>(ICON_PARAM{.rect = RECT::At(144, 112, 160, 56), .style = ICON_TEXT_RIGHT, .marginX = 8}, &speaker)
        .SetText(u"Playing");
    // Covers the ten controls added so far. The clocks are added after this loop and so are not
    // asked to show a focus.
    for (const auto& control : m_controls)
        ExpectVisibleFocus(*control);
    // Counting from 0 in order of creation, 5 is the middle one of the three upright bars and 8 is
    // the "Sound" icon. A control added earlier in the test shifts these indexes.
    for (const int index : {5, 8})
        m_controls[index]->Focused(/*focus=*/true, /*redraw=*/true);

    const QV_TXT_PARAM large{g_pCoreUI->COM.DEF_TXT_NOR_CL, 16}, small{large.color, 4},
        ink{g_pCoreUI->BTN.DEF_TXT_LIT_CL, 4};
    const CLOCK_RES plate{.face = image::kPanel};
    const CLOCK_RES balls{.hour = image::kButtonFocused, .minute = image::kButtonFocused, .second = image::kFill};
    // The clocks call Update themselves, since the loop that drew the other controls is already
    // over.
    Add<CQV_Clock>(CLOCK_PARAM{.rect = RECT::At(16, 240, 168, 112),
                               .date = {RECT::At(0, 72, 168, 24), small},
                               .time = {RECT::At(0, 8, 168, 64), large},
                               .colonWidth = 16},
                   &plate)
        .Update();
    Add<CQV_Clock>(CLOCK_PARAM{.rect = RECT::At(192, 240, 112, 112), .kind = CLOCK_HAND, .handThickness = 4}).Update();
    Add<CQV_Clock>(CLOCK_PARAM{.rect = RECT::At(312, 216, 160, 160),
                               .kind = CLOCK_BALL,
                               .radius = {24, 58, 76},
                               .hourStyle = ink,
                               .minuteStyle = ink},
                   &balls)
        .Update();
    EXPECT_THAT(TakeTexts(),
                IsSupersetOf({"01:23", "04:05", "12", "14", "7", "1 kHz", "Slide to unlock", "Sound", "Playing"}));
    Screenshot("controls_player");
}

TEST_F(Look, TheNumberEntryShowsItsTitleAndItsText)
{
    // Declared before the editor, which is given its address, so the text outlives the editor.
    std::u16string text = u"07:30";
    CQV_EditNum editor;
    // SetParam comes before Show because it returns the height that the centred rectangle needs.
    const int height = editor.SetParam({u"Alarm time", &text, 5}, u"00:0029:59");
    Show(editor, EDITNUM_PARAM{.rect = RECT::Of(kScreen).Centered({g_pCoreUI->EDITNUM.BKGND_CX, height})});
    // The tap picks the digit that the key then raises: going from 07:30 to 07:40 means the tens
    // of the minutes.
    Tap(editor.GetRect().TopLeft() + POINT{238, 80});
    Press(APP_KEY_UP);
    EXPECT_THAT(TakeTexts(), IsSupersetOf({"Alarm time", "07:40"}));
    Screenshot("controls_number");
}

} // namespace
