// From power-on to a running desktop.
#include "boot/boot_dlg.h"

#include "apppub/pub/messages.h"
#include "boot/boot_param.h"
#include "boot/installer.h"
#include "boot/progress_screen.h"
#include "platform/drivers/control_codes.h"
#include "platform/graphics/display.h"
#include "platform/kernel/process.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"

using namespace qv::boot;

namespace {

constexpr UINT kWatchdogPeriodMs = 1000;
/// So that even a small upgrade is seen to happen.
constexpr DWORD kUpgradePauseMs = 1000;

/// It stays for inspection, under a name that the next start does not look for.
void RenameFailedPackage(const std::u16string& package)
{
    MoveFile(package, package + u'0', /*replace*/ true);
}

} // namespace

bool CBootQVDlg::OnInitDialog()
{
    SetWindowText(qv::kLauncherTitle);
    // Disabled, the window stays below those of all programs.
    EnableWindow(false);
    m_places.LoadStorageProfiles();
    m_log.Continue(m_places.flashDisk + std::u16string(kLogName));

    ApplyWaitingPackage();
    if (!StartOrRestoreApp())
        return false;

    if (m_watchdog.Enable()) {
        SetTimer(kWatchdogTimer, kWatchdogPeriodMs);
        Debug("Enables soft-watchdog, count: %ds!\r\n", m_watchdog.Limit());
    } else {
        Debug("Disable soft-watchdog, count: %ds!\r\n", m_watchdog.Limit());
        PostMessage(WM_PUB_EXIT_BOOTQV);
    }
    return true;
}

void CBootQVDlg::ApplyWaitingPackage()
{
    for (const std::u16string& package : {m_places.FlashDiskPackage(), m_places.CardPackage()})
        if (qv::PathExists(package))
            return ConsumePackage(package);
}

bool CBootQVDlg::StartOrRestoreApp()
{
    return StartApp()
           || (Succeeded(UpgradeApp(qv::package::kBackupPackage), "---ASSERT---UpgradeApp failed!\r\n")
               && Succeeded(StartApp(), "---ASSERT---StartApp failed!\r\n"));
}

bool CBootQVDlg::StartApp()
{
    Debug("StartApp!\r\n");
    const auto param = BootParam::Parse(qv::ReadWholeText(kBootParamFile).value_or(""));
    if (!param) {
        Debug("---ASSERT---Can't load %s!\r\n", kBootParamFile);
        return false;
    }
    Debug("%s", TellFlashStore(DISK_NVTFLASH_THREAD, "DISK_NVTFLASH_THREAD"));

    m_places.SetSystem(param->SYS_DIR);
    m_watchdog.Configure(param->SOFT_WATCHDOG_MAX_COUNT);
    return RunDesktop();
}

bool CBootQVDlg::RunDesktop()
{
    const std::u16string program = m_places.DesktopProgram();
    m_desktopId = CreateProcess(program);
    m_desktopAnswered = false;
    Debug(m_desktopId != 0 ? "Run %s OK!\r\n" : "---ASSERT---Execute %s filed!\r\n", program);
    return m_desktopId != 0;
}

void CBootQVDlg::ConsumePackage(const std::u16string& package)
{
    if (!UpgradeApp(package))
        return RenameFailedPackage(package);
    Debug("Delete %s!\r\n", package);
    SetFileAttributes(package, FILE_ATTRIBUTE_NORMAL);
    DeleteFile(package);
}

bool CBootQVDlg::UpgradeApp(std::u16string_view package)
{
    m_log.PrintToLogFile("Begin to upgrade app from %s!\r\n", package);
    m_watchdog.Disable();
    // Only an enabled window can be raised.
    EnableWindow(true);
    SetWindowPos(RECT::Of(qv::ScreenSize()));
    ShowWindow(SW_SHOW);
    EnableWindow(false);

    ProgressScreen screen(m_hWnd);
    if (!screen.IsShown())
        m_log.PrintToLogFile("CBootQVDlg::UpgradeApp: CreateThread return NULL!\r\n");
    Sleep(kUpgradePauseMs);

    const DEC_ERROR_CODE result = Installer(m_places, m_log).Install(package);
    if (result == DEC_OK) {
        m_watchdog.Enable();
        m_log.PrintToLogFile("Upgrade app succeed!\r\n");
    } else {
        m_log.PrintToLogFile("Upgrade app failed(EC: %d), try again(%d)...!\r\n", result, 2);
        Sleep(kUpgradePauseMs);
    }
    screen.Finish(result);
    return result == DEC_OK;
}
