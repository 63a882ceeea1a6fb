// Everything that the drivers and the other programs ask of the desktop as the system's hub.
#pragma once

#include "desktop/events/cables.h"
#include "desktop/events/power_off.h"
#include "desktop/events/return_home.h"
#include "desktop/events/service_menu.h"
#include "desktop/events/top_bar_relay.h"
#include "desktop/events/tv_output.h"

namespace qv::desktop {

class Events {
public:
    explicit Events(CQV_DsktpDlg& desktop);

    bool MatchKeySequence(UINT key) { return m_serviceMenu.MatchKeySequence(key); }

private:
    void OnPopPubDlg(WPARAM param, LPARAM dialog);
    void OnFileSysChanged(WPARAM count, LPARAM saveNow);
    void OnFirstRun();
    void OnNeedUpgrade();

    CQV_DsktpDlg& m_desktop;
    Cables m_cables;
    TvOutput m_tvOutput;
    ReturnHome m_returnHome;
    PowerOff m_powerOff;
    ServiceMenu m_serviceMenu;
    TopBarRelay m_topBarRelay;
};

} // namespace qv::desktop
