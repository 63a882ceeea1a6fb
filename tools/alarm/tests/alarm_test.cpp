/*
 * Checks the alarm at two levels. The rule tests call the functions directly with plain numbers.
 * The program tests boot a simulated device, press keys, and judge the result by window titles,
 * shown texts, pixels, the settings file and the programmed wake-up time. Since the programs run
 * on their own, the tests wait for a window, a text or an idle device before they look or press
 * on.
 */
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"
#include "tools/alarm/alarm_rules.h"

#include <gmock/gmock.h>

#include <array>

using namespace alarm_rules;

TEST(AlarmRules, TicksAreSummedUpAndOnceExcludesDays)
{
    constexpr int kMonday = kSunday + 1, kSaturday = kSunday + 6;
    // The ticks build on one another. Sunday joins the weekdays, Saturday completes the week, and
    // once clears all seven. Sunday then drops once, and Saturday makes it a weekend. Every day
    // fills the week, the same row again empties it, and Monday starts afresh.
    const std::pair<int, std::string_view> ticks[] = {
        {kSunday, "OTHER"},      {kSaturday, "EVERY_DAY"}, {kOnlyOnce, "ONLY_ONCE"}, {kSunday, "OTHER"},
        {kSaturday, "WEEK_END"}, {kEveryDay, "EVERY_DAY"}, {kEveryDay, "NONE"},      {kMonday, "OTHER"},
    };
    // Bits 17 to 21 are Monday to Friday, and the low word 0x0700 is 07:00.
    qv::AlarmWord alarm{0x3E0700};
    EXPECT_EQ(RepeatKey(alarm), "WORK_DAY");
    for (const auto& [row, key] : ticks) {
        alarm = Toggled(alarm, row);
        EXPECT_EQ(RepeatKey(alarm), key) << row;
    }
    // Monday's bit 17 stays in the high word, while 23 and 59 become the bytes 0x17 and 0x3B.
    EXPECT_EQ(WithTime(alarm, 23, 59).bits, 0x02173Bu);
}

TEST(AlarmRules, VolumeLevelsRoundUp)
{
    const VolumeScale scale{3, 30};
    EXPECT_EQ(scale.VolumeOf(1), 10u);
    // Level 1 covers volumes 1 to 10, so 11 is already level 2; 99 lies above the maximum and is
    // held at level 3.
    for (const auto& [volume, level] : {std::pair{0u, 0u}, {1, 1}, {10, 1}, {11, 2}, {99, 3}})
        EXPECT_EQ(scale.LevelOf(volume), level) << volume;
    // A maximum of 0 has to give level 0 and not divide by zero.
    EXPECT_EQ((VolumeScale{3, 0}.LevelOf(5)), 0u);
}

TEST(AlarmProgram, ProgramsTheWakeUpOnLeavingUnlessNoDayIsLeft)
{
    const std::string program = "\\HideNand\\Sys\\App\\ToolBox\\QV_Alarm.exe";
    qv::Device device({.boot = program});
    const auto press = [&](std::initializer_list<const char*> keys, const char* window) {
        ASSERT_TRUE(device.WaitWindow(window));
        for (const char* key : keys)
            device.Key(key);
    };

    ASSERT_TRUE(device.WaitWindow("CQV_AlarmDlg"));
    // The clock stands on a Saturday, so a weekday alarm at 07:00 first wakes the device on the
    // Monday after.
    device.Set("clock", "2027-02-06 10:00:00");
    press({"right", "exit"}, "CQV_AlarmDlg");
    // Leaving says what was kept, or why the alarm will not ring.
    EXPECT_TRUE(device.WaitText("Alarm set 07:00  Weekdays"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitUntil([&] { return device.Get("programs").empty(); }));
    EXPECT_EQ(device.Get("wake-up"), "2027-02-08 07:00:00");

    device.Launch(program);
    press({"down", "down", "ok"}, "CQV_AlarmDlg");
    // The first row is every day: one OK completes the week, the second empties it. The first exit
    // returns to the settings, where the next one closes an alarm that is on but has no day.
    press({"ok", "ok", "exit"}, "CQV_AlarmWeekDlg");
    press({"exit"}, "CQV_AlarmDlg");
    EXPECT_TRUE(device.WaitText("no day to ring on"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitUntil([&] { return device.Get("programs").empty(); }));
    // 1792 is 0x0700: the time 07:00 is kept, while the day bits and the on bit are gone.
    EXPECT_THAT(device.Read("HideNand/Sys/Set/PublicSet.ini"), testing::HasSubstr("ALARM=1792,"));
}

TEST(AlarmProgram, AnAlarmThatTheStorageDoesNotKeepIsNotCalledSet)
{
    constexpr std::string_view kSettings = "HideNand/Sys/Set/PublicSet.ini";
    qv::Device device({.boot = "\\HideNand\\Sys\\App\\ToolBox\\QV_Alarm.exe"});
    ASSERT_TRUE(device.WaitWindow("CQV_AlarmDlg"));
    ASSERT_TRUE(device.WaitIdle());
    const std::string before = device.Read(kSettings);
    device.Set("storage-fault", "write 1 in QV_Alarm.exe under \\HideNand\\Sys\\Set\\");
    // Texts from before the key presses must not count in the search below.
    device.ForgetTexts();
    device.Key("right");
    device.Key("exit");
    std::string shown;
    EXPECT_TRUE(device.WaitUntil([&] {
        // Collected over all polls, so the later check for "Alarm set" also covers texts that
        // appeared before the error.
        for (const std::string& text : device.Texts())
            shown += text + " | ";
        return shown.find("The alarm could not be saved") != shown.npos;
    })) << shown;
    EXPECT_EQ(shown.find("Alarm set"), shown.npos) << shown;
    EXPECT_EQ(device.Read(kSettings), before);
}

TEST(AlarmProgram, TheAlarmThatWasSetRingsOverAnyProgramAndFromStandby)
{
    constexpr std::string_view kRinging = "Alarm!";
    qv::Device device;
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    device.Set("clock", "2027-02-08 06:50:00");
    device.Launch("\\HideNand\\Sys\\App\\ToolBox\\QV_Alarm.exe");
    ASSERT_TRUE(device.WaitWindow("CQV_AlarmDlg"));
    device.Key("right");
    device.Key("exit");
    ASSERT_TRUE(device.WaitText("Alarm set"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitUntil([&] { return device.Get("wake-up") == "2027-02-08 07:00:00"; }));

    device.Launch("\\HideNand\\Sys\\App\\ToolBox\\QV_Stopwatch.exe");
    ASSERT_TRUE(device.WaitText("Start"));
    // Two seconds before the alarm is due, so that it rings soon while the stopwatch is in front.
    device.Set("clock", "2027-02-08 06:59:58");
    ASSERT_TRUE(device.WaitText(kRinging));
    EXPECT_EQ(device.Windows().front().program, "QV_Stopwatch.exe");
    // The box alone shows a focus; the focused Start icon has its ring back after.
    const auto startIconRinged = [&] { return device.WaitIdle() && device.Pixel(49, 360) != device.Pixel(193, 360); };
    EXPECT_FALSE(startIconRinged());
    device.Key("ok");
    EXPECT_TRUE(startIconRinged());
    // Once the ringing is dismissed, the wake-up must have moved on to the next weekday.
    ASSERT_TRUE(device.WaitUntil([&] { return device.Get("wake-up") == "2027-02-09 07:00:00"; }));

    device.Key("standby");
    ASSERT_TRUE(device.WaitLog("SYS_STATE_STANDBY"));
    // Otherwise the text of the first ringing would satisfy the last check.
    device.ForgetTexts();
    device.Set("clock", "2027-02-09 06:59:58");
    EXPECT_TRUE(device.WaitText(kRinging));
}

TEST(AlarmProgram, ThePanelCoversTheScreenBelowTheFrameAndTheListKeepsTheMargins)
{
    constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/PublicUI.ini";
    // Started by hand further down, because the layout has to be changed before the device reads
    // it.
    qv::Device device({.boot = "\\HideNand\\Sys\\App\\ToolBox\\QV_Alarm.exe", .start = false});
    // A dark mask over the wallpaper, and a wide margin on the left.
    constexpr std::array<qv::IniValue, 2> kLook{{{"DLG_BKGND_STYLE", "2"}, {"DLG_BKGND_MARGIN", "60, 8, 8, 8"}}};
    qv::SetIniValues(device, kLayout, kLook);
    device.Start();

    for (const char* window : {"CQV_AlarmDlg", "CQV_AlarmWeekDlg"}) {
        ASSERT_TRUE(device.WaitWindow(window));
        ASSERT_TRUE(device.WaitIdle());
        // The left point lies inside the 60 pixel margin and the right one well within the panel;
        // equal colours show that the panel covers the margin too.
        EXPECT_EQ(device.Pixel(30, 460), device.Pixel(400, 460)) << window;
        // In the first pass these keys open the repeat dialog for the second pass, where they
        // merely tick a day.
        device.Key("down");
        device.Key("down");
        device.Key("ok");
    }
}

TEST(AlarmProgram, WhileAPopUpOrTheEditorHasTheKeysTheRowBeneathShowsNoFocus)
{
    qv::Device device({.boot = "\\HideNand\\Sys\\App\\ToolBox\\QV_Alarm.exe"});
    ASSERT_TRUE(device.WaitWindow("CQV_AlarmDlg"));
    ASSERT_TRUE(device.WaitIdle());
    // The focus bar lies at the left end of a row; the rows are 56 pixels apart from 100 on.
    const auto barShown = [&](int row) { return device.Pixel(22, 100 + 56 * row) != device.Pixel(22, 380); };
    EXPECT_TRUE(barShown(0));

    const auto inFront = [&](std::string_view title) {
        return device.WaitUntil([&] { return device.Windows().front().title == title; });
    };
    struct Opening {
        int row;
        std::string_view window; ///< the number editor has no title
    };
    // Row 1 is the time. Row 4 is the first optional row, and both settings that can stand there
    // open a pop-up menu.
    for (const auto& [row, window] : {Opening{1, ""}, Opening{4, "CQV_PopMenuDlg"}}) {
        while (!barShown(row)) {
            device.Key("down");
            ASSERT_TRUE(device.WaitIdle());
        }
        device.Key("ok");
        ASSERT_TRUE(inFront(window));
        ASSERT_TRUE(device.WaitIdle());
        EXPECT_FALSE(barShown(row)) << window;
        device.Key("exit");
        ASSERT_TRUE(device.WaitWindow("CQV_AlarmDlg"));
        ASSERT_TRUE(device.WaitIdle());
        EXPECT_TRUE(barShown(row)) << window;
    }
}
