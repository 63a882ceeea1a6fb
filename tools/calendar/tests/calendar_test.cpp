#include "host/simulator/fixture/device.h"

#include <gmock/gmock.h>

TEST(CalendarProgram, ALeapDayBecomesThe28thInTheNextYearAndTodayLeadsBack)
{
    qv::Device device({.boot = "\\HideNand\\Sys\\App\\ToolBox\\QV_Calendar.exe"});
    ASSERT_TRUE(device.WaitText("Today"));
    ASSERT_TRUE(device.WaitIdle());
    const auto selected = [&](int column, int row) {
        return device.Pixel(30 + 74 * column, 138 + 58 * row) == device.Pixel(30, 138) ? 0 : 1;
    };
    const auto after = [&](const std::function<void()>& input, std::string_view text) {
        device.ForgetTexts();
        input();
        return device.WaitText(text) && device.WaitIdle();
    };

    device.Set("clock", "2028-02-01 10:00:00");
    ASSERT_TRUE(after([&] { device.Tap(660, 430); }, "2028"));
    EXPECT_TRUE(selected(2, 0));
    ASSERT_TRUE(after([&] { device.Key("up"); }, "29"));
    EXPECT_TRUE(selected(2, 4));

    ASSERT_TRUE(after([&] { device.Tap(756, 96); }, "2029"));
    EXPECT_TRUE(selected(3, 4));
    ASSERT_TRUE(after([&] { device.Tap(130, 200); }, "5"));
    EXPECT_TRUE(selected(1, 1));

    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_CalendarApp"));
}
