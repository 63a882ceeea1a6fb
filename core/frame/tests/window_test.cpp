#include "core/frame/window.h"

#include "core/frame/images.h"
#include "core/graphics/image.h"
#include "core/testing/core_test.h"
#include "platform/kernel/clock.h"

#include <array>

namespace {

using namespace testing;

constexpr RECT kFrame{0, 0, 800, 96};
constexpr POINT kExitButton{28, 24};
constexpr POINT kVolumeItem{656, 24};
constexpr SIZE kIconSize{56, 48};
constexpr BUTTON_RES kIcon = qv::FrameButtonRes(IMG_WINDOW_HOME);

class Frame : public qv::CoreTest {
protected:
    void Open(UINT type)
    {
        Clear();
        CQV_TopBar::SetSystemTime({.wYear = 2025, .wMonth = 6, .wDay = 1, .wHour = 21, .wMinute = 41});
        ASSERT_TRUE(frame.Create(Window(), Background(), type));
        frame.SetTitleText(u"Books");
        Host(frame);
    }

    CQV_Window frame;
};

TEST_F(Frame, ItsButtonsPostTheirMessagesWhereverItStands)
{
    g_pCoreUI->WINDOW.HOME_BTN_SIZE = kIconSize;
    Open(WINDOW_ICONBAR | WINDOW_VOLUME_BTN);
    frame.AddIconBarBtn(kIconSize, true, kMessage, kIcon);
    frame.AddIconBarBtn(kIconSize, false, kMessage + 1, kIcon);
    frame.AddIconBarBtn(kIconSize, false, kMessage + 2, kIcon);
    frame.SetIconBarIconRight(700);
    frame.MoveTo(0, 100);
    EXPECT_EQ(frame.GetWinBottom(), 196);

    const std::pair<POINT, Posted> cases[] = {
        {kExitButton, {WM_PUB_CLOSE_WND}},
        {{84, 24}, {WM_PUB_RETURN_HOME}},
        {kVolumeItem, {WM_PUB_POP_PUB_DLG, 0, 302}},
        {{28, 72}, {kMessage}},
        {{672, 72}, {kMessage + 1}},
        {{616, 72}, {kMessage + 2}},
    };
    for (const auto& [point, posted] : cases) {
        EXPECT_FALSE(Tap(point));
        EXPECT_TRUE(Tap(point + frame.GetPosition()));
        EXPECT_THAT(TakePosted(), ElementsAre(posted));
    }
    EXPECT_FALSE(Press(APP_KEY_OK)) << "a tapped button does not keep the focus";
}

TEST_F(Frame, TheExitButtonShowsItsPressAndFollowsTheType)
{
    Open(WINDOW_PLAIN);
    frame.AttachExitBtnMessage(WM_PUB_PREV_DIR, 1);
    const RECT button{0, 0, 56, 48};
    const auto normal = Pixels(button);
    PenDown(kExitButton);
    EXPECT_NE(Pixels(button), normal);
    Screenshot("frame_pressed");
    PenUp(kExitButton);
    EXPECT_EQ(Pixels(button), normal);
    EXPECT_THAT(TakePosted(), ElementsAre(Posted{WM_PUB_PREV_DIR, 0, 1}));
    EXPECT_FALSE(frame.HasVolumeButton() || frame.AddIconBarBtn(kIconSize, true, kMessage, kIcon));

    for (const UINT type : {WINDOW_NO_EXIT_BTN, WINDOW_EXIT_BTN_DISABLED}) {
        Open(type);
        EXPECT_FALSE(Tap(kExitButton));
    }
    Core_SetParam({}, true);
    Open(WINDOW_PLAIN);
    EXPECT_FALSE(frame.HasTitleButton(WINDOW_BTN_EXIT));
}

TEST_F(Frame, ShowsTopBarChangesAndTheClocksTick)
{
    Open(WINDOW_PLAIN);
    EXPECT_THAT(TakeTexts(), ElementsAre("Books", "21:41"));
    Send(WM_PUB_TOPBAR_UPDATE, TOPBAR_TIME, TOPBAR_TIME_12H);
    EXPECT_THAT(TakeTexts(), Contains("9:41 PM"));
    CQV_TopBar::SetSystemTime({.wYear = 2025, .wMonth = 6, .wDay = 2, .wMinute = 5});
    Send(WM_PUB_TOPBAR_UPDATE, TOPBAR_TIME, TOPBAR_TIME_12H);
    EXPECT_THAT(TakeTexts(), Contains("12:05 AM"));

    // Every state of every item has a picture of its own.
    const RECT items{200, 0, 672, 48};
    std::set<std::vector<COLORREF>> looks{Pixels(items)};
    const auto expectNewLook = [&](UINT item, LPARAM value) {
        // The key lock's value is set by whoever sends its message.
        if (item == TOPBAR_KEY_LOCK)
            CQV_TopBar::SetValue(item, static_cast<DWORD>(value));
        EXPECT_TRUE(Send(WM_PUB_TOPBAR_UPDATE, TOPBAR_MSG_FORWARDED | item, value));
        EXPECT_TRUE(looks.insert(Pixels(items)).second) << "item " << item << " at " << value;
    };
    for (const LPARAM level : {0, 1, 2, 4})
        expectNewLook(TOPBAR_BATTERY, level);
    for (const LPARAM level : {0u, 1u, 2u, TOPBAR_VOLUME_MUTE})
        expectNewLook(TOPBAR_VOLUME, level);
    for (UINT item = TOPBAR_KEY_LOCK; item < kTopBarItemCount; ++item)
        expectNewLook(item, 1);
    Screenshot("frame_all_items");
}

TEST_F(Frame, RecordsButDoesNotDrawWhileFrozenOrHidden)
{
    Open(WINDOW_PLAIN);
    const auto shown = Pixels(kFrame);
    frame.DisableTopBarUpdate();
    EXPECT_TRUE(Send(WM_PUB_TOPBAR_UPDATE, TOPBAR_ALARM, 1));
    EXPECT_EQ(Pixels(kFrame), shown);

    frame.DisableTopBarUpdate(false);
    frame.Hide(/*hide=*/true, /*redraw=*/true);
    EXPECT_TRUE(Send(WM_PUB_TOPBAR_UPDATE, TOPBAR_RADIO, 1));
    EXPECT_THAT(Pixels(kFrame), Each(Pixel({0, 400})));
    EXPECT_EQ(frame.GetWinBottom(), 0);
    EXPECT_TRUE(CQV_TopBar::GetValue(TOPBAR_ALARM) && CQV_TopBar::GetValue(TOPBAR_RADIO));
}

TEST_F(Frame, ALongTextScrollsWithinItsOwnField)
{
    Open(WINDOW_ICONBAR | WINDOW_PATH_TEXT);
    ASSERT_TRUE(CQV_Image::CheckImageFromRes(IMG_ICONBAR_FILE_NUMBER, Core_GetCallbacks().hResModule));
    frame.SetIconBarInfo(nullptr, IMG_ICONBAR_FILE_NUMBER, g_pCoreUI->WINDOW.ICONBAR_FILEID_ICON_RECT.ToRect(),
                         g_pCoreUI->WINDOW.ICONBAR_FILEID_TXT_CX);
    frame.SetIconBarInfoText(u"120 / 999");
    frame.AddIconBarBtn(kIconSize, false, kMessage, kIcon);
    frame.SetIconBarTextRight(600);
    frame.Update();
    EXPECT_FALSE(frame.ScrollText());

    // The reader draws its page number beside the text.
    const RECT pageBox{600, 48, 740, 96};
    FillRect(qv::WindowDC(Window()), pageBox, RGB(255, 255, 255));
    frame.SetIconBarText(u"Flash\\Books\\Classics\\Nineteenth century\\Adventure\\Voyages\\Island.txt", true);
    EXPECT_THAT(TakeTexts(), Contains(AllOf(StartsWith("\u2026"), EndsWith("Island.txt"))));
    Screenshot("frame_icon_bar");
    for (int tick = 0; tick <= g_pCoreUI->COM.TXTSCROLL_STAY_COUNT; ++tick)
        EXPECT_TRUE(frame.ScrollText());
    EXPECT_THAT(TakeTexts(), Contains(StartsWith("lash\\")));
    EXPECT_THAT(Pixels(pageBox), Each(RGB(255, 255, 255)));
}

TEST_F(Frame, DrawsIntoALentContextAtTheTurnedWidth)
{
    CQV_MemHDC overlay;
    ASSERT_TRUE(overlay.Create(kScreen.cx, kScreen.cy));
    int lent = 0;
    ASSERT_TRUE(frame.Create(Window(), nullptr, WINDOW_OSD | WINDOW_ROTATED));
    frame.RegisterHdcCBFunc([&] { return ++lent, overlay.GetHdc(); }, [&](HDC) { --lent; });
    frame.SetIconBarText(u"In the title's place", true);
    EXPECT_THAT(TakeTexts(), Contains("In the title's place"));
    Host(frame);
    PenDown(kExitButton);

    EXPECT_EQ(lent, 0);
    EXPECT_NE(GetPixel(overlay.GetHdc(), 479, 0), 0u);
    EXPECT_EQ(GetPixel(overlay.GetHdc(), 480, 0), 0u);
    EXPECT_THAT(Pixels(kFrame), Each(Pixel({0, 400})));
}

TEST_F(Frame, OverAnOverlayItsBarsKeepTheSkinsColours)
{
    const POINT title{350, 10}, iconBar{350, 72};
    Open(WINDOW_ICONBAR);
    const COLORREF plain[] = {Pixel(title), Pixel(iconBar)};
    Open(WINDOW_ICONBAR | WINDOW_OSD);
    EXPECT_THAT((std::array{Pixel(title), Pixel(iconBar)}), ElementsAreArray(plain));
}

TEST_F(Frame, CanShrinkToTheBattery)
{
    Open(WINDOW_ICONBAR);
    frame.OnlyShowBatteryIcon();
    frame.Update();
    EXPECT_THAT(Pixels({0, 0, 750, 96}), Each(Pixel({0, 400})));
    EXPECT_THAT(Pixels({750, 0, 800, 48}), Not(Each(Pixel({0, 400}))));
    EXPECT_FALSE(Tap(kExitButton));
}

} // namespace
