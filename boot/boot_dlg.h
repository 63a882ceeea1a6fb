// The launcher's window. It takes no input, and exists so that programs can post their requests.
#pragma once

#include "boot/log.h"
#include "boot/places.h"
#include "boot/watchdog.h"
#include "platform/window/dialog.h"

class CBootQVDlg : public CDialog {
public:
    CBootQVDlg();

private:
    // The start (boot_dlg.cpp).
    bool OnInitDialog() override;
    void ApplyWaitingPackage();
    bool StartOrRestoreApp();
    bool StartApp();
    bool RunDesktop();
    /// For a package that the user has supplied: it is not found again afterwards.
    void ConsumePackage(const std::u16string& package);
    bool UpgradeApp(std::u16string_view package);

    // While the programs run (boot_dlg_requests.cpp).
    void OnTimer(UINT id) override;
    void OnWatchDogTimer();
    void OnFeedWatchdog();
    void OnSoftReboot(WPARAM closeRequests);
    void OnUpgradeSoftware(WPARAM source);
    void OnExit();
    /// False when a program cannot be ended; the device is then rebooting.
    bool EndPrograms(WPARAM closeRequests);
    bool TerminateAllApp(WPARAM closeRequests);
    static void ReBoot();

    static constexpr UINT kWatchdogTimer = 100;

    qv::boot::Places m_places;
    qv::boot::LogFile m_log;
    qv::boot::Watchdog m_watchdog;
    DWORD m_desktopId = 0;
    bool m_desktopAnswered = false;
    /// Since a program last answered: a restore that has not helped is not repeated.
    bool m_triedRestore = false;
};
