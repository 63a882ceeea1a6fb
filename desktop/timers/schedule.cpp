#include "desktop/timers/schedule.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "apppub/savers/saver_titles.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "desktop/timers/dialog_requests.h"
#include "platform/window/window.h"

#include <utility>

namespace qv::desktop {
namespace {

constexpr DWORD kRecordingOn = 1u << 31;
constexpr int kMinutesPerHour = 60;

int MinuteOfDay(int hour, int minute)
{
    return hour * kMinutesPerHour + minute;
}

void CloseScreenSaver()
{
    const HWND front = GetForegroundWindow();
    if (!IsScreenSaver(front))
        return;
    Log("CQV_DsktpDlg::CheckAlarm: Close ScreenSave\r\n");
    SendMessage(front, WM_PUB_CLOSE_WND);
}

void CheckAvInRecording(const SYSTEMTIME& now)
{
    using Moment = std::array<int, 4>;
    const DWORD date = g_PubSetting.AVIN_REC_TIME[kAvInRecDay] & ~kRecordingOn;
    const AlarmWord time{g_PubSetting.AVIN_REC_TIME[kAvInRecStart]};
    const Moment scheduled{HIWORD(date), HIBYTE(date), LOBYTE(date), MinuteOfDay(time.Hour(), time.Minute())};
    const Moment current{now.wYear, now.wMonth, now.wDay, MinuteOfDay(now.wHour, now.wMinute)};

    if (current > scheduled) {
        g_PubSetting.AVIN_REC_TIME[kAvInRecDay] = date;
    } else if (current == scheduled && !CQV_Pub::PostMessageToWindow(WM_PUB_AVIN_RECORD, u"CQV_AvInDlg")) {
        CQV_Pub::PostMessageToWindow(WM_PUB_RESET_POWER_TIMER);
        CQV_Pub::PostMessageToWindow(WM_PUB_OPEN_AVIN);
    }
}

} // namespace

bool IsPowerOffTime(const SYSTEMTIME& now)
{
    const auto [on, hour, minute] = g_PubSetting.TIME_PWOFF_PARAM;
    return on && now.wHour == hour && now.wMinute == minute;
}

bool IsAvInRecordingScheduled()
{
    return g_PubSetting.AVIN_REC_TIME[kAvInRecDay] & kRecordingOn;
}

void Schedule::ProgramWakeUp()
{
    if (const AlarmWord alarm{g_PubSetting.ALARM[kDeviceAlarm]}; alarm.IsOn())
        CQV_DeviceAPI::SetRTCAlarm(alarm.bits);
}

void Schedule::Check(const SYSTEMTIME& now)
{
    CheckAlarm(now);
    if (IsAvInRecordingScheduled())
        CheckAvInRecording(now);
    // Once in its minute: a second request would close the question, or overrule its answer.
    if (const bool due = IsPowerOffTime(now); !std::exchange(m_wasPowerOffTime, due) && due) {
        Log("Timer Power Off\r\n");
        CQV_Pub::PostMessageToWindow(WM_PUB_SYSTEM_POWER_OFF);
    }
}

void Schedule::CheckAlarm(const SYSTEMTIME& now)
{
    const AlarmWord alarm{g_PubSetting.ALARM[kDeviceAlarm]};
    const int minute = MinuteOfDay(now.wHour, now.wMinute);
    const int alarmMinute = MinuteOfDay(alarm.Hour(), alarm.Minute());
    const std::array<int, 4> moment{now.wYear, now.wMonth, now.wDay, minute};
    const auto last = std::exchange(m_lastMinute, moment);
    // An alarm that has switched the device on may have passed by the time it has started.
    const bool due = (minute == alarmMinute && last != moment) || (!last && minute == alarmMinute + 1);
    if (!alarm.IsOn() || !due || !(alarm.IsOnce() || alarm.RepeatsOn(now.wDayOfWeek)))
        return;

    CloseScreenSaver();
    if (alarm.IsOnce()) {
        g_PubSetting.ALARM[kDeviceAlarm] &= ~AlarmWord::kOn;
        CQV_Pub::PostTopBarMessage(TOPBAR_ALARM, 0);
    }
    m_requests.Send(PUB_DLG_ALARM, g_PubSetting.ALARM[kDeviceAlarm]);
    CQV_DeviceAPI::SetRTCAlarm(g_PubSetting.ALARM[kDeviceAlarm]);
}

} // namespace qv::desktop
