#include "desktop/events/power_off.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "desktop/dsktp_dlg.h"
#include "desktop/events/power_off_dlg.h"
#include "desktop/events/return_home.h"
#include "desktop/events/tv_output.h"
#include "desktop/home/main_menu.h"
#include "desktop/home/shelf_slide.h"
#include "desktop/texts.h"
#include "desktop/timers/battery_watch.h"
#include "desktop/timers/timers.h"
#include "platform/kernel/memory.h"

namespace qv::desktop {

/// A power-off that nobody has just asked for.
struct PowerOff::Unattended {
    std::string_view logText;
    std::string_view question;
    std::string_view notice;
};

namespace {

constexpr UINT kQuestion = MSGBOX_YES_NO | MSGBOX_ICON_QUESTION;
constexpr UINT kLastWord = MSGBOX_NOTICE | MSGBOX_CLOSE_SOON;

int ShowMessage(std::string_view key, UINT style)
{
    return CQV_MsgBoxDlg::MessageBox(g_MainLangIni, "MESSAGE", key, style);
}

void EnterStandby()
{
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_ENTER_STANDBY);
}

/// Lights the screen. Keys and touches stay blocked unless the user is to answer.
void WakeScreen(bool forAnswer)
{
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER, forAnswer);
}

void StopBackgroundPlay()
{
    CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_STOP);
}

void LogDeviceState(std::string_view occasion)
{
    const SYSTEMTIME now = CQV_TopBar::GetSystemTime();
    CQV_Pub::PrintToLogFile(APP_ID_MAIN, "%s at %d-%d-%d, %d:%d:%d\r\n", occasion, now.wYear, now.wMonth, now.wDay,
                            now.wHour, now.wMinute, now.wSecond);
    CQV_Pub::PrintToLogFile(APP_ID_MAIN, "%s", MemoryLine());
    CQV_Pub::PrintToLogFile(APP_ID_MAIN, "%s", BatteryLine());
}

/// False, once logged, when the storage did not keep the settings.
bool SavePowerOffState(std::string_view occasion)
{
    StopBackgroundPlay();
    const bool settingsSaved = CQV_Pub::SavePubSetting();
    const bool desktopSaved = Main_SaveAppSetting(g_MainAppSetting);
    LogDeviceState(occasion);
    if (settingsSaved && desktopSaved)
        return true;
    CQV_Pub::PrintToLogFile(APP_ID_MAIN, "%s: the settings could not be saved (public %d, desktop %d)!\r\n", occasion,
                            settingsSaved, desktopSaved);
    return false;
}

/// Before the device goes, with a box that closes by itself, so that the power-off goes on.
void TellUnlessSaved(bool saved)
{
    if (!saved)
        ShowMessage("POWER_OFF_NOT_SAVED", kLastWord | MSGBOX_ICON_ERROR);
}

void OnSystemReboot()
{
    LogDeviceState("CQV_DsktpDlg::OnSystemReboot");
    CQV_DeviceAPI::HideMainOsd(false);
    if (IsOnTvWithoutSkin())
        CQV_DeviceAPI::SetTvOutType(TVOUT_LCD);
}

bool CableKeepsDeviceOn()
{
    constexpr DWORD kPlayerStopsMs = 300;
    if (CQV_DeviceAPI::CanShutDown())
        return false;
    StopBackgroundPlay();
    Sleep(kPlayerStopsMs);
    Log("OnShutDown: Do not power off when USB=%d, ADAPT=%d, UDISK=%d, only standby!\r\n", CQV_DeviceAPI::GetUsbState(),
        CQV_DeviceAPI::IsAdaptAttached(), CQV_DeviceAPI::GetExtStorageState(EXT_STORAGE_USB_DISK));
    return true;
}

} // namespace

std::string MemoryLine()
{
    const MEMORYSTATUS memory = GlobalMemoryStatus();
    return Format("Memory: %dB of %dB free\r\n", memory.dwAvailPhys, memory.dwTotalPhys);
}

std::string BatteryLine()
{
    const WORD percent = CQV_DeviceAPI::GetBatteryPercent();
    return Format("Battery: %d%%, Level: %d, BatState: %d, Adapt: %d, USB: %d, UDISK: %d\r\n", percent,
                  CQV_DeviceAPI::GetBatteryLevel(percent), CQV_DeviceAPI::GetBatteryState(),
                  CQV_DeviceAPI::IsAdaptAttached(), CQV_DeviceAPI::GetUsbState(),
                  CQV_DeviceAPI::GetExtStorageState(EXT_STORAGE_USB_DISK));
}

PowerOff::PowerOff(CQV_DsktpDlg& desktop) : m_desktop(desktop)
{
    desktop.On(WM_PUB_SHUTDOWN, this, &PowerOff::OnShutDown);
    desktop.On(WM_PUB_CLOSE_WND, this, &PowerOff::OnCloseWnd);
    desktop.On(WM_PUB_SOFT_REBOOT, &OnSystemReboot);
}

void PowerOff::OnShutDown(WPARAM automatic, LPARAM inFront)
{
    Log("CQV_DsktpDlg::OnShutDown: %d %d!\r\n", automatic, inFront);
    if (IsOnTvWithoutSkin() && !(FindWindow(kVideoPlayerTitle) && FindWindow(kPictureViewerTitle)))
        CQV_Pub::SendMessageToFrgndWindow(WM_PUB_TVOUT_EXIT);
    if (FindWindow(CQV_PowerOffDlg::kTitle))
        return;

    const bool batteryEmpty = CQV_DeviceAPI::GetBatteryState() == BATTERY_SHUTDOWN;
    // The power key repeats while it is held, and must not close the question that it has brought.
    if (m_asksAboutRecording && !automatic && !batteryEmpty)
        WakeScreen(true);
    // The countdowns ask again while the question is open, and must not close it before it ends.
    else if (m_asksUnattended && automatic && !batteryEmpty)
        return;
    else if (!inFront)
        m_desktop.RepeatInFront(WM_PUB_SHUTDOWN, automatic);
    else if (batteryEmpty)
        OnBatteryEmpty();
    else
        Decide(automatic);
}

void PowerOff::OnBatteryEmpty()
{
    const WORD level = m_desktop.battery->Level();
    const DWORD shown = CQV_TopBar::GetValueEx(TOPBAR_BATTERY);
    if (level != 0 || shown != 0 || !CQV_DeviceAPI::CanShutDown()) {
        Log("OnShutDown: BATTERY_SHUTDOWN is canceled. CurLevel: %d, TopbarVal: %d\r\n", level, shown);
        EnterStandby();
        return;
    }
    const bool saved = SavePowerOffState("OnShutDown: Battery low PowerOff");
    WakeScreen(false);
    TellUnlessSaved(saved);
    ShowMessage("BATTERY_EMPTY", kLastWord);
    CQV_DeviceAPI::ShutDown(SHUTDOWN_POWER_OFF);
}

void PowerOff::Decide(bool automatic)
{
    const bool timed = IsPowerOffTime(CQV_TopBar::GetSystemTime());
    if (CableKeepsDeviceOn() || RecordingKeepsDeviceOn(automatic || timed)) {
        EnterStandby();
    } else if (automatic) {
        PowerOffUnattended({"OnShutDown: Auto PowerOff", "AUTO_POWER_OFF_ASK", "AUTO_POWER_OFF"});
    } else if (timed) {
        PowerOffUnattended({"OnShutDown: Timer PowerOff", "TIMER_POWER_OFF_ASK", "TIMER_POWER_OFF"});
    } else {
        TellUnlessSaved(SavePowerOffState("OnShutDown: Enter PowerOffDlg to play animation"));
        m_desktop.mainMenu->UnfocusMainMenu();
        m_desktop.BeginApp();
        CQV_PowerOffDlg(m_desktop.GetSafeHwnd()).DoModal();
    }
}

/// Only the user may give up a scheduled recording.
bool PowerOff::RecordingKeepsDeviceOn(bool unattended)
{
    if (!IsAvInRecordingScheduled())
        return false;
    if (unattended) {
        StopBackgroundPlay();
        Log("OnShutDown: Do not auto power off when AvInRecord is enabled!\r\n");
        return true;
    }
    WakeScreen(true);
    m_asksAboutRecording = true;
    const int answer = ShowMessage("AVIN_REC_POWER_OFF", kQuestion);
    m_asksAboutRecording = false;
    return answer != IDYES;
}

void PowerOff::PowerOffUnattended(const Unattended& kind)
{
    const UINT countdown = g_AppConfig.SHUTDOWN_CONFIRM * MSGBOX_CLOSE_SOON & MSGBOX_COUNTDOWN_MASK;
    const bool asks = countdown != 0;
    WakeScreen(asks);
    if (asks) {
        CQV_Pub::DisableAutoScrnSaver(true);
        m_asksUnattended = true;
        const int answer = ShowMessage(kind.question, kQuestion | MSGBOX_FOCUS_FIRST | countdown);
        m_asksUnattended = false;
        if (answer != IDYES) {
            CQV_Pub::DisableAutoScrnSaver(false);
            return;
        }
    }
    TellUnlessSaved(SavePowerOffState(kind.logText));
    if (!asks)
        ShowMessage(kind.notice, kLastWord);
    CQV_DeviceAPI::ShutDown(SHUTDOWN_POWER_OFF);
}

void PowerOff::OnCloseWnd(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 0)
        return;
    // The desktop ends for a restart, with nothing to show a failure on: the log keeps it.
    (void)SavePowerOffState("OnCloseWnd");
    m_desktop.timers->Stop();
    m_desktop.shelf->CloseBookShelf();
    m_desktop.mainMenu->FreeMainMenu();
    m_desktop.EndDialog(IDOK);
    if (lParam == kWithLauncher) {
        CQV_Pub::PrintToLogFile(APP_ID_MAIN, "Send WM_PUB_EXIT_BOOTQV to CBootQVDlg\r\n");
        CQV_Pub::PostMessageToWindow(WM_PUB_EXIT_BOOTQV, kLauncherTitle);
    }
}

} // namespace qv::desktop
