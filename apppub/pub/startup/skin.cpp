// Chooses the skin's folder, and reads what its own Config.ini decides.
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/startup/steps.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/text/case.h"

namespace qv::pub {
namespace {

using AppPages = decltype(APP_CONFIG::APP_LIST);

// Slots that lie inside the skin, each with its key in the UI_DIR section of the skin's own
// Config.ini. USER_UI_DIR, DEF_UI_DIR and CUR_UI_DIR are absent because LoadPubUiPath sets them
// first, and joins these below CUR_UI_DIR.
constexpr std::pair<UI_DIR, std::string_view> kSkinDirKeys[] = {
    {DSKTP_PIC_DIR, "DSKTP_PIC_SUBDIR"},
    {ALPHABMP_DIR, "ALPHABMP_SUBDIR"},
    {BMP_DIR, "BMP_SUBDIR"},
    {ICON_DIR, "ICON_SUBDIR"},
    {POWEROFF_DIR, "POWEROFF_SUBDIR"},
    {UI_VIDEO_DIR, "VIDEO_SUBDIR"},
    {RES_DIR, "RES_SUBDIR"},
    {GAME_RES_DIR, "GAME_RES_SUBDIR"},
    {TOOLBOX_RES_DIR, "TOOLBOX_RES_SUBDIR"},
};

// The output type is asked of the device at each call, so the answer can change between two loads.
// WantedSkinDir and ReadSkinConfig both rely on it and must agree within one load.
bool NeedsTvSkin()
{
    return g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] == TVOUT_BY_DISPLAY_MODE
           && CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD;
}

bool OpenConfig(CQV_Ini& ini)
{
    if (ini.Open(g_Section.configPath))
        return true;
    CQV_Pub::WPrintToLogFile(APP_ID_PUBLIC, u"---ASSERT---LoadPubUiPath: Can't open %s!\r\n", g_Section.configPath);
    return false;
}

// TV output overrides the id. Otherwise an id below GetSysUiNum() is looked up as a decimal key,
// so 3 reads the key "3". The folder may not exist; ChooseSkinDir checks that.
std::u16string WantedSkinDir(const IniSection& skins, UINT uiId)
{
    if (NeedsTvSkin()) {
        std::u16string dir =
            CQV_Pub::GetAppPath(SYS_UI_DIR, CQV_DeviceAPI::IsInHdmiMode() ? kHdmiSkinDir : kCompositeSkinDir);
        Log("TVOUT type: %d, UI dir: %s!\r\n", CQV_DeviceAPI::GetTvOutType(), dir);
        return dir;
    }
    if (uiId < CQV_Pub::GetSysUiNum())
        return CQV_Pub::GetAppPath(SYS_UI_DIR, skins.Text(std::to_string(uiId)));
    return CQV_Pub::GetUiDirByID(uiId);
}

std::u16string ChooseSkinDir(const IniSection& skins, UINT uiId)
{
    std::u16string dir = WantedSkinDir(skins, uiId);
    if (CQV_FileManage::IsExist(dir))
        return dir;

    Log("LoadPubUiPath: WARNING: UI[%d] path %s is not exist, get default UI path!\r\n", uiId, dir);
    // Falls back to the folder of the Config.ini in use. If configPath still names the previous
    // skin's file, that skin stays; if it names the system's file, the default skin is taken, so
    // DEF_UI_DIR must be filled before this call.
    dir = CQV_FileName::GetDirFromPath(g_Section.configPath);
    // The system's own Config.ini lies in no skin.
    if (EqualsNoCase(dir, CQV_Pub::GetAppDir(SYS_DIR)))
        dir = CQV_Pub::GetUiDir(DEF_UI_DIR);
    Log("LoadPubUiPath: Default UI path is: %s!\r\n", dir);
    return dir;
}

void ReadAppLists(const CQV_Ini& ini, AppPages& pages, APP_ID_LIST_DATA& toolBox)
{
    const auto section = ini.Section("APP_LIST");
    // The clamp keeps the loop below within the kMaxPages lists.
    section.Read("APP_PAGE_NUM", pages.APP_PAGE_NUM, Clamp{1, APP_CONFIG::kMaxPages});
    for (int page = 0; page < pages.APP_PAGE_NUM; ++page)
        section.ReadList(Format("APP_ID_LIST_%02d", page), pages.APP_ID_LIST[page]);
    ini.ReadNumList("APP_CONFIG", "TOOLBX_ID_LIST", toolBox);
}

/// The TV skins serve every model, so they list applications that this one may lack.
void KeepOnlyAppsOfDefaultSkin()
{
    CQV_Ini ini;
    if (!ini.Open(CQV_Pub::GetUiPath(DEF_UI_DIR, kConfigFile)))
        return;
    // A nonzero value in the default skin's file leaves the TV skin's lists whole.
    if (int keepAll = 0; ini.ReadNumNoWarning("APP_LIST", "DEFAULT_DEL_APP_UI", keepAll) && keepAll)
        return;

    AppPages pages;
    APP_ID_LIST_DATA toolBox{};
    ReadAppLists(ini, pages, toolBox);
    // An application is kept if the default skin has it on a page or in the toolbox, wherever the
    // TV skin puts it. Ids from APP_ID_NUM up are kept without a lookup.
    const auto isLacking = [&](WORD app) {
        const auto hasApp = [app](const APP_ID_LIST_DATA& list) { return ListHas(list, app); };
        return app < APP_ID_NUM && !hasApp(toolBox) && std::ranges::none_of(pages.APP_ID_LIST, hasApp);
    };
    for (APP_ID_LIST_DATA& page : g_AppConfig.APP_LIST.APP_ID_LIST)
        RemoveApps(page, isLacking);
    RemoveApps(g_AppConfig.TOOLBX_ID_LIST, isLacking);
}

void ReadSkinConfig(const CQV_Ini& ini, APP_CONFIG& config)
{
    ReadAppLists(ini, config.APP_LIST, config.TOOLBX_ID_LIST);
    if (NeedsTvSkin()) {
        // Must precede the KEY_MAPPING read below, which picks its key by SUPPORT_TOUCH: a TV skin
        // thus reads ENG_MODE_KEY_LIST.
        config.SUPPORT_TOUCH = config.SUPPORT_EDITOR = config.SUPPORT_HANDWRITING = 0;
        // Filters g_AppConfig in place, so the skin's own lists must have been read by now.
        KeepOnlyAppsOfDefaultSkin();
    }
    const auto section = ini.Section("APP_CONFIG");
    section.ReadList("GAME_ID_LIST", config.GAME_ID_LIST);
    section.ReadList("ALARM_SNOOZE_TIME_LIST", config.ALARM_SNOOZE_TIME_LIST);
    section.Read("SPECIAL_KEYLOCK_FLAG", config.SPECIAL_KEYLOCK_FLAG);
    section.Read("BRAND_NAME", config.BRAND_NAME, g_DefCodePage);
    ini.ReadSize("PICBRW", "MAX_DECODED_SIZE", config.PICBRW.MAX_DECODED_SIZE);
    ini.ReadNumList("KEY_MAPPING", config.SUPPORT_TOUCH ? "ENG_MODE_KEY_LIST_TCH" : "ENG_MODE_KEY_LIST",
                    config.KEY_MAPPING.ENG_MODE_KEY_LIST);
}

} // namespace

bool LoadPubUiPath(UINT uiId)
{
    Log("Loading public UI path from Config.ini: %d!\r\n", uiId);
    CQV_Ini ini;
    if (!OpenConfig(ini))
        return false;

    auto& dirs = g_Section.uiDirs;
    const auto section = ini.Section("UI_DIR");
    dirs[USER_UI_DIR] = section.Text("USER_UI_SUBDIR");
    dirs[DEF_UI_DIR] = CQV_Pub::GetAppPath(SYS_UI_DIR, section.Text("0"));
    dirs[CUR_UI_DIR] = ChooseSkinDir(section, uiId);
    // Records the id asked for, even where ChooseSkinDir fell back to another folder.
    g_Section.currentUiId = uiId;

    // Until here ini may be the system's file or another skin's. The subfolders and lists below
    // must come from the chosen skin, so configPath moves there and ini is reopened, unless it
    // already lies in that folder.
    if (!StartsWithNoCase(g_Section.configPath, dirs[CUR_UI_DIR])) {
        g_Section.configPath = CQV_Pub::GetUiPath(CUR_UI_DIR, kConfigFile);
        if (!OpenConfig(ini))
            return false;
    }
    for (const auto& [dir, key] : kSkinDirKeys)
        dirs[dir] = JoinDir(dirs[CUR_UI_DIR], ini.ReadText("UI_DIR", key), "CopyUiPath");
    ReadSkinConfig(ini, g_AppConfig);
    return true;
}

} // namespace qv::pub
