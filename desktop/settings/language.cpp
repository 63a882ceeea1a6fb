#include "desktop/settings/language.h"

#include "apppub/dialogs/menu_dlg.h"
#include "apppub/pub/upgrade.h"
#include "desktop/settings/captions.h"
#include "desktop/settings/sys_manage_dlg.h"
#include "platform/kernel/locale.h"

using namespace qv::desktop;

namespace {

bool Load(UINT language)
{
    CQV_SysManageDlg::SetLanguageID(language);
    return OpenMainTexts(language) && CQV_Upgrade::OpenLangIniFile(language, u"SysMngLang.ini", g_SysMngLangIni)
           && CQV_Pub::LoadPubLangIni(language);
}

/// A name that the current language's texts lack is read in the language's own, in its locale.
std::u16string MenuCaption(UINT language)
{
    std::u16string caption = LanguageCaption(language);
    if (SettingsSucceeded(!caption.empty(), "Read lang %s(CodePage:%d) name failed, SetLanguageID...!\r\n",
                          CQV_Pub::GetLangName(language), CQV_Pub::GetLangCodePage(language)))
        return caption;
    CQV_SysManageDlg::SetLanguageID(language);
    if (CQV_IniW own; CQV_Upgrade::OpenLangIniFile(language, u"PublicLang.ini", own))
        caption = own.ReadText("LANGUAGE_NAME", CQV_Pub::GetLangName(language));
    CQV_SysManageDlg::SetLanguageID(g_PubSetting.LANGUAGE_ID);
    return caption.empty() ? CQV_Pub::GetLangNameW(language) : caption;
}

} // namespace

bool SetLanguageByID(WORD languageId)
{
    const auto set = [&](std::string_view name, auto setter) {
        return SettingsSucceeded(setter(languageId), "SetLanguageByID: %s(0x%x) failed!\r\n", name, languageId);
    };
    if (!set("SetUserDefaultLCID", SetUserDefaultLCID) || !set("SetSystemDefaultLCID", SetSystemDefaultLCID)
        || !set("SetUserDefaultUILanguage", SetUserDefaultUILanguage))
        return false;
    PostMessage(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
    SettingsLog("SetLanguageByID: Set lang ID as 0x%x OK!\r\n", languageId);
    return true;
}

void CQV_SysManageDlg::SetLanguageID(UINT language)
{
    bool allowed = false;
    CQV_Pub::GetLangNum(&allowed);
    const WORD id = CQV_Pub::GetLangID(language);
    if (id == 0 || !allowed)
        SettingsLog("CQV_SysManageDlg::SetLanguageID: LangID is 0 or  SET_UI_LANG_FLAG is 0!\r\n");
    else if (!SetLanguageByID(id))
        SetLanguageByID(CQV_Pub::GetLangID(CQV_Pub::kDefaultLanguage));
}

bool Main_ChangeLanguage(UINT newLanguage, UINT oldLanguage)
{
    if (newLanguage == oldLanguage || Load(newLanguage))
        return true;
    Load(oldLanguage);
    return false;
}

int SelectLanguageMenu()
{
    Captions captions;
    for (UINT language = 0; language < CQV_Pub::GetLangNum(); ++language)
        captions.push_back(MenuCaption(language));
    return CQV_MenuDlg::Menu(GetAppTitle(SYSMNG_MENU_LANGUAGE), captions, static_cast<int>(g_PubSetting.LANGUAGE_ID));
}

namespace qv::desktop {

std::u16string LanguageCaption(UINT language)
{
    return SharedText("LANGUAGE_NAME", CQV_Pub::GetLangName(language));
}

bool SwitchLanguageByMenu(const std::function<void()>& redraw)
{
    const int chosen = SelectLanguageMenu();
    if (chosen < 0 || static_cast<DWORD>(chosen) == g_PubSetting.LANGUAGE_ID)
        return false;
    if (CQV_Pub::GetCurBkgndPlay() != BKGND_PLAYER_NONE) {
        redraw();
        if (!AskToStopBackgroundPlay("LANG_SWITCH_ASK_BK"))
            return false;
    }
    if (!Main_ChangeLanguage(chosen, g_PubSetting.LANGUAGE_ID))
        return false;
    g_PubSetting.LANGUAGE_ID = chosen;
    return true;
}

} // namespace qv::desktop
