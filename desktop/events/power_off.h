// Every power-off passes through here: it decides between standing by, asking and switching off, and
// saves the settings first. So do the desktop's own end and the launcher's restart.
#pragma once

#include "platform/types.h"

#include <string>

class CQV_DsktpDlg;

namespace qv::desktop {

class PowerOff {
public:
    explicit PowerOff(CQV_DsktpDlg& desktop);

    /// The lParam of the desktop's WM_PUB_CLOSE_WND that also ends the launcher.
    static constexpr LPARAM kWithLauncher = 1;

private:
    struct Unattended;

    void OnShutDown(WPARAM automatic, LPARAM inFront);
    void Decide(bool automatic);
    bool RecordingKeepsDeviceOn(bool unattended);
    void OnBatteryEmpty();
    void PowerOffUnattended(const Unattended& kind);
    void OnCloseWnd(WPARAM wParam, LPARAM lParam);

    CQV_DsktpDlg& m_desktop;
    bool m_asksAboutRecording = false;
    bool m_asksUnattended = false;
};

/// Two lines for the log and the service menu.
std::string MemoryLine();
std::string BatteryLine();

} // namespace qv::desktop
