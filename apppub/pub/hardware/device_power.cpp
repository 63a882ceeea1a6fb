// The battery, powering off, and waking up for the alarm.
#include "apppub/pub/hardware/device_api.h"

#include "apppub/pub/hardware/device_state.h"
#include "apppub/pub/pub.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "core/util/time_util.h"
#include "platform/kernel/clock.h"

#include <numeric>

using qv::DriverCall;
using qv::Hardware;

namespace {

constexpr int kDaysPerWeek = 7;

std::span<const WORD> LevelThresholds()
{
    constexpr DWORD kMaxLevels = 9;
    return std::span(g_AppConfig.BATTERY_LEVEL_PER)
        .first(std::min(g_pCoreUI->TOPBAR.MAX_VALUE[TOPBAR_BATTERY], kMaxLevels));
}

WORD AverageWith(DWORD reading)
{
    auto& history = Hardware().g_BatteryHistory;
    int& next = Hardware().g_BatteryHistoryIdx;
    if (next < 0)
        history.fill(reading);
    else
        history[next] = reading;
    next = static_cast<int>((next + 1) % history.size());
    return static_cast<WORD>(std::accumulate(history.begin(), history.end(), 0u) / history.size());
}

BATTERY_STATE StateOf(WORD percent, bool charging)
{
    const auto [emptyIconIsLow, shutdown, low, full] = g_AppConfig.BATTERY_STATE_PER;
    if (CQV_DeviceAPI::UsbOrAdaptConnected()) {
        if (!charging && percent >= full)
            return BATTERY_FULL;
        if (!charging && CQV_DeviceAPI::GetExtStorageState(EXT_STORAGE_USB_DISK) != EXT_STORAGE_MOUNTED)
            qv::Log("GetBatteryPercent: WARNING: Average battery < %d but no charging!\r\n", full);
        return BATTERY_NORMAL;
    }

    if (percent < shutdown) {
        qv::Log("GetBatteryPercent = %d: BATTERY_SHUTDOWN!\r\n", percent);
        return BATTERY_SHUTDOWN;
    }
    if (percent < low) {
        if (CQV_DeviceAPI::GetBatteryState() != BATTERY_LOW)
            qv::Log("GetBatteryPercent = %d: BATTERY_LOW!\r\n", percent);
        return BATTERY_LOW;
    }
    if (emptyIconIsLow && !LevelThresholds().empty() && percent < LevelThresholds().back()) {
        qv::Log("GetBatteryPercent = %d: BATTERY_LOW because level is 0!\r\n", percent);
        return BATTERY_LOW;
    }
    return BATTERY_NORMAL;
}

bool WakeDesktopAt(const SYSTEMTIME& time)
{
    return CeRunAppAtTime(CQV_Pub::GetAppPath(SYS_APP_DIR, u"QV_Main.exe"), time);
}

/// A wake-up cannot be cancelled, only replaced: by one at a moment that is no alarm's.
bool TurnOffRTCAlarm(SYSTEMTIME day)
{
    day.wHour = day.wMinute = 0;
    day.wSecond = 59;
    day.wMilliseconds = 999;
    return WakeDesktopAt(day) || qv::HardwareFailure("TurnOffRTCAlarm: CeRunAppAtTime(NoAlarm) retun FALSE!\r\n");
}

} // namespace

bool CQV_DeviceAPI::BatteryQuery(DWORD& percent, bool& charging)
{
    const std::string failure = qv::Format("DeviceIoControl(BATTERY_QUERY: 0x%x) return FALSE", IOCTL_BATTERY_QUERY);
    const auto reply = DriverCall{"BatteryQuery", qv::kBatteryDriver, IOCTL_BATTERY_QUERY, failure}.Query();
    if (!reply)
        return false;
    percent = LOBYTE(*reply);
    charging = HIBYTE(*reply) == 0;
    return true;
}

WORD CQV_DeviceAPI::GetBatteryPercent(bool restart)
{
    if (restart)
        Hardware().g_BatteryHistoryIdx = -1;
    DWORD reading = 0;
    bool charging = false;
    if (!qv::Succeeded(BatteryQuery(reading, charging), "GetBatteryPercent: BatteryQuery() return FALSE!\r\n"))
        return 0;

    const WORD average = AverageWith(reading);
    if (Hardware().g_PrintBatteryInfo) {
        qv::Log("Real Battery: %d%%, Chg: %d, Adapt: %d, USB: %d!\r\n", reading, charging, IsAdaptAttached(),
                GetUsbState());
        qv::Log("Average Battery: %d%%!\r\n", average);
    }
    Hardware().g_BatteryState = StateOf(average, charging);
    return average;
}

WORD CQV_DeviceAPI::GetBatteryLevel(UINT percent)
{
    const auto thresholds = LevelThresholds();
    return static_cast<WORD>(thresholds.end()
                             - std::ranges::find_if(thresholds, [=](WORD least) { return percent >= least; }));
}

BATTERY_STATE CQV_DeviceAPI::GetBatteryState()
{
    return Hardware().g_BatteryState;
}

void CQV_DeviceAPI::PrintBatteryInfo(bool print)
{
    Hardware().g_PrintBatteryInfo = print;
}

bool CQV_DeviceAPI::CanShutDown()
{
    const bool usbDisk = GetExtStorageState(EXT_STORAGE_USB_DISK) != EXT_STORAGE_DETACHED;
    const bool charging = IsAdaptAttached() || (GetUsbState() != USB_STATE_DETACHED && !usbDisk);
    return !(g_AppConfig.DSBL_SHUTDOWN_IN_CHG && charging)
           && (g_AppConfig.OTG_FLAG[OTG_FLAG_MAY_POWER_OFF] || !usbDisk);
}

bool CQV_DeviceAPI::ShutDown(SHUTDOWN_PARAM param)
{
    const bool forGood = param != SHUTDOWN_PREPARE;
    if (forGood && !CanShutDown()) {
        CQV_Pub::PrintToLogFile(APP_ID_PUBLIC,
                                "ShutDown: Do not power off when USB=%d, ADAPT=%d, UDISK=%d, only standby!\r\n",
                                GetUsbState(), IsAdaptAttached(), GetExtStorageState(EXT_STORAGE_USB_DISK));
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_ENTER_STANDBY);
        return false;
    }
    if (forGood)
        SetLCDParam(LCD_BACKLIGHT, 0);

    CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "ShutDown: To set SHUTDOWN param as %d...!\r\n", param);
    if (!DriverCall{"ShutDown", qv::kKeypadDriver, IOCTL_KBD_SHUTDOWN, "set SHUTDOWN param failed"}.Send(param))
        return false;
    qv::Log("ShutDown: OK!\r\n");
    if (forGood)
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_ENTER_STANDBY);
    return true;
}

bool CQV_DeviceAPI::ReBoot()
{
    CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "ReBoot: To set as %d...!\r\n!\r\n", KBD_POWER_REBOOT);
    if (!DriverCall{"ReBoot", qv::kKeypadDriver, IOCTL_KBD_SHUTDOWN, "set REBOOT param failed"}.Send(KBD_POWER_REBOOT))
        return false;
    qv::Log("ReBoot: OK!\r\n");
    return true;
}

bool CQV_DeviceAPI::ChangeCpuClock(DWORD clock)
{
    return DriverCall{"ChangeCpuClock", qv::kCpuClockDriver, IOCTL_CPU_CLOCK}.Send(clock);
}

bool CQV_DeviceAPI::SetRTCAlarm(DWORD alarmWord)
{
    constexpr int kNoAlarmDays = 10;
    const qv::AlarmWord alarm{alarmWord};
    SYSTEMTIME time = GetSystemTime();
    if (!alarm.IsOn()) {
        qv::Log("SetRTCAlarm: ALARM_IS_OFF, CeRunAppAtTime(NoAlarm)!\r\n");
        CQV_Time::AddDays(time, kNoAlarmDays);
        return TurnOffRTCAlarm(time);
    }

    const bool passed = std::pair<int, int>(time.wHour, time.wMinute) >= std::pair(alarm.Hour(), alarm.Minute());
    if (passed || (!alarm.IsOnce() && !alarm.RepeatsOn(time.wDayOfWeek))) {
        CQV_Time::AddDays(time, 1);
        // A week ahead at most; without a day there is no alarm.
        for (int days = 0; !alarm.IsOnce() && !alarm.RepeatsOn(time.wDayOfWeek); ++days) {
            if (days == kDaysPerWeek) {
                qv::Log("SetRTCAlarm: NO_ALARM_WEEK_DAY, CeRunAppAtTime(NoAlarm)!\r\n");
                return TurnOffRTCAlarm(time);
            }
            CQV_Time::AddDays(time, 1);
        }
    }

    time.wHour = static_cast<WORD>(alarm.Hour());
    time.wMinute = static_cast<WORD>(alarm.Minute());
    time.wSecond = time.wMilliseconds = 0;
    qv::Log("SetRTCAlarm: CeRunAppAtTime(%d-%d-%d, %d:%d:%d)!\r\n", time.wYear, time.wMonth, time.wDay, time.wHour,
            time.wMinute, time.wSecond);
    return WakeDesktopAt(time) || qv::HardwareFailure("SetRTCAlarm: CeRunAppAtTime() return FALSE!\r\n");
}
