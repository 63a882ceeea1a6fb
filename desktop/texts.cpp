#include "desktop/texts.h"

#include "apppub/pub/pub.h"
#include "apppub/pub/upgrade.h"
#include "desktop/app_ids.h"
#include "desktop/images.h"
#include "desktop/main_ui.h"

CQV_IniW g_MainLangIni;
CQV_IniW g_SysMngLangIni;

namespace qv::desktop {
namespace {

struct SettingsFunction {
    std::string_view key;
    UINT icon;
};

/// In the order of SYSMNG_MENU_ID.
constexpr SettingsFunction kSettingsFunctions[] = {
    {"DISPLAY", IDB_SETTINGS_DISPLAY},
    {"LANGUAGE", IDB_SETTINGS_LANGUAGE},
    {"SKIN", IDB_SETTINGS_SKIN},
    {"DIALOG", IDB_SETTINGS_DIALOG},
    {"CLOCK", IDB_SETTINGS_CLOCK},
    {"POWER", IDB_SETTINGS_POWER},
    {"TVOUT", IDB_SETTINGS_TVOUT},
    {"CAMERA", IDB_SETTINGS_CAMERA},
    {"SPEAKER", IDB_SETTINGS_SPEAKER},
    {"KEY_TONE", IDB_SETTINGS_KEY_TONE},
    {"AUTO_KEY_LOCK", IDB_SETTINGS_KEY_LOCK},
    {"SYSTEM_INFO", IDB_SETTINGS_SYSTEM_INFO},
    {"FACTORY_SET", IDB_SETTINGS_FACTORY_SET},
    {"SCRNCALIBRA", IDB_SETTINGS_DISPLAY},
    {"OTHERS", IDB_SETTINGS_OTHERS},
};

const SettingsFunction* FindSettingsFunction(UINT id)
{
    return id >= SYSMNG_MENU_DISPLAY && id < SYSMNG_MENU_ALL ? &kSettingsFunctions[id - SYSMNG_MENU_DISPLAY] : nullptr;
}

} // namespace

bool OpenMainTexts(UINT language)
{
    if (!CQV_Upgrade::OpenLangIniFile(language, u"MainLang.ini", g_MainLangIni))
        return false;
    for (int id = APP_ID_PROGRAM; id < APP_ID_NUM; ++id)
        g_InbuiltAppTitleList[id] = MainText("APP_NAME", g_InbuiltAppDataList[id].szName);
    if (const std::string_view caption = g_MainUI.DSKTP.TOOLBOX_CAPTION; !caption.empty())
        g_InbuiltAppTitleList[APP_ID_TOOLBX] = MainText("DESKTOP", caption);
    return true;
}

std::u16string ExpressText(std::string_view key)
{
    const std::u16string own = g_MainLangIni.Section(g_MainUI.DSKTP.TOOLLIST_INDEX).Optional().Text(key);
    return own.empty() ? MainText("DSKTP_EXPRESS", key) : own;
}

UINT GetSettingsIcon(UINT id)
{
    const SettingsFunction* function = FindSettingsFunction(id);
    return function ? function->icon : 0;
}

SettingsTexts::SettingsTexts() : m_outermost(!g_SysMngLangIni.IsValid())
{
    if (m_outermost)
        CQV_Upgrade::OpenLangIniFile(g_PubSetting.LANGUAGE_ID, u"SysMngLang.ini", g_SysMngLangIni);
}

SettingsTexts::~SettingsTexts()
{
    if (m_outermost)
        g_SysMngLangIni.Close();
}

} // namespace qv::desktop

std::u16string GetAppTitle(UINT id)
{
    using namespace qv::desktop;

    if (id < APP_ID_NUM)
        return std::u16string(g_InbuiltAppTitleList[id]);
    if (kExpressIds.Has(id))
        return ExpressText(std::to_string(id));
    const SettingsFunction* function = FindSettingsFunction(id);
    return function ? MainText("SYS_MANAGE", function->key) : std::u16string();
}
