#include "apppub/dialogs/alarm_dlg.h"
#include "apppub/dialogs/alarm_sound.h"
#include "apppub/dialogs/tests/dialog_test.h"
#include "apppub/pub/hardware/device_api.h"
#include "host/simulator/fixture/media.h"

using Event = qv::AlarmSchedule::Event;
using Heard = qv::Listener::Heard;

namespace {

/// The times, in milliseconds of the first hour, at which the tone stops and starts again.
std::vector<DWORD> Changes(const qv::AlarmSchedule::Rules& rules)
{
    qv::AlarmSchedule schedule(rules);
    schedule.BeginRing();
    std::vector<DWORD> times;
    for (DWORD now = 500; now <= 3'600'000; now += 500) {
        const Event event = schedule.Advance(500);
        if (event == Event::RingAgain)
            schedule.BeginRing();
        if (event != Event::None)
            times.push_back(now);
    }
    return times;
}

} // namespace

TEST(AlarmSchedule, RingsAgainFromTheStartOfEachRingUpToTheLimit)
{
    using testing::ElementsAre;
    EXPECT_THAT(Changes({.ringMs = 25'000}), ElementsAre(25'500));
    EXPECT_THAT(Changes({.ringMs = 0, .snoozeMs = 300'000}), ElementsAre());
    EXPECT_THAT(Changes({60'000, 300'000, 2}), ElementsAre(60'500, 300'000, 360'500, 600'000, 660'500));
    EXPECT_EQ(Changes({60'000, 300'000, 0}).size(), 24u);
}

TEST(AlarmSchedule, StartsNoToneInTheLastTwoSeconds)
{
    qv::AlarmSchedule schedule({.ringMs = 25'000});
    schedule.BeginRing();
    schedule.Advance(22'500);
    EXPECT_TRUE(schedule.RepeatsTone());
    schedule.Advance(500);
    EXPECT_FALSE(schedule.RepeatsTone());
}

class Alarm : public DialogTest {
protected:
    void Ring()
    {
        Open("Alarm!", [] { return CQV_AlarmDlg::Alarm(6 << 8 | 45, 0); });
    }
};

TEST_F(Alarm, RingsAtItsOwnVolumeUntilItIsAnswered)
{
    CQV_DeviceAPI::SetVolume(0);
    g_AppConfig.ALARM_FLAG[0] = 1;
    g_PubSetting.ALARM_VOLUME = 20;
    g_PubSetting.ALARM_SNOOZE_ID = 200;
    CQV_Pub::SavePubPathSetting("ALARM_TONE_PATH", u"\\NandFlash\\Gone.wav");
    Ring();
    EXPECT_THAT(device.Texts(), testing::Contains("06:45 Alarm!"));
    EXPECT_TRUE(WavSound_IsPlaying());
    Keys({"ok"});
    EXPECT_EQ(Result(), IDOK);
    EXPECT_FALSE(WavSound_IsPlaying());
    EXPECT_EQ(CQV_DeviceAPI::GetVolume(), 0u);

    g_AppConfig.ALARM_FLAG[0] = 0;
    Ring();
    EXPECT_FALSE(WavSound_IsPlaying());
}

TEST_F(Alarm, AProgramsOwnBoxShowsTheAlarmsHourAndMinuteAboveThePublicText)
{
    constexpr DWORD kWeekdays = 0x3E00'0000;
    EXPECT_EQ(CQV_AlarmDlg::ArrivedText(kWeekdays | 7 << 8 | 5), u"07:05\r\nAlarm!");
    EXPECT_EQ(CQV_AlarmDlg::ArrivedText(25 << 8 | 61), u"01:01\r\nAlarm!");
}

TEST_F(Alarm, RingsWithTheUsersMusicOrElseWithTheDefaultTone)
{
    const auto pitchIs = [&](bool music) {
        return device.WaitUntil([&] { return (std::abs(std::stod(device.Get("sound-pitch")) - 3000) < 50) == music; });
    };
    CQV_Pub::SavePubPathSetting("ALARM_TONE_PATH", qv::MakeMedia(device, "NandFlash/a.mp3", qv::ToneInput(3000, 30)));
    Ring();
    EXPECT_TRUE(pitchIs(true));
    Keys({"ok"});
    EXPECT_EQ(Result(), IDOK);
    EXPECT_TRUE(pitchIs(false));

    device.Put("NandFlash/a.mp3", "no music");
    Ring();
    EXPECT_TRUE(WavSound_IsPlaying());
}

TEST_F(Alarm, FallsSilentAndRingsAgainAfterTheSnooze)
{
    g_AppConfig.ALARM_TONE_TIME = 1500;
    g_AppConfig.ALARM_SNOOZE_TIME_LIST = {1, 3};
    g_AppConfig.ALARM_FLAG[2] = 0;
    g_PubSetting.ALARM_SNOOZE_ID = 0;
    Ring();
    for (const bool sounds : {true, false, true})
        ASSERT_TRUE(device.WaitUntil([sounds] { return WavSound_IsPlaying() == sounds; }));
}

TEST_F(Alarm, TheSoundLoopsOnlyWhileItRuns)
{
    device.Set("speed", "20");
    qv::Listener window({}, SW_HIDE);
    const auto toneEnds = [&] {
        return device.WaitUntil(
            [&] { return std::ranges::count(window.Take(), WM_PUB_ALARM_TONE_NOTIFY, &Heard::message) != 0; });
    };
    CQV_AlarmSound sound;
    ASSERT_TRUE(sound.StartPlay(window.GetSafeHwnd()));
    ASSERT_TRUE(toneEnds());
    EXPECT_TRUE(sound.HandleMessage());
    ASSERT_TRUE(toneEnds());
    sound.CountDown(g_AppConfig.ALARM_TONE_TIME + 1);
    sound.HandleMessage();
    EXPECT_FALSE(sound.IsRunning());
    EXPECT_FALSE(WavSound_IsPlaying());

    ASSERT_TRUE(sound.StartPlay(window.GetSafeHwnd()));
    sound.CountDown(500);
    EXPECT_TRUE(sound.IsRunning());
}

TEST_F(Alarm, TheSoundStopsOnceItsTimeIsExceeded)
{
    g_AppConfig.ALARM_TONE_TIME = 25'000;
    qv::Listener window({}, SW_HIDE);
    CQV_AlarmSound sound;
    ASSERT_TRUE(sound.StartPlay(window.GetSafeHwnd()));
    for (DWORD rung = 0; rung < g_AppConfig.ALARM_TONE_TIME; rung += 500)
        sound.CountDown(500);
    EXPECT_TRUE(sound.IsRunning()) << "at 25 s the time is reached, not exceeded";
    sound.CountDown(500);
    EXPECT_FALSE(sound.IsRunning());
}
