/*
 * Drives the photo bar, the wheel and the zoom bar with keys, taps and drags, and checks what they
 * draw, post and report. Each fixture builds its menu over the background of MenuTest and shows
 * it; the tests then read icons back from the window's pixels and the notifications from the queue
 * of posted messages. Layout values in g_pCoreUI are changed before the menu is made, so that it
 * is built with them. Reading the posted messages or texts takes them away, so each check covers
 * what came since the last one.
 */
#include "core/controls/control_images.h"
#include "core/lists/styles/photo_bar.h"
#include "core/lists/styles/tests/menu_test.h"
#include "core/lists/styles/wheel.h"
#include "core/lists/styles/zoom_bar.h"

namespace {

using namespace qv::control_image;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class PhotoBar : public MenuTest {
protected:
    static constexpr WORD kSlots[] = {1, 2, 4, 2, 1};
    // The middles of the five slots in the window, symmetrical about x = 400: 96 + 704 = 800.
    static constexpr int kSlotX[] = {96, 236, 400, 564, 704};
    static constexpr int kY = 310;

    PhotoBar()
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT returns from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(
            m_bar.Create(Window(),
                         {.hBkgndDC = Background(),
                          .Rect = {0, 120, 800, 400},
                          .BarRect = {0, 60, 800, 220},
                          .FocIndRect = {240, 240, 560, 272},
                          .uFocIndIconCX = 16,
                          .uFocIndIconCY = 32,
                          .uTxtBkgndCX = 200,
                          .uTxtBkgndCY = 44,
                          .wTxtBkgndTop = 8,
                          .wTxtTop = 16},
                         {.hModule = Core_GetCallbacks().hResModule, .Frames = Frames(), .uFocIndResID = kThumb}));
        m_bar.SetItemList(kIcons, kSlots);
        Show(m_bar);
    }

    static std::vector<int> Slots()
    {
        std::vector<int> icons;
        for (const int x : kSlotX)
            icons.push_back(IconAt({x, kY}));
        return icons;
    }

    CQV_PhotoBar m_bar;
};

TEST_F(PhotoBar, TheStripScrollsToBringTheFocusToTheMiddle)
{
    // The list is circular, so with the focus on item 0 the two slots to its left show the last
    // two of the ten.
    EXPECT_THAT(Slots(), ElementsAre(8, 9, 0, 1, 2));
    Screenshot("photo_bar");
    // The right-most slot holds item 2, two moves away. The focus passes through item 1 and posts
    // a change for it, but the text waits for the arrival.
    Tap({kSlotX[4], kY});
    EXPECT_THAT(TakeTexts(), ElementsAre("Videos")) << "no text on the way";
    Press(APP_KEY_LEFT);
    EXPECT_THAT(TakePosted(), ElementsAre(Changed(1), Changed(2), Changed(1)));
    EXPECT_THAT(Slots(), ElementsAre(9, 0, 1, 2, 3));

    m_bar.ChangeFocus(5, true);
    EXPECT_THAT(Slots(), ElementsAre(3, 4, 5, 6, 7));
}

TEST_F(PhotoBar, ATapOnTheMiddleChoosesAndTheIconBouncesBackToItsPlace)
{
    // This is the bar in window coordinates, 120 + 60 to 120 + 220. Comparing it whole shows that
    // the bounce leaves no trace.
    const RECT strip{0, 180, 800, 340};
    const auto atRest = Pixels(strip);
    Tap({kSlotX[2], kY});
    Settle(m_bar);
    EXPECT_EQ(Pixels(strip), atRest);
    // This point is inside the control but above the bar, so the tap hits no icon and must not add
    // a second choice.
    Tap({20, 130});
    EXPECT_THAT(TakePosted(), ElementsAre(Chosen(0)));
    EXPECT_EQ(m_starts, 1);
    EXPECT_EQ(m_ends, 1);
}

TEST_F(PhotoBar, RefusesWhatWouldOverrunItsTables)
{
    // The slots above use frames up to 4, the last of the five; 5 is one past the end.
    constexpr WORD kNoSuchFrame[] = {5};
    EXPECT_FALSE(m_bar.SetItemList(kIcons, kNoSuchFrame));
    // Five slots need at least five icons, and here there are four.
    EXPECT_FALSE(m_bar.SetItemList(std::span(kIcons).first(4), kSlots));
    EXPECT_FALSE(m_bar.SetItemList(std::vector<WORD>(31), kSlots));
    EXPECT_FALSE(m_bar.SetResource(5, Squares(8)));
    // The refused calls have left the earlier list untouched.
    EXPECT_EQ(m_bar.GetItemNumber(), kItems);

    EXPECT_FALSE(m_bar.Create(Window(), {.Rect = {0, 0, 100, 100}}, {.Frames = {16, kItems}}));
    // The bar is one pixel wider than its control. After a failed Create the menu counts as
    // invalid, although it was valid before.
    EXPECT_FALSE(m_bar.Create(Window(), {.Rect = {0, 0, 100, 100}, .BarRect = {0, 0, 101, 9}}, {.Frames = Frames()}));
    EXPECT_FALSE(m_bar.IsValid());
}

class Wheel : public MenuTest {
protected:
    // One angle per slot, in degrees. Item 0 starts at 270, the front at the bottom of the wheel,
    // and item 5 at 90, the top.
    static constexpr WORD kAngles[] = {270, 322, 350, 10, 38, 90, 142, 170, 190, 218};
    static constexpr RECT kRect{0, 48, 800, 480};
    static constexpr POINT kFront{400, 420};

    enum class Roll { ByItself, OnlyWhenAsked };

    /// Makes the wheel afresh, so that it has the layout as it is now.
    CQV_Wheel& Make(Roll roll = Roll::ByItself)
    {
        Clear();
        CQV_Wheel& wheel = m_wheel.emplace();
        wheel.DisableAutoRoll(roll == Roll::OnlyWhenAsked);
        EXPECT_TRUE(
            wheel.Create(Window(), {.hBkgndDC = Background(), .Rect = kRect, .uTxtBkgndCX = 200, .uTxtBkgndCY = 56},
                         {.hModule = Core_GetCallbacks().hResModule, .Frames = Frames(), .uTxtBkgndResID = kValueBox}));
        // Twenty frames a round for ten items make two frames a slot, which is why the tests call
        // ShowNextFrame in pairs.
        wheel.SetRollRoundFrameNum(2 * kItems);
        wheel.SetItemList(kIcons, kAngles);
        Show(wheel);
        return wheel;
    }

    std::optional<CQV_Wheel> m_wheel;
};

TEST_F(Wheel, TurnsByItselfRestsAfterAKeyAndThenDropsTheFocus)
{
    g_pCoreUI->WHEEL.AUTOROLL_COUNTDOWN = 250;
    CQV_Wheel& wheel = Make();
    // Left to itself the wheel brings the previous item to the front, so two frames lead from 0 to
    // 9.
    wheel.ShowNextFrame();
    wheel.ShowNextFrame();
    EXPECT_EQ(IconAt(kFront), 9);

    // The first OK only focuses the item in front; a later one, with the focus in place, chooses.
    Press(APP_KEY_OK);
    EXPECT_EQ(wheel.GetFocusedItemID(), 9);
    // The left key turns against the wheel's own direction: 9, then 0, then 1.
    Press(APP_KEY_LEFT);
    Press(APP_KEY_LEFT);
    EXPECT_EQ(IconAt(kFront), 1);
    EXPECT_THAT(TakeTexts(), ElementsAre("Settings", "Books", "Music"));
    Screenshot("wheel");
    Press(APP_KEY_OK);
    EXPECT_THAT(TakePosted(), ElementsAre(Chosen(1)));
    EXPECT_EQ(m_ends, 1) << "without a strip the animation is over at once";

    // The countdown of 250 outlasts the first two frames. The third ends the rest, drops the focus
    // and turns the wheel again.
    wheel.ShowNextFrame();
    wheel.ShowNextFrame();
    EXPECT_EQ(IconAt(kFront), 1);
    wheel.ShowNextFrame();
    EXPECT_EQ(wheel.GetFocusedItemID(), -1);
    EXPECT_NE(IconAt(kFront), 1);
}

TEST_F(Wheel, AnIconIsChosenByASecondTapOrByDroppingItOnTheCentre)
{
    Make();
    // The first tap gives the icon the focus. Dragging it off to a place that is not the centre
    // chooses nothing, and the next tap on it does.
    Tap(kFront);
    Drag(kFront, {250, 300});
    EXPECT_THAT(TakePosted(), IsEmpty());
    Tap(kFront);
    EXPECT_THAT(TakePosted(), ElementsAre(Chosen(0)));

    const POINT top{400, 108};
    PenDown(top);
    PenMove(kRect.Center());
    // While the pen holds it, the icon is drawn under the pen and its own slot is empty. After the
    // release it is back in its slot.
    EXPECT_EQ(IconAt(kRect.Center()), 5);
    EXPECT_EQ(IconAt(top), -1);
    PenUp(kRect.Center());
    EXPECT_EQ(IconAt(top), 5);
    EXPECT_THAT(TakePosted(), ElementsAre(Chosen(5)));
}

TEST_F(Wheel, ASwipeSpinsItTheOtherWay)
{
    CQV_Wheel& wheel = Make();
    Drag({300, 320}, {500, 320});
    // The same two frames that would have brought 9 to the front now bring 1.
    wheel.ShowNextFrame();
    wheel.ShowNextFrame();
    EXPECT_EQ(IconAt(kFront), 1);
}

// Without auto roll the wheel never moves on its own: it names the icon in front, and a swipe or a key turns
// it by one slot, after which it rests again.
TEST_F(Wheel, WithoutAutoRollItRestsNamingTheIconInFrontAndASwipeTurnsItOneSlot)
{
    CQV_Wheel& wheel = Make(Roll::OnlyWhenAsked);
    EXPECT_EQ(wheel.GetFocusedItemID(), 0);
    wheel.Update();
    EXPECT_THAT(TakeTexts(), Contains("Books"));

    // Forty frames are far more than the two that one slot takes, so a turn is over by the time
    // the front is read.
    const auto restsWith = [&](int front) {
        for (int tick = 0; tick < 4 * kItems; ++tick)
            wheel.ShowNextFrame();
        EXPECT_EQ(IconAt(kFront), front);
        EXPECT_EQ(wheel.GetFocusedItemID(), front);
    };
    restsWith(0);
    Drag({300, 320}, {500, 320});
    restsWith(1);
    Drag({500, 320}, {300, 320});
    restsWith(0);
    Press(APP_KEY_LEFT);
    restsWith(1);
    // The wheel starts at y = 48, so this tap is outside it and changes nothing.
    Tap({10, 10});
    restsWith(1);
    EXPECT_THAT(TakePosted(), IsEmpty());

    // The arrows at the ends of the name box turn it as the keys they point to; its middle does nothing.
    const RECT box = kRect.Centered({200, 56});
    // The box runs from x = 300 to 500, so the taps land at 316 and 484, near its ends.
    Tap({box.left + 16, box.Center().y});
    restsWith(2);
    Tap({box.right - 16, box.Center().y});
    restsWith(1);
    Tap(box.Center());
    restsWith(1);
    EXPECT_THAT(TakePosted(), IsEmpty());
}

TEST_F(Wheel, TheSelectAnimationLeavesTheFrameThatTheLayoutNames)
{
    // Pairs of the layout's setting and the frame seen afterwards in a strip of four: 1 leaves
    // frame 1, 255 leaves the last one, 3, and 254 leaves none.
    constexpr std::pair<BYTE, int> kFinalFrames[] = {{1, 1}, {255, 3}, {254, -1}};
    for (const auto& [setting, left] : kFinalFrames) {
        g_pCoreUI->WHEEL.SEL_ANI_FRAME = {4, setting};
        CQV_Wheel& wheel = Make();
        wheel.SetSelectAniResource(Squares(80, 4));
        EXPECT_FALSE(wheel.PlaySelectAni()) << "nothing is focused";
        wheel.ChangeFocus(0, true);
        EXPECT_TRUE(wheel.PlaySelectAni());
        Settle(wheel);
        // The point is 34 below the centre: outside the name box, which reaches 28 down, but still
        // within a frame 80 high, which reaches 40.
        EXPECT_EQ(IconAt(kRect.Center() + POINT{0, 34}), left) << int{setting};
    }
}

TEST_F(Wheel, OneAnimationPlaysAtATimeAndHasReportedItsEndWhenTheMenuGoes)
{
    // The delay is so long that the animation cannot end by itself during the test. The end that
    // is counted below comes from destroying the wheel, which has to stop the thread and report
    // before it is gone.
    g_pCoreUI->WHEEL.SEL_ANI_FRAME_DELAY = 60'000;
    CQV_Wheel& wheel = Make();
    wheel.SetSelectAniResource(Squares(80, 8));
    wheel.ChangeFocus(0, true);
    EXPECT_TRUE(wheel.PlaySelectAni());
    EXPECT_FALSE(wheel.PlaySelectAni());
    EXPECT_EQ(m_ends, 0);
    m_wheel.reset();
    EXPECT_EQ(m_starts, 1);
    EXPECT_EQ(m_ends, 1);
}

class ZoomBar : public MenuTest {
protected:
    static constexpr RECT kRect{0, 260, 800, 480};
    // The icons stand at 480 - 16 = 464, so this line crosses them 24 pixels above their feet.
    static constexpr int kY = 440;

    void Make(ZOOMBAR_FLAGS flags = {})
    {
        // ASSERT leaves the function at a failure, which is possible here because Make returns
        // nothing.
        ASSERT_TRUE(m_bar.Create(Window(),
                                 {.hBkgndDC = Background(),
                                  .Rect = kRect,
                                  .uTxtBkgndCX = 160,
                                  .uTxtBkgndCY = 40,
                                  .uIconBotMargin = 16,
                                  .wSideMargin = 24,
                                  .wIconGap = 4,
                                  .wTxtTop = 48,
                                  .Flags = flags},
                                 {.Frames = Frames()}));
        m_bar.SetItemList(kIcons);
        Show(m_bar);
    }

    RECT RectOf(int item) const
    {
        RECT rect;
        // The loop has no body: the condition itself looks up each x and fills `rect`, and it
        // stops at the first x that hits the item. The item has to be in view on the line kY.
        for (int x = 0; x < kRect.right && m_bar.GetItemIdByPos({x, kY}, &rect, true) != item; ++x) {
        }
        return rect;
    }

    CQV_ZoomBar m_bar;
};

TEST_F(ZoomBar, KeysZoomInMoveAndZoomOut)
{
    // Without steps in between, each key's effect is drawn at once.
    g_pCoreUI->ZOOMBAR.FOCUS_ANI_STEP = 0;
    Make({.KeysRestoreFocus = true});
    const auto atRest = Pixels(kRect);
    // OK on a bar without a focus zooms in and chooses nothing. It lands on item 5, for one step
    // left gives 4.
    Press(APP_KEY_OK);
    EXPECT_THAT(TakeTexts(), ElementsAre("Radio")) << "no text while it zooms";
    Press(APP_KEY_LEFT);
    EXPECT_EQ(RectOf(4).Width(), 120);
    EXPECT_EQ(IconAt(RectOf(4).TopLeft() + POINT{60, 4}), 4);
    Screenshot("zoom_bar");

    Press(APP_KEY_ESC);
    EXPECT_EQ(Pixels(kRect), atRest);
    // KeysRestoreFocus makes this key bring back item 4 instead of stepping on to 5, as the choice
    // that follows shows.
    Press(APP_KEY_RIGHT);
    Press(APP_KEY_OK);
    EXPECT_THAT(TakePosted(), ElementsAre(Chosen(4)));
    Settle(m_bar);
    EXPECT_EQ(m_ends, 1);
}

TEST_F(ZoomBar, TheZoomFollowsAFingerAndOnlyATapOnTheFocusChooses)
{
    Make();
    Tap(RectOf(2).Center());
    EXPECT_EQ(m_bar.GetFocusedItemID(), 2);
    // The pen goes down on the focused item, which would be a tap, but it slides to the next one
    // before it lifts. The focus goes along and nothing is chosen.
    PenDown(RectOf(2).Center());
    PenMove(RectOf(3).Center());
    PenUp(RectOf(3).Center());
    EXPECT_EQ(m_bar.GetFocusedItemID(), 3);
    EXPECT_THAT(TakePosted(), IsEmpty());

    Tap(RectOf(3).Center());
    EXPECT_THAT(TakePosted(), ElementsAre(Chosen(3)));
    // A touch above the bar is taken because it removes the focus; the release that follows has
    // nothing left to do and is passed on.
    EXPECT_TRUE(PenDown({400, 100}));
    EXPECT_EQ(m_bar.GetFocusedItemID(), -1);
    EXPECT_FALSE(PenUp({400, 100}));
}

TEST_F(ZoomBar, AMovedItemTakesItsTextAlongAndOneTapMayChoose)
{
    Make({.OneTapChooses = true});
    EXPECT_FALSE(m_bar.MoveItemID(0, kItems, false));
    // The row now begins 1, 2, 3, 0: place 0 shows icon 1, and place 3 has icon 0 with its text,
    // "Books".
    EXPECT_TRUE(m_bar.MoveItemID(0, 3, false));
    m_bar.Update();
    EXPECT_EQ(IconAt(RectOf(0).Center()), 1);
    m_bar.UpdateItemToHDC(qv::WindowDC(Window()), 3, 0, 0);
    EXPECT_EQ(IconAt({28, 28}), 0);

    Tap(RectOf(3).Center());
    EXPECT_THAT(TakeTexts(), ElementsAre("Books"));
    // The number posted is the place in the row, not the icon's.
    EXPECT_THAT(TakePosted(), ElementsAre(Chosen(3)));
}

TEST_F(ZoomBar, ArrowsShowWhereTheRowGoesOnAndTheBarStripSpansTheIcons)
{
    constexpr RECT kArrow = RECT::At(0, 160, 24, 24);
    const POINT left = kArrow.Center() + kRect.TopLeft();
    const POINT right{kRect.right - left.x, left.y};
    // Sampled before the bar exists, so it is the bare background that a hidden arrow has to leave
    // visible.
    const COLORREF ground = Pixel(left);
    ASSERT_TRUE(m_bar.Create(Window(),
                             {.hBkgndDC = Background(),
                              .Rect = kRect,
                              .uIconBotMargin = 16,
                              .wSideMargin = 24,
                              .DirRect = kArrow,
                              .wBarBkgndXMargin = 20,
                              .Flags = {.StripSpansIcons = true}},
                             {.hModule = Core_GetCallbacks().hResModule,
                              .Frames = Frames(),
                              .uDirResID = kPanel,
                              .pBarBkgnd = Squares(24, 1, 9)}));
    m_bar.SetItemList(kIcons);
    Show(m_bar);
    Screenshot("zoom_bar_arrows");
    // The strip reaches 20 pixels past the first icon, so 10 to its left is on it and 22 is not.
    // The line is 12 above the bottom, lower than the icons' feet at 16, so no icon can be read by
    // mistake.
    EXPECT_EQ(IconAt({RectOf(0).left - 10, kRect.bottom - 12}), 9);
    EXPECT_EQ(IconAt({RectOf(0).left - 22, kRect.bottom - 12}), -1);

    // The first item hides the left arrow, the last hides the right one, and item 4 shows both.
    for (const int focus : {0, 4, kItems - 1}) {
        m_bar.ChangeFocus(focus, true);
        EXPECT_EQ(Pixel(left) != ground, focus != 0);
        EXPECT_EQ(Pixel(right) != ground, focus != kItems - 1);
    }
}

// The arrows look like buttons, so they act as the left and right keys do; a hidden one is no button.
TEST_F(ZoomBar, ATapOnAnArrowStepsTheFocusItsWay)
{
    constexpr RECT kArrow = RECT::At(0, 160, 44, 48);
    const POINT left = kArrow.Center() + kRect.TopLeft();
    const POINT right{kRect.right - (kArrow.Center().x), left.y};
    ASSERT_TRUE(m_bar.Create(
        Window(), {.hBkgndDC = Background(), .Rect = kRect, .uIconBotMargin = 16, .wSideMargin = 44, .DirRect = kArrow},
        {.hModule = Core_GetCallbacks().hResModule, .Frames = Frames(), .uDirResID = kPanel}));
    m_bar.SetItemList(kIcons);
    Show(m_bar);
    m_bar.ChangeFocus(4, true);
    Tap(right);
    EXPECT_EQ(m_bar.GetFocusedItemID(), 5);
    Tap(left);
    Tap(left);
    EXPECT_EQ(m_bar.GetFocusedItemID(), 3);
    // At the first item the left arrow is hidden, so the tap goes to an empty spot.
    m_bar.ChangeFocus(0, true);
    Tap(left);
    EXPECT_NE(m_bar.GetFocusedItemID(), kItems - 1) << "the hidden arrow does not wrap round";
    EXPECT_THAT(TakePosted(), IsEmpty());
}

TEST_F(ZoomBar, TheAnimationStripPlaysOverTheChosenIcon)
{
    // Names the frame that stays when the animation is over, as the check at the end reads it.
    g_pCoreUI->ZOOMBAR.SEL_ANI_FRAME[1] = 2;
    Make();
    m_bar.SetSelectAniResource(Squares(40, g_pCoreUI->ZOOMBAR.SEL_ANI_FRAME[0]));
    m_bar.ChangeFocus(7, true);
    Press(APP_KEY_OK);
    Settle(m_bar);
    EXPECT_EQ(IconAt({RectOf(7).Center().x, kRect.top + 20}), 2);
}

} // namespace

TEST_F(ZoomBar, ARowWiderThanTheBarLeavesOutTheIconsItWouldCut)
{
    constexpr RECT kNarrow{0, 260, 500, 480};
    constexpr int kMargin = 24;
    // Taken before the bar is made, for comparison with the spot where an icon is left out.
    const COLORREF ground = Pixel({kMargin + 1, kY});
    ASSERT_TRUE(m_bar.Create(
        Window(),
        {.hBkgndDC = Background(), .Rect = kNarrow, .uIconBotMargin = 16, .wSideMargin = kMargin, .wIconGap = 4},
        {.Frames = Frames()}));
    m_bar.SetItemList(kIcons);
    Show(m_bar);
    // The row starts at one margin and runs on under the other, or the other way round: at that end the
    // icon that the margin would cut is not drawn at all, and the one before it is drawn whole.
    for (const int focus : {0, kItems - 1}) {
        SCOPED_TRACE(focus);
        m_bar.ChangeFocus(focus, true);
        const bool cutOnTheRight = focus == 0;
        int cut = -1;
        RECT cutRect{};
        for (int x = kMargin; x < kNarrow.right - kMargin && cut < 0; ++x) {
            RECT rect{};
            const int item = m_bar.GetItemIdByPos({x, kY}, &rect, true);
            // The hit test still reports an icon that is not drawn, so its rectangle tells which
            // one crosses the margin.
            if (item >= 0 && (cutOnTheRight ? rect.right > kNarrow.right - kMargin : rect.left < kMargin))
                std::tie(cut, cutRect) = std::pair{item, rect};
        }
        ASSERT_GE(cut, 0) << "the row runs on under a margin";
        // The right edge is exclusive, so right - 3 mirrors left + 2: both are the third pixel
        // from the icon's edge.
        const int inside = cutOnTheRight ? cutRect.left + 2 : cutRect.right - 3;
        EXPECT_EQ(Pixel({inside, kY}), ground) << "item " << cut << " at x " << inside;
        const int before = cutOnTheRight ? cut - 1 : cut + 1;
        // With a gap of 4 the neighbour's last pixel is at left - 5 or its first at right + 4;
        // these points lie one pixel further inside it.
        EXPECT_EQ(IconAt({cutOnTheRight ? cutRect.left - 6 : cutRect.right + 5, kY}), before);
    }
}
