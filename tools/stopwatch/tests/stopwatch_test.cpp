/*
 * Checks the stopwatch's texts directly and its screen on a simulated device. The device tests
 * follow the drawn texts, so they depend on how TimeText and LapText write. One of them changes
 * the layout before the program starts, to try both kinds of lap list.
 */
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"
#include "tools/stopwatch/time_text.h"

#include <set>

TEST(StopWatch, WritesTimesAndLapNumbers)
{
    // 25 hours show as 01, and 62,349 ms as 1 minute, 2 seconds and 34 hundredths; the last 9 ms
    // are cut, not rounded.
    EXPECT_EQ(TimeText(25 * 3'600'000 + 62'349), u"01:01:02:34");
    EXPECT_EQ(LapText(5, 5, 0), u"5. 00:00:00:00");
    // The width follows the highest number, 150, not the lap's own.
    EXPECT_EQ(LapText(1, 150, 10), u"001. 00:00:00:01");
}

TEST(StopWatch, TakesLapsAndTheExitKeyStopsThenResetsThenLeaves)
{
    qv::Device device({.boot = "\\HideNand\\Sys\\App\\ToolBox\\QV_Stopwatch.exe"});
    ASSERT_TRUE(device.WaitText("Start"));
    ASSERT_TRUE(device.WaitIdle());

    device.ForgetTexts();
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Stop"));
    // The menu key takes the first lap and the tap on the lap icon the second, so number 02 shows
    // that both counted.
    device.Key("menu");
    device.Tap(400, 340);
    EXPECT_TRUE(device.WaitText("02. 00:0"));

    device.ForgetTexts();
    device.Key("exit");
    ASSERT_TRUE(device.WaitText("Start"));
    device.Key("exit");
    EXPECT_TRUE(device.WaitText("00:00:00:00"));
    EXPECT_TRUE(device.WaitText("No laps yet"));
    // Two exits have stopped and reset the watch; the program may leave on the third and not
    // before.
    EXPECT_EQ(device.Log().find("Leave"), std::string::npos);
    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_StopWatchApp"));
}

TEST(StopWatch, LapsAreAppendedUpToTheMostOrFillTheRowsThatStandReady)
{
    constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/TbStopWatchUI.ini";
    constexpr POINT kStartStop{112, 344}, kLap{400, 344};
    for (const bool rowsStandReady : {false, true}) {
        // The device is not started yet, as the program is to find the changed layout when it
        // reads it.
        qv::Device device({.boot = "\\HideNand\\Sys\\App\\ToolBox\\QV_Stopwatch.exe", .start = false});
        const qv::IniValue values[] = {{"MAX_NUM", "3"}, {"IS_STATIC_ALC", rowsStandReady ? "1" : "0"}};
        qv::SetIniValues(device, kLayout, values);
        device.Start();
        ASSERT_TRUE(device.WaitText("Start"));
        ASSERT_TRUE(device.WaitIdle());
        // Collects the lap numbers drawn so far, each counted once however often its row was
        // drawn. With at most 3 laps a number has one digit, so the dot is at index 1, where a
        // time such as 00:00:01:20 has a digit.
        const auto rows = [&] {
            std::set<std::string> numbers;
            for (const std::string& text : device.Texts())
                if (text.size() > 3 && text[1] == '.')
                    numbers.insert(text.substr(0, 2));
            return numbers;
        };
        EXPECT_EQ(rows().size(), rowsStandReady ? 3u : 0u) << rowsStandReady;

        device.Tap(kStartStop.x, kStartStop.y);
        ASSERT_TRUE(device.WaitText("Stop"));
        for (const char* lap : {"1. ", "2. ", "3. "}) {
            device.Tap(kLap.x, kLap.y);
            ASSERT_TRUE(device.WaitText(lap)) << rowsStandReady;
        }
        // The fourth finds no room: the lap icon is off, or the last row is taken again.
        device.Tap(kLap.x, kLap.y);
        device.Tap(kStartStop.x, kStartStop.y);
        ASSERT_TRUE(device.WaitText("Start"));
        ASSERT_TRUE(device.WaitIdle());
        EXPECT_FALSE(rows().contains("4.")) << rowsStandReady;
    }
}
