/*
 * Runs the calendar program on a simulated device and judges it by what a user would see: texts,
 * log lines and the colour of single pixels. Each test starts a device of its own and waits until
 * it is idle before it reads a pixel, since an unfinished drawing would give a wrong colour. Input
 * goes in as taps and keys at fixed screen places, so a changed layout needs new coordinates here.
 */
#include "host/simulator/fixture/device.h"

#include <gmock/gmock.h>

TEST(CalendarProgram, ALeapDayBecomesThe28thInTheNextYearAndTodayLeadsBack)
{
    qv::Device device({.boot = "\\HideNand\\Sys\\App\\ToolBox\\QV_Calendar.exe"});
    ASSERT_TRUE(device.WaitText("Today"));
    ASSERT_TRUE(device.WaitIdle());
    // Tells a chosen cell by its colour differing from the first cell's. That works while the
    // month starts after the first column, as both Februaries here do, on a Tuesday and a
    // Thursday.
    const auto selected = [&](int column, int row) {
        return device.Pixel(30 + 74 * column, 138 + 58 * row) == device.Pixel(30, 138) ? 0 : 1;
    };
    const auto after = [&](const std::function<void()>& input, std::string_view text) {
        // Texts drawn earlier are dropped first, or an old one would end the wait at once.
        device.ForgetTexts();
        input();
        return device.WaitText(text) && device.WaitIdle();
    };

    device.Set("clock", "2028-02-01 10:00:00");
    ASSERT_TRUE(after([&] { device.Tap(660, 430); }, "2028"));
    EXPECT_TRUE(selected(2, 0));
    // Up from the 1st wraps to the last Tuesday, the 29th, four rows down.
    ASSERT_TRUE(after([&] { device.Key("up"); }, "29"));
    EXPECT_TRUE(selected(2, 4));

    ASSERT_TRUE(after([&] { device.Tap(756, 96); }, "2029"));
    EXPECT_TRUE(selected(3, 4));
    // In February 2029 the second row starts with Sunday the 4th, so column 1 holds the 5th.
    ASSERT_TRUE(after([&] { device.Tap(130, 200); }, "5"));
    EXPECT_TRUE(selected(1, 1));

    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_CalendarApp"));
}

TEST(CalendarProgram, TheChosenDayShowsTheFocusOnlyWhileNoSelectorOrButtonHasIt)
{
    qv::Device device({.boot = "\\HideNand\\Sys\\App\\ToolBox\\QV_Calendar.exe"});
    ASSERT_TRUE(device.WaitText("Today"));
    ASSERT_TRUE(device.WaitIdle());
    // February 2027 begins on a Monday, so the 8th and the 10th lie in the second row.
    const auto cell = [&](int column) { return device.WaitIdle() ? device.Pixel(30 + 74 * column, 196) : 0; };

    device.Set("clock", "2027-02-08 10:00:00");
    device.Tap(660, 430); // the button takes the focus
    ASSERT_TRUE(device.WaitText("2027"));
    const COLORREF resting = cell(1);
    EXPECT_NE(resting, cell(2));

    device.Tap(290, 200); // the 10th, and the month has the keys
    const COLORREF focused = cell(3);
    EXPECT_NE(focused, resting);
    EXPECT_NE(focused, cell(2));

    device.Key("menu"); // on to the year
    EXPECT_EQ(cell(3), resting);
}

TEST(CalendarProgram, TheYearAndMonthListsLeaveTodayInSight)
{
    qv::Device device({.boot = "\\HideNand\\Sys\\App\\ToolBox\\QV_Calendar.exe"});
    ASSERT_TRUE(device.WaitText("Today"));
    ASSERT_TRUE(device.WaitIdle());
    const POINT today{660, 430};
    const COLORREF button = device.Pixel(today.x, today.y);
    // Just above Today, where the list's foot lies.
    const COLORREF closed = device.Pixel(today.x, 402);
    for (const POINT selector : {POINT{668, 96}, POINT{668, 152}}) {
        device.Tap(selector.x, selector.y);
        ASSERT_TRUE(device.WaitWindow("CQV_PopMenuDlg"));
        ASSERT_TRUE(device.WaitIdle());
        EXPECT_EQ(device.Pixel(today.x, today.y), button) << "the list below " << selector.y << " covers Today";
        // The list's ground reaches Today, and holds no part of a row.
        const COLORREF ground = device.Pixel(today.x, 402);
        EXPECT_NE(ground, closed) << "what lies beneath shows below the list under " << selector.y;
        // Samples 10 lines of 14 points; a row cut off by the list's foot would show in another
        // colour.
        for (int y = 384; y < 404; y += 2)
            for (int x = 584; x < 640; x += 4)
                ASSERT_EQ(device.Pixel(x, y), ground) << "a cut row at " << x << "," << y << " under " << selector.y;
        device.Key("exit");
        ASSERT_TRUE(device.WaitIdle());
    }
}
