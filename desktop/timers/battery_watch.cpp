#include "desktop/timers/battery_watch.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "desktop/timers/dialog_requests.h"

#include <algorithm>

namespace qv::desktop {
namespace {

constexpr DWORD kCheckSeconds = 3;
constexpr int kForcedRounds = 3;

void ShowLevel(DWORD value)
{
    CQV_Pub::PostTopBarMessage(TOPBAR_BATTERY, value, false);
}

} // namespace

bool CanFeedUsbDisk(UINT percent)
{
    return CQV_DeviceAPI::IsAdaptAttached() || percent >= g_AppConfig.OTG_FLAG[OTG_FLAG_LEAST_BATTERY];
}

void BatteryWatch::Recheck()
{
    m_forcedRounds = kForcedRounds;
}

void BatteryWatch::OnSecond()
{
    ++m_seconds;
    if (m_forcedRounds > 0) {
        --m_forcedRounds;
        CheckBattery(true);
    } else if (m_seconds % kCheckSeconds == kCheckSeconds - 1 && CheckBattery(false) == BATTERY_SHUTDOWN) {
        CQV_Pub::PrintToLogFile(APP_ID_MAIN, "BATTERY_SHUTDOWN\r\n");
        CQV_Pub::PostMessageToWindow(WM_PUB_SYSTEM_POWER_OFF);
    }
    AnimateStatusItem();
}

BATTERY_STATE BatteryWatch::CheckBattery(bool forced)
{
    const WORD percent = CQV_DeviceAPI::GetBatteryPercent(forced);
    m_level = CQV_DeviceAPI::GetBatteryLevel(percent);
    const BATTERY_STATE state = CQV_DeviceAPI::GetBatteryState();
    const bool low = state == BATTERY_LOW || state == BATTERY_SHUTDOWN;

    if (low)
        ShowLevel(TOPBAR_BATTERY_LOW);
    else if (state == BATTERY_FULL)
        ShowLevel(TOPBAR_BATTERY_FULL);
    else if (!CQV_DeviceAPI::UsbOrAdaptConnected())
        ShowLevel(m_level);
    CheckUsbDisk(percent);

    const bool flashing = CQV_TopBar::IsFlashing(TOPBAR_BATTERY);
    if (flashing ? !low : low && m_level == 0)
        CQV_Pub::PostTopBarMessage(TOPBAR_MSG_FLASH | TOPBAR_BATTERY, !flashing, false);
    return state;
}

void BatteryWatch::CheckUsbDisk(UINT percent)
{
    const BYTE disk = CQV_DeviceAPI::GetExtStorageState(EXT_STORAGE_USB_DISK);
    const bool powered = CanFeedUsbDisk(percent);
    if (disk == EXT_STORAGE_ATTACHED && powered)
        CQV_DeviceAPI::EnableUDiskFunction(true);
    if (disk != EXT_STORAGE_MOUNTED || CQV_DeviceAPI::IsAdaptAttached())
        return;

    if (!powered) {
        CQV_DeviceAPI::EnableUDiskFunction(false);
        m_requests.Send(PUB_DLG_TOP_MSG_BOX, kUDiskDisconnectBatLow);
    } else if (percent < g_AppConfig.OTG_FLAG[OTG_FLAG_WARNING_BATTERY]
               && IsDue(g_AppConfig.BAT_LOW_MSG_DELAY[APP_CONFIG::kWarnWhileUsed], kCheckSeconds)) {
        PopInFront(PUB_DLG_TOP_NOTICE, kUDiskBatLow);
    }
}

void BatteryWatch::AnimateStatusItem() const
{
    const BATTERY_STATE state = CQV_DeviceAPI::GetBatteryState();
    if (CQV_DeviceAPI::UsbOrAdaptConnected() && state != BATTERY_FULL) {
        // The charge rises through the lit levels and starts again from the first: level 0 is the empty
        // battery's warning picture, which a charging battery must not flash.
        const DWORD top = std::max<DWORD>(g_pCoreUI->TOPBAR.MAX_VALUE[TOPBAR_BATTERY], 1);
        ShowLevel(CQV_TopBar::GetValue(TOPBAR_BATTERY) % top + 1);
    }
    if (!CQV_TopBar::HasFlashingItem())
        return;
    CQV_Pub::PostTopBarMessage(TOPBAR_MSG_FLASH_STEP, 0, false);
    if (state == BATTERY_LOW && m_level == 0 && CQV_TopBar::GetValue(TOPBAR_BATTERY) == 0)
        RemindOfLowBattery();
}

void BatteryWatch::RemindOfLowBattery() const
{
    const bool unused = CQV_Pub::GetSystemState() != SYS_STATE_NORMAL && !CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING)
                        && CQV_Pub::GetCurBkgndPlay(BKGND_PLAYER_FM) != BKGND_PLAYER_FM;
    if (IsDue(g_AppConfig.BAT_LOW_MSG_DELAY[unused ? APP_CONFIG::kWarnWhileIdle : APP_CONFIG::kWarnWhileUsed], 1))
        PopInFront(PUB_DLG_TOP_NOTICE, kBatteryLow);
}

} // namespace qv::desktop
