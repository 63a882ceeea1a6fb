// Back to the factory settings. The user's files stay.
#include "apppub/pub/files/file_manage.h"
#include "desktop/main_setting.h"
#include "desktop/messages.h"
#include "desktop/settings/language.h"
#include "desktop/settings/sys_manage_dlg.h"
#include "desktop/sysmng/sys_mng_menu_dlg.h"

using namespace qv::desktop;

namespace {

/// False when the storage did not keep the desktop's settings and no change that the desktop is asked to
/// apply saves them again (and tells, when it cannot, with `apply` kApply).
bool ResetDesktop(WPARAM apply)
{
    MAIN_APP_SETTING factory;
    Main_LoadAppSetting(factory, true);
    MAIN_APP_SETTING& live = g_MainAppSetting;

    bool appliedAgain = false;
    const bool ownPages = g_MainUI.DSKTP.SUPPORT_CHG_MAINMENU;
    if (ownPages) {
        live.APP_PAGE_NUM = factory.APP_PAGE_NUM;
        live.APP_ID_LIST = factory.APP_ID_LIST;
    }
    if (ownPages || live.DSKTP_STYLE_ID != factory.DSKTP_STYLE_ID) {
        live.DSKTP_STYLE_ID = factory.DSKTP_STYLE_ID;
        appliedAgain = CQV_Pub::PostMessageToWindow(WM_DSKTP_CHANGE_STYLE, {}, apply);
    }
    if (live.DSKTP_TOOL_ID != factory.DSKTP_TOOL_ID)
        appliedAgain |= CQV_Pub::PostMessageToWindow(WM_DSKTP_CHANGE_TOOL, {}, apply, factory.DSKTP_TOOL_ID);
    live.USERAPP_DISP_MODE = factory.USERAPP_DISP_MODE;
    return Main_SaveAppSetting(live) || appliedAgain;
}

/// The programs' last files went with their settings.
void ForgetRecentItems()
{
    APP_SHARED_DATA& shared = g_AppSharedData;
    shared.VIDEO_EXITED = shared.AUDIO_PLAYER_FLAG = shared.PIC_BROWSER_FLAG = shared.EBOOK_FLAG = true;
    CQV_Pub::PostMessageToWindow(WM_PUB_APP_EXIT);
}

} // namespace

void CQV_SysMngMenuDlg::FactorySetting()
{
    CQV_Pub::PrintToLogFile(APP_ID_SYSMNG, "CQV_SysMngMenuDlg::FactorySetting...!\r\n");
    PUB_SETTING factory = g_PubSettingDef;
    factory.SCREEN_CLBR_SAVED = g_PubSetting.SCREEN_CLBR_SAVED;
    factory.SCREEN_CLBR_DATA = g_PubSetting.SCREEN_CLBR_DATA;
    factory.UI_ID = g_PubSetting.UI_ID;

    Main_ChangeLanguage(factory.LANGUAGE_ID, g_PubSetting.LANGUAGE_ID);
    ChangeLcdParams(g_PubSetting, factory);
    CQV_FileManage::DeletePath(CQV_Pub::GetAppPath(SYS_SET_DIR, u"*.*"), /*recursive=*/false, /*removeDir=*/false,
                               /*clearAttributes=*/true);
    const bool settingsSaved = CQV_SysManageDlg::ApplyPubSetting(factory);
    // Settings that the storage did not keep are told once for the whole reset: the public ones' box, once
    // shown, stands for the desktop's too.
    if (!ResetDesktop(settingsSaved ? kApply : kApplyTold) && settingsSaved)
        TellSettingsNotSaved();
    ForgetRecentItems();
}
