/*
 * Counts down the seconds held in g_AppSharedData until the screen dims, the keys lock, the screen
 * saver starts or the device powers off. The Reload functions fill the counts from the configured
 * lists and the user's choices, and StepSystemState takes the elapsed seconds off them. A count of
 * kNever stands still. Expiring leaves a count as it was, so the code that acts on it must set a
 * new value or reach a state where expiring again does nothing.
 */
#include "apppub/pub/input/power.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"

namespace {

constexpr LONG kNever = APP_SHARED_DATA::kNever;
/// What a countdown starts from once it has expired.
constexpr LONG kPowerOffRetrySeconds = 10;
constexpr LONG kDialogRetrySeconds = 2000;
constexpr DWORD kUsbDiskUnmountMs = 1000;
constexpr WPARAM kByCountdown = 1;
constexpr WPARAM kWithScreenSaver = 1;

// An index past the end gives nothing, which Countdown turns into kNever.
template <typename List>
std::optional<DWORD> Entry(const List& list, DWORD index)
{
    const auto values = qv::ListValues(list);
    return index < values.size() ? std::optional<DWORD>(values[index]) : std::nullopt;
}

template <typename List>
std::optional<DWORD> Chosen(const List& list, POWER_TIME setting)
{
    return Entry(list, g_PubSetting.POWER_TIME_ID[setting]);
}

/// The time chosen for charging, while there is one and the device charges.
std::optional<DWORD> ChargingOr(std::optional<DWORD> charging, std::optional<DWORD> onBattery)
{
    return charging && CQV_DeviceAPI::UsbOrAdaptConnected() ? charging : onBattery;
}

LONG Countdown(std::optional<DWORD> seconds)
{
    return seconds.value_or(0) == 0 ? kNever : static_cast<LONG>(*seconds);
}

std::optional<DWORD> HalfBrightSeconds()
{
    return Chosen(g_AppConfig.HALF_BKLT_TIME_LIST, POWER_TIME_HALF_BKLT);
}

// kNever is ruled out before the cast makes the count unsigned. A count of 20 in steps of 2 is
// down to 2 after nine steps and due on the tenth, at 20 seconds.
bool IsDue(LONG countdown, DWORD step)
{
    return countdown != kNever && step >= static_cast<DWORD>(countdown);
}

/// Counts down, unless this step uses the countdown up.
bool Expires(LONG& countdown, DWORD step)
{
    if (IsDue(countdown, step))
        return true;
    // The step is smaller than the count here, so at least 1 remains.
    if (countdown != kNever)
        countdown -= static_cast<LONG>(step);
    return false;
}

void FadeBackLight(UINT level)
{
    CQV_DeviceAPI::SetLCDParam(LCD_BACKLIGHT, level, /*save=*/false, /*gradual=*/true);
}

// Skips half bright where its list holds no such choice. In standby and power off it does nothing,
// so the used-up count may stay there.
void DimFurther()
{
    const SYS_STATE state = CQV_Pub::GetSystemState();
    const auto halfBright = HalfBrightSeconds();
    if (state == SYS_STATE_NORMAL && halfBright) {
        qv::Log("SYS_STATE_HALF_BRIGHT!\r\n");
        g_AppSharedData.BKLTOFF_COUNT = static_cast<LONG>(*halfBright);
        g_AppSharedData.CUR_SYS_STATE = SYS_STATE_HALF_BRIGHT;
        FadeBackLight(g_PubSetting.LCD_PARAM[LCD_BACKLIGHT] / 2);
    } else if (state == SYS_STATE_NORMAL || state == SYS_STATE_HALF_BRIGHT) {
        EnterStandby();
    }
}

void StepPowerOff(LONG& countdown, DWORD step, std::string_view record)
{
    if (!Expires(countdown, step))
        return;
    CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, record);
    SystemPowerOff(kByCountdown, false);
    // If the device is still on by then, the power off is asked for again, but not at every step.
    countdown = kPowerOffRetrySeconds;
}

} // namespace

void StepSystemState(DWORD seconds)
{
    APP_SHARED_DATA& shared = g_AppSharedData;
    if (shared.AUTO_STANDBY_ON && Expires(shared.BKLTOFF_COUNT, seconds))
        DimFurther();

    // While the device may not shut down, both power-off counts stand still.
    if (CQV_DeviceAPI::CanShutDown()) {
        if (shared.AUTO_PWOFF_ON && shared.AUTO_STANDBY_ON)
            StepPowerOff(shared.AUTO_PWOFF_COUNT, seconds, "Auto Power Off\r\n");
        StepPowerOff(shared.CHG_STANDBY_COUNT, seconds, "Auto Sleep Power Off\r\n");
    }

    // The flags come before Expires, which changes the count, so the count stands still while
    // either is off. The key lock below needs the result for its own request.
    const bool saverDue =
        shared.AUTO_STANDBY_ON && shared.AUTO_SCRNSAVER_ON && Expires(shared.SCRNSAVER_COUNT, seconds);
    if (saverDue)
        shared.SCRNSAVER_COUNT = kDialogRetrySeconds;
    if (shared.AUTO_KEYLOCK_ON && Expires(shared.KEYLOCK_COUNT, seconds)) {
        qv::Log("Auto key lock!\r\n");
        shared.KEYLOCK_COUNT = kDialogRetrySeconds;
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_POP_PUB_DLG, saverDue ? kWithScreenSaver : 0, PUB_DLG_KEY_LOCK);
    } else if (saverDue) {
        qv::Log("Enter screen saver!\r\n");
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_SCREEN_SAVER);
    }
}

void EnterStandby()
{
    qv::Log("SYS_STATE_STANDBY!\r\n");
    g_AppSharedData.CUR_SYS_STATE = SYS_STATE_STANDBY;
    FadeBackLight(0);
}

void SystemPowerOff(WPARAM automatic, bool announceToDriver)
{
    const BYTE usbDisk = CQV_DeviceAPI::GetExtStorageState(EXT_STORAGE_USB_DISK);
    if (!CQV_DeviceAPI::CanShutDown()) {
        qv::Log("SystemPowerOff: Do not power off when USB=%d, ADAPT=%d, UDISK=%d, only standby!\r\n",
                CQV_DeviceAPI::GetUsbState(), CQV_DeviceAPI::IsAdaptAttached(), usbDisk);
        // Only asks the window in front: the state is unchanged on return.
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_ENTER_STANDBY);
        return;
    }
    if (usbDisk == EXT_STORAGE_MOUNTED) {
        CQV_DeviceAPI::EnableUDiskFunction(false);
        Sleep(kUsbDiskUnmountMs);
    }
    if (announceToDriver)
        CQV_DeviceAPI::ShutDown(SHUTDOWN_PREPARE);
    // Set before posting, because ResetPowerTimer then keeps this state unless called with
    // leavePowerOff.
    g_AppSharedData.CUR_SYS_STATE = SYS_STATE_POWER_OFF;
    CQV_Pub::PostMessageToWindow(WM_PUB_SHUTDOWN, {}, automatic);
}

DWORD BackLightOffSeconds()
{
    return ChargingOr(Chosen(g_AppConfig.CHG_BKLTOFF_TIME_LIST, POWER_TIME_CHG_BKLTOFF),
                      Chosen(g_AppConfig.BAT_BKLTOFF_TIME_LIST, POWER_TIME_BAT_BKLTOFF))
        .value_or(0);
}

void ReloadBackLightTimer()
{
    const LONG total = Countdown(BackLightOffSeconds());
    const auto halfBright = static_cast<LONG>(HalfBrightSeconds().value_or(0));
    // Half bright is part of the chosen time: 30 seconds with 10 of half bright dims after 20 and
    // goes dark after 30. The floor of 1 serves a half bright time that is as long or longer.
    g_AppSharedData.BKLTOFF_COUNT = total == kNever ? kNever : std::max(total - halfBright, 1);
}

void ReloadPowerOffTimer()
{
    g_AppSharedData.AUTO_PWOFF_COUNT =
        Countdown(Chosen(g_AppConfig.BAT_AUTO_PWOFF_TIME_LIST, POWER_TIME_BAT_AUTO_PWOFF));
}

// This count ends in a power off. Without a charging choice the battery time holds on either
// supply.
void ReloadStandbyTimer()
{
    g_AppSharedData.CHG_STANDBY_COUNT =
        Countdown(ChargingOr(Chosen(g_AppConfig.CHG_STANDBY_TIME_LIST, POWER_TIME_CHG_STANDBY),
                             Chosen(g_AppConfig.BAT_SLEEP_PWOFF_TIME_LIST, POWER_TIME_BAT_SLEEP_PWOFF)));
}

void ReloadKeyLockTimer()
{
    g_AppSharedData.KEYLOCK_COUNT = Countdown(Entry(g_AppConfig.AUTO_KEYLOCK_TIME_LIST, g_PubSetting.KEYLOCK_TIME_ID));
}

void ReloadScrnSaverTimer()
{
    g_AppSharedData.SCRNSAVER_COUNT = Countdown(Chosen(g_AppConfig.BAT_SCRNSAVER_TIME_LIST, POWER_TIME_BAT_SCRNSAVER));
}

void CQV_Pub::ResetPowerTimer(bool leavePowerOff)
{
    if (GetSystemState() != SYS_STATE_NORMAL) {
        FadeBackLight(g_PubSetting.LCD_PARAM[LCD_BACKLIGHT]);
        if (GetSystemState() != SYS_STATE_POWER_OFF || leavePowerOff)
            g_AppSharedData.CUR_SYS_STATE = SYS_STATE_NORMAL;
    }
    g_AppSharedData.POCKET_STANDBY = false;

    ReloadBackLightTimer();
    ReloadPowerOffTimer();
    // With the flag set, activity does not postpone this power off, and the count has to be
    // started elsewhere.
    if (!g_PubUI.SYSMNG.RESET_SLEEP_TIME_FLAG)
        ReloadStandbyTimer();
    ReloadScrnSaverTimer();
    // A count of 0 must survive, since DisableAutoKeyLock takes it as the sign to release the
    // lock.
    if (g_AppSharedData.KEYLOCK_COUNT != 0)
        ReloadKeyLockTimer();
}

// The flag also holds back the automatic power off and the screen saver. Without reload the count
// goes on from where it stopped.
void CQV_Pub::DisableAutoStandby(bool disable, bool reload)
{
    g_AppSharedData.AUTO_STANDBY_ON = !disable;
    if (!disable && reload)
        ReloadBackLightTimer();
}

void CQV_Pub::DisableAutoPowerOff(bool disable)
{
    g_AppSharedData.AUTO_PWOFF_ON = !disable;
    if (!disable)
        ReloadPowerOffTimer();
}

void CQV_Pub::DisableAutoScrnSaver(bool disable)
{
    g_AppSharedData.AUTO_SCRNSAVER_ON = !disable && !qv::ListValues(g_AppConfig.BAT_SCRNSAVER_TIME_LIST).empty();
}

void CQV_Pub::DisableAutoKeyLock(bool disable)
{
    const bool supported = g_PubUI.KEY_LOCK.SUPPORT[kKeyLockWhere] != 0;
    g_AppSharedData.AUTO_KEYLOCK_ON = supported && !disable;
    if (supported && disable && g_AppSharedData.KEYLOCK_COUNT == 0) {
        ReloadKeyLockTimer();
        PostTopBarMessage(TOPBAR_KEY_LOCK, 0, false);
    }
}
