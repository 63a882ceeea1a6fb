#include "desktop/sysmng/entries.h"

#include "desktop/dsktp_dlg.h"
#include "desktop/home/view.h"
#include "desktop/main_ui.h"
#include "desktop/messages.h"
#include "desktop/settings/language.h"
#include "desktop/settings/sys_manage_dlg.h"
#include "desktop/settings/tv_output.h"
#include "desktop/sysmng/sys_mng_menu_dlg.h"

namespace qv::desktop {

bool RunSettings()
{
    const SettingsTexts texts;
    if (!texts)
        return false;
    if (g_MainUI.SYSMNG.USE_TAB)
        RunSysManageDlg(SYSMNG_MENU_ALL);
    else
        CQV_SysMngMenuDlg().DoModal();
    return true;
}

void RunSettingsFunction(CQV_DsktpDlg& desktop, UINT id)
{
    const SettingsTexts texts;
    const auto redraw = [&] { desktop.view->Draw(); };
    if (HasSettingsPage(id)) {
        RunSysManageDlg(id, desktop.GetSafeHwnd());
    } else if (id == SYSMNG_MENU_TVOUT) {
        SwitchOutputByMenu(desktop.GetSafeHwnd(), WM_DSKTP_SET_TVOUT_TYPE, redraw);
    } else if (id != SYSMNG_MENU_LANGUAGE) {
        Log("CQV_DsktpDlg::OnRunApp: Unknown SYSMNG MENU ID: %d!\r\n", id);
    } else if (SwitchLanguageByMenu(redraw)) {
        SaveSettings();
        desktop.view->OnChangeLanguage();
    }
}

} // namespace qv::desktop
