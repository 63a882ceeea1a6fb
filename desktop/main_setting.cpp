#include "desktop/main_setting.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/upgrade.h"
#include "core/util/log.h"
#include "desktop/app_ids.h"
#include "desktop/texts.h"

#include <algorithm>
#include <span>

MAIN_APP_SETTING g_MainAppSetting;

namespace {

constexpr std::u16string_view kFileName = u"MainSet.ini";

std::string PageKey(int page)
{
    return qv::Format("APP_ID_LIST_%02d", page);
}

void ReadChoices(const qv::IniSection& section, MAIN_APP_SETTING& setting)
{
    section.Read("DSKTP_STYLE_ID", setting.DSKTP_STYLE_ID);
    if (setting.DSKTP_STYLE_ID >= g_MainUI.DSKTP_STYLE.ID_LIST[qv::kListCount])
        setting.DSKTP_STYLE_ID = 0;
    section.Read("DSKTP_TOOL_ID", setting.DSKTP_TOOL_ID);
    if (setting.DSKTP_TOOL_ID >= g_MainUI.DSKTP_EXP_TOOL.EXP_ID_LIST[qv::kListCount]
        && setting.DSKTP_TOOL_ID != setting.kNoTool)
        setting.DSKTP_TOOL_ID = 0;
    section.Read("USERAPP_DISP_MODE", setting.USERAPP_DISP_MODE);
}

void ReadPages(const qv::IniSection& section, MAIN_APP_SETTING& setting)
{
    section.Read("APP_PAGE_NUM", setting.APP_PAGE_NUM, Clamp{0, APP_CONFIG::kMaxPages});
    for (int page = 0; page < setting.APP_PAGE_NUM; ++page)
        section.ReadList(PageKey(page), setting.APP_ID_LIST[page]);
}

bool OnAnyPage(const MAIN_APP_SETTING& setting, WORD id)
{
    return std::ranges::any_of(
        std::span(setting.APP_ID_LIST).first(setting.APP_PAGE_NUM),
        [id](const APP_ID_LIST_DATA& page) { return std::ranges::count(qv::ListValues(page), id) > 0; });
}

/// The user's pages keep their order, but a program that an upgrade has added to the configured pages
/// is to be reachable too: it joins the end of the first page with room.
void AddNewPrograms(MAIN_APP_SETTING& setting)
{
    const std::size_t room = std::min<std::size_t>(g_MainUI.DSKTP.MAX_ITEM_PER_PAGE, APP_ID_LIST_DATA().size() - 1);
    for (const APP_ID_LIST_DATA& configured :
         std::span(g_AppConfig.APP_LIST.APP_ID_LIST).first(g_AppConfig.APP_LIST.APP_PAGE_NUM)) {
        for (const WORD id : qv::ListValues(configured)) {
            if (OnAnyPage(setting, id))
                continue;
            const auto pages = std::span(setting.APP_ID_LIST).first(setting.APP_PAGE_NUM);
            const auto page =
                std::ranges::find_if(pages, [&](const APP_ID_LIST_DATA& ids) { return ids[qv::kListCount] < room; });
            if (page == pages.end()) {
                qv::Log("Main_LoadAppSetting: no room for application %d!\r\n", id);
                continue;
            }
            ++(*page)[qv::kListCount];
            (*page)[(*page)[qv::kListCount]] = id;
        }
    }
}

} // namespace

void Main_SetDefaultAppSetting(MAIN_APP_SETTING& setting)
{
    setting.APP_PAGE_NUM = g_AppConfig.APP_LIST.APP_PAGE_NUM;
    setting.APP_ID_LIST = g_AppConfig.APP_LIST.APP_ID_LIST;
}

void Main_LoadAppSetting(MAIN_APP_SETTING& setting, bool fromDefaults)
{
    setting = {};
    CQV_Ini ini;
    if (qv::desktop::InTvSkin() || !CQV_Upgrade::OpenSettingIniFile(kFileName, ini, fromDefaults)) {
        Main_SetDefaultAppSetting(setting);
        return;
    }

    ReadChoices(ini.Section("APP_SETTING"), setting);
    if (g_MainUI.DSKTP.SUPPORT_CHG_MAINMENU)
        ReadPages(ini.Section("APP_LIST"), setting);
    else
        Main_SetDefaultAppSetting(setting);

    if (setting.APP_PAGE_NUM == 0 || setting.APP_ID_LIST[APP_CONFIG::kFirstPage][qv::kListCount] == 0) {
        qv::Log("Main_LoadAppSetting: no legal application ID, use default setting!\r\n");
        Main_SetDefaultAppSetting(setting);
        return;
    }
    if (g_MainUI.DSKTP.SUPPORT_CHG_MAINMENU)
        AddNewPrograms(setting);
}

bool Main_SaveAppSetting(const MAIN_APP_SETTING& setting)
{
    const std::u16string path = CQV_Pub::GetAppPath(SYS_SET_DIR, kFileName);
    CQV_Ini ini;
    if (!ini.Open(path) && !ini.Create(path)) {
        qv::Log("---ASSERT---Can't create %s!\r\n", path);
        return false;
    }

    ini.WriteNum("APP_SETTING", "DSKTP_STYLE_ID", setting.DSKTP_STYLE_ID);
    ini.WriteNum("APP_SETTING", "DSKTP_TOOL_ID", setting.DSKTP_TOOL_ID);
    ini.WriteNum("APP_SETTING", "USERAPP_DISP_MODE", setting.USERAPP_DISP_MODE);
    if (g_MainUI.DSKTP.SUPPORT_CHG_MAINMENU) {
        ini.WriteNum("APP_LIST", "APP_PAGE_NUM", setting.APP_PAGE_NUM);
        for (int page = 0; page < setting.APP_PAGE_NUM; ++page) {
            const APP_ID_LIST_DATA& ids = setting.APP_ID_LIST[page];
            ini.WriteNumArray("APP_LIST", PageKey(page), std::span(ids).first(qv::ListValues(ids).size() + 1));
        }
    }
    return ini.Save();
}

namespace qv::desktop {

bool SaveHomeSettings(const MAIN_APP_SETTING& setting, std::string_view notSaved)
{
    if (Main_SaveAppSetting(setting))
        return true;
    CQV_MsgBoxDlg::MessageBox(g_MainLangIni, "MESSAGE", notSaved, MSGBOX_ICON_ERROR);
    return false;
}

bool SaveNewOrder()
{
    return SaveHomeSettings(g_MainAppSetting, "ORDER_NOT_SAVED");
}

DSKTP_STYLE_KIND CurrentStyle()
{
    const auto kinds = ListValues(g_MainUI.DSKTP_STYLE.ID_LIST);
    const WORD style = g_MainAppSetting.DSKTP_STYLE_ID;
    const bool known = style < kinds.size() && kinds[style] < DSKTP_STYLE_KIND_NUM;
    return known ? static_cast<DSKTP_STYLE_KIND>(kinds[style]) : DSKTP_STYLE_ICON_GRID;
}

bool StyleShows(const MAIN_UI::PerStyle<BYTE>& support)
{
    return g_MainAppSetting.DSKTP_STYLE_ID < support.size() && support[g_MainAppSetting.DSKTP_STYLE_ID];
}

WORD CurrentWidget()
{
    const auto ids = ListValues(g_MainUI.DSKTP_EXP_TOOL.EXP_ID_LIST);
    const WORD tool = g_MainAppSetting.DSKTP_TOOL_ID;
    return tool < MAIN_APP_SETTING::kNoTool && tool < ids.size() && kWidgetIds.Has(ids[tool]) ? ids[tool] : 0;
}

DWORD WallpaperPeriod()
{
    const auto periods = ListValues(g_MainUI.SYSMNG.AUTO_CHG_BKGND_TIME_LIST);
    return g_PubSetting.AUTO_CHANGE_PIC_ID < periods.size() ? periods[g_PubSetting.AUTO_CHANGE_PIC_ID] : 0;
}

bool IsSwitchModel()
{
    return g_MainUI.DSKTP.MPIR_FLAG == 1;
}

bool InTvSkin()
{
    return g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] == TVOUT_BY_DISPLAY_MODE
           && CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD;
}

} // namespace qv::desktop
