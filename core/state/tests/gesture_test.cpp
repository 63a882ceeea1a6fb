/*
 * Checks CQV_Gesture through its public calls, with made-up points and tick counts in place of
 * real input. The fixture reloads the core library before each test, which also empties the
 * recorded touches and keys. Draw feeds in whole strokes and moves `now` on, so each stroke
 * follows the one before it in time. The long-press test takes the real tick count instead,
 * because CheckTouchLongPress is given no time to compare with.
 */
#include "core/state/gesture.h"

#include "core/testing/core_test.h"
#include "platform/kernel/clock.h"

#include <cmath>
#include <numbers>

namespace {

class Gesture : public testing::Test {
protected:
    Gesture() { qv::LoadCoreForTest(); }

    /// A stroke through the points, one every `stepMs`, that is lifted `restMs` after the last.
    void Draw(const std::vector<POINT>& points, DWORD stepMs = 10, DWORD restMs = 0)
    {
        // The down point takes `now` as it stands; only the later points move it on. The pause
        // before a stroke is therefore just what the caller has added.
        CQV_Gesture::AddTouchDownPoint(points.front(), now);
        for (const POINT point : std::span(points).subspan(1))
            CQV_Gesture::AddTouchMovePoint(point, now += stepMs);
        CQV_Gesture::AddTouchUpPoint(points.back(), now += restMs);
    }

    // Points on an ellipse around (300, 200) that starts at its right end, (380, 200). As y runs
    // down, positive turns go clockwise on the screen. The 201 points exceed the 64 of the trail,
    // so the shape can be told only from the running sums.
    static std::vector<POINT> Arc(double turns)
    {
        constexpr int kMoreThanAreKept = 200;
        std::vector<POINT> points;
        for (int i = 0; i <= kMoreThanAreKept; ++i) {
            const double angle = 2 * std::numbers::pi * turns * i / kMoreThanAreKept;
            points.push_back(
                {static_cast<LONG>(300 + 80 * std::cos(angle)), static_cast<LONG>(200 + 60 * std::sin(angle))});
        }
        return points;
    }

    static LONG Speed(bool vertical)
    {
        GESTURE_DRAG_PM drag;
        EXPECT_TRUE(CQV_Gesture::GetDragParam(drag, vertical));
        return drag.lDragSpeed;
    }

    /// The tick count wraps round during these tests.
    DWORD now = UINT32_MAX - 25;
};

TEST_F(Gesture, TellsSwipesAndCircles)
{
    // The third stroke strays 200 pixels and comes back, so it is neither a tap nor a swipe. The U
    // of the seventh encloses 200 * 100, exactly its box, but its ends lie 200 apart, more than
    // two thirds of its width, so it is a swipe to the right. Half a turn fails as a circle for
    // the same reason, while 0.85 of a turn has its ends close enough.
    const std::pair<std::vector<POINT>, GESTURE_TYPE> cases[] = {
        {{{100, 100}, {104, 97}}, GESTURE_NO_STROKE},
        {{{100, 100}, {125, 100}}, GESTURE_NONE},
        {{{100, 100}, {300, 100}, {100, 100}}, GESTURE_NONE},
        {{{100, 200}, {130, 100}}, GESTURE_UP},
        {{{100, 100}, {70, 200}}, GESTURE_DOWN},
        {{{300, 100}, {100, 180}}, GESTURE_LEFT},
        {{{100, 100}, {100, 200}, {300, 200}, {300, 100}}, GESTURE_RIGHT},
        {Arc(0.5), GESTURE_LEFT},
        {Arc(0.85), GESTURE_CLOCKWISE},
        {Arc(-1), GESTURE_ANTI_CLOCKWISE},
        {Arc(1.5), GESTURE_CLOCKWISE},
    };
    // Holds before anything is drawn: no touch counts as no stroke.
    EXPECT_EQ(CQV_Gesture::GetGestureDirection(), GESTURE_NO_STROKE);
    for (const auto& row : cases) {
        Draw(row.first);
        EXPECT_EQ(CQV_Gesture::GetGestureDirection(), row.second) << "case " << &row - cases;
    }
    // The last stroke, one and a half turns, ends at (220, 200). As a direction key it is a swipe
    // of 160 to the left, though GetGestureDirection calls it a circle.
    EXPECT_EQ(CQV_Gesture::GetGestureDirectionEx(), APP_KEY_LEFT);
    EXPECT_EQ(CQV_Gesture::GetMaxOffset(), (SIZE{160, 60}));
}

TEST_F(Gesture, TwoQuickTapsInOnePlaceAreADoubleClick)
{
    // A single point makes Draw send a down and an up at the same tick, so `ms` is the whole time
    // between two taps.
    const auto tapAfter = [&](DWORD ms, POINT point) {
        now += ms;
        Draw({point});
        return CQV_Gesture::GetGestureDblClick() == GESTURE_DBLCLICK;
    };
    EXPECT_FALSE(tapAfter(0, {10, 10}));
    EXPECT_TRUE(tapAfter(150, {20, 10}));
    EXPECT_FALSE(tapAfter(150, {20, 10})) << "a third tap";
    EXPECT_FALSE(tapAfter(1000, {20, 10})) << "too late";
    EXPECT_FALSE(tapAfter(150, {200, 10})) << "too far";
    // The swipe starts where the next tap lands, and in time for it, so only its length keeps the
    // two from being a pair.
    Draw({{400, 10}, {400, 200}});
    EXPECT_FALSE(tapAfter(150, {400, 10})) << "after a swipe";
}

TEST_F(Gesture, ALongPressIsReportedOnceAndOnlyForAPenAtRest)
{
    g_pCoreUI->GESTURE.LONGPRESS_TIME_CS = {60000, 5};
    // The pen went down half a second ago, which is past the quick time and far short of the slow
    // one. The move by 3 and 2 pixels still counts as rest, and the failed slow check must not use
    // up the one report.
    const DWORD earlier = GetTickCount() - 500;
    CQV_Gesture::AddTouchDownPoint({50, 50}, earlier);
    CQV_Gesture::AddTouchMovePoint({53, 48}, earlier);
    EXPECT_FALSE(CQV_Gesture::CheckTouchLongPress(LONGPRESS_SLOW));
    EXPECT_TRUE(CQV_Gesture::CheckTouchLongPress(LONGPRESS_QUICK));
    EXPECT_FALSE(CQV_Gesture::CheckTouchLongPress(LONGPRESS_QUICK));
    EXPECT_TRUE(CQV_Gesture::IsCheckingLongPress()) << "held buttons still need their ticks";

    const std::function<void()> spoilers[] = {
        [&] {
            // The pen strays 40 pixels and returns to its down point: what counts is how far it
            // has been, not where it is.
            CQV_Gesture::AddTouchMovePoint({90, 50}, earlier), CQV_Gesture::AddTouchMovePoint({50, 50}, earlier);
        },
        [&] {
            CQV_Gesture::AddTouchUpPoint({50, 50}, earlier);
        },
        CQV_Gesture::DisableTouchLongPressCheck,
    };
    for (const auto& spoil : spoilers) {
        // A new touch arms the check again, so no spoiler profits from the one before it.
        CQV_Gesture::AddTouchDownPoint({50, 50}, earlier);
        spoil();
        EXPECT_FALSE(CQV_Gesture::CheckTouchLongPress(LONGPRESS_QUICK));
    }
}

TEST_F(Gesture, TheFlingHasTheSpeedOfTheStrokesEnd)
{
    GESTURE_DRAG_PM drag;
    EXPECT_FALSE(CQV_Gesture::GetDragParam(drag, true));

    // The up shares the tick of the last move. Going back 100 ms from there reaches y = 398, so
    // the speed is (298 - 398) * 1000 / 100 = -1000; the two slow steps before it do not count.
    // Sideways, 1 pixel in 100 ms would be 10 a second, which is reported as 0.
    Draw({{0, 400}, {0, 399}, {0, 398}, {0, 348}, {1, 298}}, 50);
    EXPECT_EQ(Speed(true), -1000);
    EXPECT_EQ(Speed(false), 0) << "too slow to count";
    // 700 pixels in 10 ms are 70000 a second, which is cut to the horizontal limit.
    Draw({{0, 0}, {700, 0}});
    EXPECT_EQ(Speed(false), g_pCoreUI->GESTURE.DRAG_MAX_SPEED[0]);
    Draw({{0, 0}, {700, 0}}, 10, 300);
    EXPECT_EQ(Speed(false), 0) << "the pen rested before it was lifted";
    Draw({{5, 5}});
    EXPECT_EQ(Speed(false), 0) << "an instant tap";
}

TEST_F(Gesture, AFlingBrakesHarderAndHarderUntilItStops)
{
    g_pCoreUI->GESTURE.DRAG_SPEED_DES = {1, 25};
    GESTURE_DRAG_PM drag{.lDragSpeed = -100, .wDeceleration = 10};
    std::vector<LONG> speeds;
    while (CQV_Gesture::DragSpeedDecrease(drag, true))
        speeds.push_back(drag.lDragSpeed);
    // The first step leaves the speed at -100. The drops then grow from 10 to 20 and stay at the
    // vertical limit of 25; the last 20 are less than one drop and end at 0 instead of turning the
    // drag round.
    EXPECT_THAT(speeds, testing::ElementsAre(-100, -90, -70, -45, -20));
    EXPECT_EQ(drag.lDragSpeed, 0);
}

TEST_F(Gesture, MatchesTheAccessCodeOfItsKindOfDevice)
{
    auto& codes = g_pCoreUI->ACCESS_CODE;
    // More keys than twice the ring's size, so the code is matched after the ring has wrapped and
    // with other keys ahead of it.
    for (int i = 0; i < 2 * kKeyRingSize + 3; ++i)
        CQV_Gesture::AddKey(APP_KEY_OK);
    for (const WORD key : qv::ListValues(codes.HIDE_FUNC_KEY_LIST_SHELF)) {
        EXPECT_FALSE(CQV_Gesture::IsMatchHideFuncKeyList(/*touch=*/true, /*bookShelf=*/true));
        CQV_Gesture::AddKey(key);
    }
    EXPECT_TRUE(CQV_Gesture::IsMatchHideFuncKeyList(/*touch=*/true, /*bookShelf=*/true));
    EXPECT_FALSE(CQV_Gesture::IsMatchHideFuncKeyList(/*touch=*/true, /*bookShelf=*/false)
                 || CQV_Gesture::IsMatchHideFuncKeyList(/*touch=*/false, /*bookShelf=*/true));

    // An emptied code must match nothing, or whatever was typed would open the menu.
    codes.HIDE_FUNC_KEY_LIST = {};
    EXPECT_FALSE(CQV_Gesture::IsMatchHideFuncKeyList(/*touch=*/false, /*bookShelf=*/false));
    CQV_Gesture::CleanKeyList();
    EXPECT_FALSE(CQV_Gesture::IsMatchHideFuncKeyList(/*touch=*/true, /*bookShelf=*/true));
}

} // namespace
