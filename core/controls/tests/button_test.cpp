/*
 * Drives live controls with simulated taps, drags, key presses and long-press ticks, then checks
 * the messages they posted and the pixels they left. Show creates a control over the window's
 * background, attaches kMessage and hosts it, so that input reaches it. TakeCodes, TakeValues and
 * TakePosted empty the queue they read, so an expectation covers what was posted since the
 * previous take, and their order matters. The Button fixture starts with one button already shown,
 * while tests on OtherButtons build the control they need. Pixel tests take a snapshot first and
 * compare the same area later.
 */
#include "core/controls/control_images.h"
#include "core/controls/icon.h"
#include "core/controls/tab.h"
#include "core/controls/tests/control_test.h"
#include "core/controls/volume_btn.h"
#include "core/graphics/alpha_bitmap.h"
#include "core/graphics/mem_hdc.h"
#include "platform/window/focus_marks.h"

namespace {

// Spans x 100 to 220 and y 100 to 148, so kOutside is clear of it on both axes.
constexpr RECT kPlace = RECT::At(100, 100, 120, 48);
constexpr POINT kOutside{400, 300};

class Button : public ControlTest {
protected:
    void SetUp() override { Show(button, BUTTON_PARAM{.rect = kPlace}); }

    CQV_Button button;
};

// CTL_NOTIFY_PRESS comes once, from the tap that brings the focus. The four zeros match the four
// inputs, so holding the key with a count of 3 adds one click and not three.
TEST_F(Button, ReportsThePressThatFocusesItAndEveryClick)
{
    Tap(kPlace.Center());
    Tap(kPlace.Center());
    Press(APP_KEY_OK);
    Hold(APP_KEY_OK, 3);
    EXPECT_THAT(TakeCodes(), ElementsAre(CTL_NOTIFY_PRESS, 0, 0, 0, 0));
}

TEST_F(Button, DoesNotClickWhenReleasedOutsideOrDisabledOrHidden)
{
    // The press lands inside and focuses the button; letting go outside turns the would-be click
    // into a cancel.
    Drag(kPlace.Center(), kOutside);
    EXPECT_THAT(TakeCodes(), ElementsAre(CTL_NOTIFY_PRESS, CTL_NOTIFY_CANCEL));

    Drag(kOutside, kPlace.Center());
    button.Disable(true);
    EXPECT_FALSE(Tap(kPlace.Center()));
    // Hiding and showing again does not lift the Disable above, so the second tap is refused as
    // well.
    button.Hide(true);
    button.Hide(false);
    EXPECT_FALSE(Tap(kPlace.Center()));
    EXPECT_THAT(TakeCodes(), IsEmpty());
}

TEST_F(Button, RepeatsWhileHeldAndAlwaysReportsTheEnd)
{
    // A button that takes no focus posts no CTL_NOTIFY_PRESS, which leaves just the long-press
    // codes to compare.
    button.DisableFocus();
    button.SetTouchLongPressCount(3, 2);
    // Both ways of letting go must give the same three codes: two repeats within the six ticks,
    // then the end. A release outside adds no cancel, and one inside adds no click, so a listener
    // can rely on the end code to stop what the repeats started.
    for (const POINT release : {kPlace.Center(), kOutside}) {
        PenDown(kPlace.Center());
        LongPressTicks(6);
        PenUp(release);
        EXPECT_THAT(TakeCodes(), ElementsAre(CTL_NOTIFY_LONG_PRESS, CTL_NOTIFY_LONG_PRESS, CTL_NOTIFY_LONG_PRESS_END));
    }
}

TEST_F(Button, LeavesNoTraceOfAPressOrOfItself)
{
    // With focus allowed, the tap would leave the button in its focused look and the comparison
    // with normal after the release would fail.
    button.DisableFocus();
    const auto normal = Pixels(kPlace);
    PenDown(kPlace.Center());
    EXPECT_NE(Pixels(kPlace), normal);
    PenUp(kPlace.Center());
    EXPECT_EQ(Pixels(kPlace), normal);

    button.Hide(/*hide=*/true, /*redraw=*/true);
    // Asks for a redraw while the button is hidden; the caption must not reach the screen.
    button.SetText(u"Unseen", true);
    // The same-sized area 200 pixels to the right was never drawn on, so it serves as a sample of
    // the bare background.
    EXPECT_EQ(Pixels(kPlace), Pixels(kPlace.Offset(200, 0)));
}

using ButtonWithoutBackground = ControlTest;

TEST_F(ButtonWithoutBackground, ShowsWhatLiesBeneathItAndNeverTheOverlaysColourKey)
{
    // Pure black is the colour that lets the overlays show through the screen.
    CQV_Button label;
    // Create is called directly because Show would fill in bkgndDC, and this test is about a label
    // that has no background to copy from.
    ASSERT_TRUE(label.Create(Window(), {.rect = kPlace, .style = BUTTON_STYLE_LABEL}));
    label.SetText(u"x");
    Host(label);
    const COLORREF ground = Pixel(kOutside);
    // If the ground were black itself, the checks below could not tell it from the colour key.
    ASSERT_NE(ground, RGB(0, 0, 0));
    label.Update();
    EXPECT_EQ(Pixel({kPlace.left + 2, kPlace.top + 2}), ground);
    label.Hide(/*hide=*/true, /*redraw=*/true);
    EXPECT_NE(Pixel({kPlace.left + 2, kPlace.top + 2}), RGB(0, 0, 0)) << "hidden";
}

TEST_F(Button, DrawsOnlyIntoALentContext)
{
    CQV_MemHDC overlay;
    ASSERT_TRUE(overlay.Create(kScreen.cx, kScreen.cy));
    int lent = 0;
    // The first callback counts a loan and hands out the overlay's context through the comma
    // operator; the second counts the loan back. Zero at the end means that every loan was
    // returned.
    button.RegisterHdcCBFunc([&] { return ++lent, overlay.GetHdc(); }, [&](HDC) { --lent; });
    const auto screen = Pixels(kPlace);

    Tap(kPlace.Center());
    EXPECT_EQ(Pixels(kPlace), screen);
    // The count would also be 0 had nothing been borrowed, so this pixel is what shows that the
    // drawing went to the overlay.
    EXPECT_NE(GetPixel(overlay.GetHdc(), kPlace.Center().x, kPlace.Center().y), 0u);
    EXPECT_EQ(lent, 0);
}

TEST_F(Button, IsNotMadeWithoutARectangle)
{
    // The slot starts out filled, so finding it null afterwards shows that a failed creation
    // clears it and does not leave the old button there. The rectangle has left equal to right,
    // hence no width, though it is 40 high.
    auto slot = std::make_unique<CQV_Button>();
    EXPECT_FALSE(CQV_Button::SafeNewPButton(slot, Window(), {.rect = {10, 10, 10, 50}}));
    EXPECT_EQ(slot, nullptr);
}

class OtherButtons : public ControlTest {
protected:
    /// A column of three tabs from kPlace down, one of them chosen.
    void ShowTabs(int chosen)
    {
        // The tabs are 48 high and 56 apart, which leaves gaps of 8 pixels: their tops are at 100,
        // 156 and 212.
        Show(tabs, TAB_PARAM{});
        for (int i = 0; i < 3; ++i)
            tabs.AddButton(kPlace.Offset(0, i * 56), u"Tab");
        tabs.SetFocusedButton(chosen);
    }

    CQV_Tab tabs;
};

TEST_F(OtherButtons, TheVolumeButtonAsksForItsDialogOnlyOnAClick)
{
    CQV_VolumeBtn button;
    // No message is attached, so the queue holds nothing but the request for the dialog.
    ASSERT_TRUE(button.Create(Window(), {.rect = kPlace}));
    Host(button);
    Tap(kPlace.Center());
    EXPECT_THAT(TakePosted(), ElementsAre(Posted{WM_PUB_POP_PUB_DLG, 0, 303}));
    button.Focused(true);
    Press(APP_KEY_OK);
    EXPECT_THAT(TakePosted(), ElementsAre(Posted{WM_PUB_POP_PUB_DLG, 0, 303}));
}

TEST_F(OtherButtons, APlatedVolumeButtonShowsItsFocusOnThePlateAndKeepsItsLoudspeaker)
{
    const RECT place = RECT::At(100, 100, 56, 56);
    // One pixel inside the left edge at half height, where the plate shows but the loudspeaker
    // does not. The speaker area drops 12 pixels on each side, leaving 32 by 32 in the middle.
    const POINT plateEdge{place.left + 1, place.Center().y};
    const RECT speaker = place.Inflated(-12, -12);
    // Has to be read before Show, which paints the plate over this point.
    const COLORREF ground = Pixel(plateEdge);
    CQV_VolumeBtn button;
    Show(button, VOLUME_BTN_PARAM{.rect = place, .plated = true});
    const COLORREF plate = Pixel(plateEdge);
    const auto normal = Pixels(speaker);
    button.Focused(true);
    button.Update();

    EXPECT_NE(plate, ground);
    EXPECT_NE(Pixel(plateEdge), plate);
    EXPECT_EQ(Pixels(speaker), normal);
}

// Unlike a plain button, an icon answers the tap that focuses it with CTL_NOTIFY_PRESS alone, and
// clicks from the next tap on. After DisableDoubleClick one tap does both, which is why the focus
// is taken away first.
TEST_F(OtherButtons, AnIconNeedsTheFocusBeforeATapClicksIt)
{
    CQV_Icon icon;
    Show(icon, ICON_PARAM{.rect = kPlace});
    Tap(kPlace.Center());
    EXPECT_THAT(TakeCodes(), ElementsAre(CTL_NOTIFY_PRESS));
    Tap(kPlace.Center());
    EXPECT_THAT(TakeCodes(), ElementsAre(CTL_NOTIFY_CLICK));
    Press(APP_KEY_OK);
    EXPECT_THAT(TakeCodes(), ElementsAre(CTL_NOTIFY_CLICK));

    icon.Focused(false);
    icon.DisableDoubleClick();
    Tap(kPlace.Center());
    EXPECT_THAT(TakeCodes(), ElementsAre(CTL_NOTIFY_PRESS, CTL_NOTIFY_CLICK));
}

TEST_F(OtherButtons, AnIconPlaysItsOwnCellOfEachFrame)
{
    // Four strips of two one-pixel cells; the second cell of strip n has the colour n + 1.
    std::array<std::array<WORD, 2>, 4> pixels;
    std::array<BitmapData, 4> strips;
    for (std::size_t n = 0; n < strips.size(); ++n) {
        pixels[n] = {0xFFFF, static_cast<WORD>(n + 1)};
        // Two pixels wide, one high, four bytes to a row. The strip points into pixels, so that
        // array must outlive the icon.
        strips[n] = {2, 1, 4, PIXEL_LAYOUT_RGB565, reinterpret_cast<BYTE*>(pixels[n].data())};
    }
    const SIZE cell{1, 1};
    // Cell 1 picks the second pixel of a strip; the first is 0xFFFF, so a wrong cell would show at
    // once. With focusedCount at 2 the third focused strip stays out of the cycle and is reached
    // by ShowSpecialFrame(2).
    const ICON_RES res{.cell = 1,
                       .normal = {&strips[0], cell},
                       .focused = {{{&strips[1], cell}, {&strips[2], cell}, {&strips[3], cell}}},
                       .focusedCount = 2};
    CQV_Icon icon;
    Show(icon, ICON_PARAM{.rect = RECT::At({10, 10}, cell)}, &res);
    const auto shown = [] { return qv::ToRgb565(Pixel({10, 10})); };

    // There is a single normal frame, so there is nothing to advance to and strip 0 keeps showing
    // its colour 1.
    EXPECT_FALSE(icon.ShowNextFrame());
    EXPECT_EQ(shown(), 1);
    // Index 2 leads to strips[3], whose colour is 3 + 1 = 4, even though the icon has no focus.
    icon.ShowSpecialFrame(2);
    EXPECT_EQ(shown(), 4);
    // Taking the focus starts the focused cycle at its first strip: colour 2, then 3, then back to
    // 2.
    icon.Focused(/*focus=*/true, /*redraw=*/true);
    EXPECT_EQ(shown(), 2);
    icon.ShowNextFrame();
    EXPECT_EQ(shown(), 3);
    icon.ShowNextFrame();
    EXPECT_EQ(shown(), 2);
    // The delay has not run out since the last frame, so the next one is held back.
    icon.SetAniDelay(60'000);
    EXPECT_FALSE(icon.ShowNextFrame());
}

TEST_F(OtherButtons, AnIconPlaysAStripFromAFileAndRefusesAMissingOne)
{
    std::array<WORD, 2> pixels{0xF800, 0x001F};
    const BitmapData strip{2, 1, 4, PIXEL_LAYOUT_RGB565, reinterpret_cast<BYTE*>(pixels.data())};
    // One file holds both frames side by side; normalCount splits the two-pixel strip into two
    // cells.
    const ICON_RES res{.normalCount = 2, .normalFile = u"\\NandFlash\\strip.abm"};
    CQV_Icon icon;
    // The strip has not been saved yet, so Create must fail; the same resource works once the file
    // exists.
    EXPECT_FALSE(icon.Create(Window(), {.rect = kPlace}, &res));

    ASSERT_TRUE(AlphaBitmap_SaveToFile(strip, res.normalFile));
    Show(icon, ICON_PARAM{.rect = RECT::At(10, 10, 1, 1)}, &res);
    for (const WORD pixel : pixels) {
        EXPECT_EQ(qv::ToRgb565(Pixel({10, 10})), pixel);
        icon.ShowNextFrame();
    }
}

TEST_F(OtherButtons, ACaptionTakesItsGlyphsFromAnImageThatHasThemAll)
{
    std::array<WORD, 2> pixels{0xF800, 0x001F};
    const BitmapData glyphs{2, 1, 4, PIXEL_LAYOUT_RGB565, reinterpret_cast<BYTE*>(pixels.data())};
    CQV_Button button;
    Show(button, BUTTON_PARAM{.rect = kPlace});
    // The glyphs are matched to u"01" by position, one pixel each: 0 is the red pixel and 1 the
    // blue one.
    button.SetTextImage(nullptr, &glyphs, u"01");
    const auto shows = [](COLORREF color) { return std::ranges::count(Pixels(kPlace), color) > 0; };

    button.SetText(u"11", true);
    EXPECT_TRUE(shows(RGB(0, 0, 255)) && !shows(RGB(255, 0, 0)));
    // The 2 has no glyph, so the whole caption goes to the font; even the 1 is no longer taken
    // from the image.
    button.SetText(u"12", true);
    EXPECT_FALSE(shows(RGB(0, 0, 255))) << "the font takes over";
}

TEST_F(OtherButtons, TabsReportEachNewChoice)
{
    // Tapping tab 0, chosen already, reports nothing. Tab 2 is tapped, the forward move wraps to
    // 0, the backward one returns to 2, and UP, refused until the tabs have the focus, goes to 1:
    // hence 2, 0, 2, 1.
    ShowTabs(0);

    Tap(kPlace.Center());
    Tap(kPlace.Offset(0, 112).Center());
    tabs.MoveFocus(true);
    tabs.MoveFocus(false);
    EXPECT_FALSE(Press(APP_KEY_UP));
    tabs.Focused(true);
    Press(APP_KEY_UP);
    EXPECT_THAT(TakeValues(CTL_NOTIFY_PRESS), ElementsAre(2, 0, 2, 1));
}

TEST_F(OtherButtons, AChosenTabIsSelectedWithoutTheAccentUntilItsRowHasTheKeysAndWearsTheOneMark)
{
    ShowTabs(1);
    CQV_Button button;
    Show(button, BUTTON_PARAM{.rect = kPlace.Offset(200, 0)});
    button.Focused(/*focus=*/true, /*redraw=*/true);
    // Redraws the tabs after the button has taken the focus, so the pixels below show the row
    // without the keys.
    tabs.Update();
    // The focused button's face wears the accent, the one mark of the window.
    const COLORREF accent = Pixel({button.GetRect().left + 4, button.GetRect().Center().y});
    const RECT chosen = kPlace.Offset(0, 56);
    const auto accented = [&] { return std::ranges::count(Pixels(chosen), accent); };

    EXPECT_EQ(accented(), 0) << "the chosen tab is selected, not focused";
    EXPECT_NE(Pixel({chosen.left + 4, chosen.Center().y}), Pixel({kPlace.left + 4, kPlace.Center().y}))
        << "and stands out of the others";
    ASSERT_EQ(qv::platform::ListFocusMarks().size(), 1U);
    EXPECT_EQ(qv::platform::ListFocusMarks().front().kind, "button");

    // Focusing the tabs also takes the mark from the button, so the list still holds one entry,
    // now of another kind.
    tabs.Focused(/*focus=*/true, /*redraw=*/true);
    EXPECT_GT(accented(), 0) << "with the keys the chosen tab wears the mark";
    ASSERT_EQ(qv::platform::ListFocusMarks().size(), 1U);
    EXPECT_EQ(qv::platform::ListFocusMarks().front().kind, "tab");
}

} // namespace

namespace {

TEST_F(Button, WithoutAPictureForDisabledItLooksFadedAndTakesNoTap)
{
    // Hidden with a redraw, the button leaves the bare ground on the screen, to be compared with
    // the faded look later.
    button.Hide(true, true);
    const auto beneath = Pixels(kPlace);
    button.Hide(false);
    button.SetResource({.normal = qv::control_image::kButton});
    button.Update();
    const auto normal = Pixels(kPlace);
    // Without a visible picture the comparisons after Disable would prove nothing.
    ASSERT_NE(normal, beneath);

    button.Disable(true, true);
    const auto disabled = Pixels(kPlace);
    EXPECT_NE(disabled, normal);
    EXPECT_NE(disabled, beneath);
    EXPECT_FALSE(Tap(kPlace.Center()));
    EXPECT_THAT(TakeCodes(), IsEmpty());
}

} // namespace

namespace {

TEST_F(Button, FadedItLeavesTheGroundAroundItsPictureAsItWas)
{
    // A light ground whose every channel is odd, which two halves added without their low bits would darken.
    ASSERT_TRUE(FillRect(Background(), kPlace, RGB(0xF8, 0xFC, 0xF8)));
    // In RGB565 the ground's channels are 31, 63 and 31. Halving 31 twice with the low bit dropped
    // gives 15 + 15 = 30, one step too dark, and the corner would show it.
    button.SetResource({.normal = qv::control_image::kMinus});
    // The redraw brings the refilled background to the screen, so the corner is read from the new
    // ground.
    button.Hide(true, true);
    const POINT corner{kPlace.left + 1, kPlace.top + 1};
    const COLORREF ground = Pixel(corner);
    button.Hide(false);
    button.Disable(true, true);
    EXPECT_EQ(Pixel(corner), ground);
}

} // namespace
