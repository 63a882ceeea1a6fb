#include "host/simulator/fixture/device.h"
#include "tools/stopwatch/time_text.h"

TEST(StopWatch, WritesTimesAndLapNumbers)
{
    EXPECT_EQ(TimeText(25 * 3'600'000 + 62'349), u"01:01:02:34");
    EXPECT_EQ(LapText(5, 5, 0), u"5. 00:00:00:00");
    EXPECT_EQ(LapText(1, 150, 10), u"001. 00:00:00:01");
}

TEST(StopWatch, TakesLapsAndTheExitKeyStopsThenResetsThenLeaves)
{
    qv::Device device({.boot = "\\HideNand\\Sys\\App\\ToolBox\\QV_Stopwatch.exe"});
    ASSERT_TRUE(device.WaitText("Start"));
    ASSERT_TRUE(device.WaitIdle());

    device.Texts();
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Stop"));
    device.Key("menu");
    device.Tap(400, 340);
    EXPECT_TRUE(device.WaitText("02. 00:0"));

    device.Texts();
    device.Key("exit");
    ASSERT_TRUE(device.WaitText("Start"));
    device.Key("exit");
    EXPECT_TRUE(device.WaitText("00:00:00:00"));
    EXPECT_EQ(device.Log().find("Leave"), std::string::npos);
    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_StopWatchApp"));
}
