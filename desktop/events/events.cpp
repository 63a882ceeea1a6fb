#include "desktop/events/events.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/screen_clbr_dlg.h"
#include "core/state/gesture.h"
#include "core/util/log.h"
#include "desktop/app_ids.h"
#include "desktop/dsktp_dlg.h"
#include "desktop/home/main_menu.h"
#include "desktop/home/view.h"
#include "desktop/launch/launcher.h"
#include "desktop/messages.h"
#include "desktop/sysmng/upgrade_dlg.h"
#include "desktop/texts.h"
#include "desktop/timers/dialog_requests.h"
#include "platform/drivers/control_codes.h"

namespace qv::desktop {
namespace {

void OnGSensor(WPARAM event, LPARAM orientation)
{
    Log("CQV_DsktpDlg::OnGSensor: wParam: %d, lParam: %d!\r\n", event, orientation);
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_GSENSOR, event, orientation);
}

} // namespace

Events::Events(CQV_DsktpDlg& desktop)
    : m_desktop(desktop), m_cables(desktop), m_tvOutput(desktop), m_returnHome(desktop), m_powerOff(desktop),
      m_serviceMenu(desktop)
{
    desktop.On(WM_DEV_GSENSOR, &OnGSensor);
    desktop.On(WM_PUB_POP_PUB_DLG, this, &Events::OnPopPubDlg);
    desktop.On(WM_PUB_PUB_DLG_DONE, [&desktop](WPARAM dialog) { desktop.requests->Forget(dialog); });
    desktop.On(WM_PUB_DSKTP_TOPBAR,
               [this](WPARAM item, LPARAM value) { m_topBarRelay.Forward(item, value, m_desktop.state.desktopShown); });
    desktop.On(WM_PUB_FILESYS_CHANGED, this, &Events::OnFileSysChanged);
    desktop.On(WM_DSKTP_FIRST_RUN, this, &Events::OnFirstRun);
    desktop.On(WM_DSKTP_NEED_UPGRADE, this, &Events::OnNeedUpgrade);
}

void Events::OnPopPubDlg(WPARAM param, LPARAM dialog)
{
    m_desktop.mainMenu->UnfocusMainMenu();
    CQV_Pub::PopPubDlg(m_desktop.GetSafeHwnd(), param, dialog, true);
    CQV_Gesture::CleanKeyList();
}

void Events::OnFileSysChanged(WPARAM count, LPARAM saveNow)
{
    constexpr WPARAM kSaveAt = 50;
    WORD& changes = m_desktop.state.fatChangeCount;
    changes += std::clamp<WPARAM>(count, 1, kSaveAt);
    if (saveNow > 0 || changes >= kSaveAt)
        m_desktop.FlushFileChanges();
}

void Events::OnFirstRun()
{
    constexpr BYTE kFullWizard = 2;
    CQV_ScreenClbrDlg::ScreenCalibration(m_desktop.GetSafeHwnd());
    if (g_PubUI.COM.WIZARD_FLAG != kFullWizard)
        return;
    // The menu opens before the desktop has had its erase.
    m_desktop.view->Draw();
    m_desktop.launcher->OnRunApp(SYSMNG_MENU_LANGUAGE);
    m_desktop.launcher->OnRunApp(SYSMNG_MENU_CLOCK);
}

void Events::OnNeedUpgrade()
{
    m_desktop.state.upgradePending = false;
    if (CQV_MsgBoxDlg::MessageBox(g_MainLangIni, "MESSAGE", "SAVE_USER_DATA_FAILED",
                                  MSGBOX_YES_NO | MSGBOX_ICON_QUESTION)
        == IDYES) {
        CQV_Pub::PrintToLogFile(APP_ID_MAIN, "CQV_DsktpDlg::OnNeedUpgrade: To upgrade APP software...!\r\n");
        const SettingsTexts texts;
        CQV_UpgradeDlg(m_desktop.GetSafeHwnd()).DoModal();
        return;
    }
    Log("CQV_DsktpDlg::OnNeedUpgrade: User cancel upgrading APP software!\r\n");
    m_desktop.view->Draw();
    CQV_MsgBoxDlg::MessageBox(g_MainLangIni, "MESSAGE", "NEED_REUPGRADE", MSGBOX_ICON_ERROR);
}

} // namespace qv::desktop
