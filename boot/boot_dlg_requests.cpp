// The watchdog, and what programs ask of the launcher: restart, reboot, upgrade and exit.
#include "apppub/pub/messages.h"
#include "boot/boot_dlg.h"
#include "core/state/messages.h"
#include "package/format.h"
#include "platform/drivers/driver.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/process.h"

#include <utility>

using qv::boot::Debug;
using qv::boot::Succeeded;

namespace {

constexpr int kMostPrograms = 20;
constexpr DWORD kRestartDelayMs = 200;
constexpr DWORD kCloseRequestMs = 100;
constexpr DWORD kSettleMs = 2000;

} // namespace

CBootQVDlg::CBootQVDlg()
{
    // A handler's result is 1 when it has ignored the message.
    On(WM_PUB_FEED_WATCHDOG, &CBootQVDlg::OnFeedWatchdog);
    On(WM_PUB_DISABLE_WATCHDOG, [this] { m_watchdog.Disable(); });
    On(WM_PUB_ENABLE_WATCHDOG, [this] { return !m_watchdog.Enable(); });
    On(WM_PUB_SET_WATCHDOG_COUNT,
       [this](WPARAM, LPARAM seconds) { return !m_watchdog.SetLimit(static_cast<LONG>(seconds)); });
    On(WM_PUB_SOFT_REBOOT, &CBootQVDlg::OnSoftReboot);
    On(WM_PUB_HARD_REBOOT, [] { ReBoot(); });
    On(WM_PUB_UPGRADE_SOFTWARE, &CBootQVDlg::OnUpgradeSoftware);
    On(WM_PUB_EXIT_BOOTQV, &CBootQVDlg::OnExit);
}

void CBootQVDlg::OnTimer(UINT id)
{
    if (id == kWatchdogTimer && m_watchdog.IsCounting())
        OnWatchDogTimer();
}

void CBootQVDlg::OnWatchDogTimer()
{
    // A desktop that crashes before it has ever answered would do so at every restart.
    if (!m_desktopAnswered && qv::HasCrashed(m_desktopId) && !std::exchange(m_triedRestore, true))
        return OnUpgradeSoftware(qv::kUpgradeFromBackup);

    // With every program gone this window is in front, and must not answer its own question.
    if (const HWND front = GetForegroundWindow(); front != m_hWnd)
        ::PostMessage(front, WM_PUB_FEED_WATCHDOG);
    if (m_watchdog.Tick())
        PostMessage(WM_PUB_SOFT_REBOOT);
}

void CBootQVDlg::OnFeedWatchdog()
{
    m_watchdog.Feed();
    m_desktopAnswered = true;
    m_triedRestore = false;
}

void CBootQVDlg::OnSoftReboot(WPARAM closeRequests)
{
    Debug("Software-ReBoot!\r\n");
    Sleep(kRestartDelayMs);
    if (!EndPrograms(closeRequests))
        return;
    Debug("REBOOT NOW...!\r\n");
    RunDesktop();
    // A program that had switched it off is gone now.
    m_watchdog.Enable();
}

void CBootQVDlg::OnUpgradeSoftware(WPARAM source)
{
    Debug("Upgrade software!\r\n");
    if (!EndPrograms(kMostPrograms))
        return;
    if (source == qv::kUpgradeFromFlashDisk)
        ConsumePackage(m_places.FlashDiskPackage());
    else
        UpgradeApp(qv::package::kBackupPackage);
    RunDesktop();
}

void CBootQVDlg::OnExit()
{
    Debug("EXIT BootQV!\r\n");
    KillTimer(kWatchdogTimer);
    EndDialog(IDOK);
}

bool CBootQVDlg::EndPrograms(WPARAM closeRequests)
{
    // The desktop logs the state that it was in.
    ::PostMessage(FindWindow(qv::kDesktopTitle), WM_PUB_SOFT_REBOOT);
    if (TerminateAllApp(closeRequests))
        return true;
    ReBoot();
    return false;
}

bool CBootQVDlg::TerminateAllApp(WPARAM closeRequests)
{
    for (WPARAM sent = 0; sent < closeRequests; ++sent) {
        const HWND front = GetForegroundWindow();
        if (front == 0 || front == m_hWnd)
            break;
        ::PostMessage(front, WM_PUB_CLOSE_WND);
        Sleep(kCloseRequestMs);
    }

    for (int ended = 0; ended < kMostPrograms; ++ended) {
        const HWND front = GetForegroundWindow();
        if (front == 0) {
            Debug("TerminateAllApp: GetForegroundWindow() return NULL!\r\n");
            break;
        }
        const DWORD id = GetWindowProcessId(front);
        if (id == GetCurrentProcessId()) {
            Debug("TerminateAllApp: Do not terminate BootQV process: %d!\r\n", id);
            break;
        }
        const qv::UniqueHandle process(OpenProcess(id));
        if (!process) {
            // It has just ended by itself; those behind it still run.
            Debug("TerminateAllApp: OpenProcess() return NULL!\r\n");
            continue;
        }
        if (!Succeeded(TerminateProcess(process.get()),
                       "TerminateAllApp: Terminate process(%d)(hWnd: 0x%x) failed. Can't REBOOT!\r\n", id, front)) {
            PostMessage(WM_PUB_HARD_REBOOT);
            return false;
        }
        Debug("TerminateAllApp: Terminate process(%d)(hWnd: 0x%x) OK!\r\n", id, front);
    }
    // A desktop that shows no window yet would run on beside the new one.
    TerminateProcess(qv::UniqueHandle(OpenProcess(m_desktopId)).get());
    Sleep(kSettleMs);
    return true;
}

void CBootQVDlg::ReBoot()
{
    Debug("Hardware-ReBoot!\r\n");
    Debug("ReBoot: To set REBOOT param(%d) as %d...!\r\n", IOCTL_KBD_SHUTDOWN, KBD_POWER_REBOOT);
    const qv::Driver keypad(qv::kKeypadDriver);
    if (Succeeded(keypad.IsOpen(), "ReBoot: CreateFile() return FALSE!\r\n")
        && Succeeded(keypad.Send(IOCTL_KBD_SHUTDOWN, KBD_POWER_REBOOT), "ReBoot: set REBOOT param failed!\r\n"))
        Debug("ReBoot: set REBOOT param OK!\r\n");
}
