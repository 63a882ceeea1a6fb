// Finds the system's Config.ini, and reads its folders, languages and keys.
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/startup/steps.h"
#include "core/util/log.h"
#include "platform/storage/file_system.h"
#include "platform/text/case.h"

namespace qv::pub {
namespace {

// Loads Config.ini into the global configuration. LoadConfig finds the file, fills the user's
// folders, the number of skins and the language list, and gives up if one of these is unusable;
// LoadAppConfig and the key mapping follow. A bad key range does not make the load fail, it only
// leaves a default map. LoadBootParam must have run before, because the search uses SYS_DIR and
// SYS_UI_DIR.
constexpr UINT kMaxSystemSkins = 10;

/// The one in the system's folder, or else that of the first skin which is not for a TV.
std::optional<std::u16string> FindConfigFile()
{
    if (std::u16string path = CQV_Pub::GetAppPath(SYS_DIR, kConfigFile); CQV_FileManage::IsExist(path))
        return path;

    const std::u16string pattern = CQV_Pub::GetAppPath(SYS_UI_DIR, u"*.*");
    const auto entries = FindFiles(pattern);
    if (!qv::Succeeded(!entries.empty(), APP_ID_PUBLIC, "---ASSERT---LoadConfig: FindFirstFile %s failed!\r\n",
                       pattern))
        return std::nullopt;
    // Plain files among the entries drop out by themselves, since no Config.ini exists below them.
    // The order that FindFiles gives decides which skin is taken.
    for (const FileInfo& entry : entries) {
        const std::u16string skin = entry.name + u'\\';
        if (EqualsNoCase(skin, kHdmiSkinDir) || EqualsNoCase(skin, kCompositeSkinDir))
            continue;
        if (std::u16string path = CQV_Pub::GetAppPath(SYS_UI_DIR, skin).append(kConfigFile);
            CQV_FileManage::IsExist(path))
            return path;
    }
    CQV_Pub::WPrintToLogFile(APP_ID_PUBLIC, u"---ASSERT---LoadConfig: Config file %s can't be found!\r\n", kConfigFile);
    return std::nullopt;
}

/// 0 when it is missing or out of range.
UINT ReadCount(const IniSection& section, std::string_view key, UINT most)
{
    UINT count = 0;
    section.Read(key, count);
    // The limit itself is accepted. 0 serves as the failure value, so callers must stop on it
    // rather than use it as a count.
    if (count != 0 && count <= most)
        return count;
    CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "---ASSERT---LoadConfig: %s can't be 0 or > %d!\r\n", key, most);
    return 0;
}

/// "primary language, sub-language, code page". A missing key repeats the one read before it.
class LanguageParam {
public:
    void Read(const IniSection& section, std::string_view key) { section.Read(key, m_numbers); }
    // The sub-language sits above the ten primary bits, as in a Windows LANGID: "4, 2, 936" gives
    // 4 + 2 * 1024 = 2052, with code page 936.
    WORD Id() const { return static_cast<WORD>(m_numbers[0] + (m_numbers[1] << kPrimaryBits)); }
    WORD CodePage() const { return m_numbers[2]; }

private:
    static constexpr int kPrimaryBits = 10;
    std::array<WORD, 3> m_numbers{};
};

bool LoadLanguages(const CQV_Ini& ini)
{
    const auto names = ini.Section("LANG_NAME_LIST");
    const UINT count = ReadCount(names, "LANGUAGE_NUM", SharedSection::kMaxLanguages);
    if (count == 0)
        return false;

    const auto params = ini.Section("LANG_PARAM_LIST");
    params.Read("SET_UI_LANG_FLAG", g_Section.setUiLanguage);
    // One object serves the default and the listed languages, so a language without numbers of its
    // own takes those of the language before it, and the first one takes the default.
    LanguageParam param;
    param.Read(params, "DEF_LANG_PARAM");
    g_DefLangId = param.Id();
    g_DefCodePage = param.CodePage();

    for (UINT i = 0; i < count; ++i) {
        // Fresh for each turn, so a missing name or folder shows up as empty instead of repeating
        // the last one.
        Language language;
        names.Read(std::to_string(i), language.name);
        if (language.name.empty()) {
            Log("---ASSERT---LoadConfig: Lang[%d]'s name is empty, please note the sequence!\r\n", i);
            return false;
        }
        param.Read(params, language.name);
        language.id = param.Id();
        language.codePage = param.CodePage();
        ini.Section("LANG_SUBDIR_LIST").Read(language.name, language.subDir);
        if (language.subDir.empty()) {
            Log("---ASSERT---LoadConfig: Lang[%d]'s sub dir is empty, please note the sequence!\r\n", i);
            return false;
        }
        g_Section.languages[i] = language;
    }
    // Set only after every entry has passed, so a failed load does not announce languages that
    // were not read.
    g_Section.languageCount = count;
    return true;
}

std::optional<APP_KEY_MAP> ReadKeyMap(const IniSection& section)
{
    APP_KEY_MAP map;
    DWORD& first = map.TARGET_BOARD_FIRST_KEY_ID;
    DWORD& last = map.TARGET_BOARD_LAST_KEY_ID;
    section.Read("TARGET_BOARD_FIRST_KEY_ID", first);
    section.Read("TARGET_BOARD_LAST_KEY_ID", last);
    // The order is tested first, as the unsigned difference would wrap. A first key of 10 and a
    // last of 25 need 16 slots, so the difference 15 must stay below kCapacity.
    if (last < first || last - first >= APP_KEY_MAP::kCapacity) {
        CQV_Pub::PrintToLogFile(APP_ID_PUBLIC,
                                "---ASSERT---LoadConfig: Target board key number can't be 0 or > %d!\r\n",
                                APP_KEY_MAP::kCapacity);
        return std::nullopt;
    }
    // The file gives a board code for each APP_KEY number, and the table turns this round: with
    // first at 10, key 3 with code 12 goes into slot 2. Codes outside the range are skipped, and
    // if two keys name the same code the higher key number wins.
    for (UINT key = 0; key < APP_KEY_NONE; ++key)
        if (DWORD code = 0; section.Optional().Read(std::to_string(key), code) && code >= first && code <= last)
            map.keys[code - first] = static_cast<APP_KEY>(key);
    return map;
}

void ReadSpecialKeys(const IniSection& section, decltype(APP_CONFIG::KEY_MAPPING)& keys)
{
    const auto optional = section.Optional();
    optional.Read("POPMENU_KEY", keys.POPMENU_KEY);
    optional.Read("POPMENU_LONGKEY", keys.POPMENU_LONGKEY);
    optional.Read("PLAY_KEY", keys.PLAY_KEY);
    optional.Read("HOME_KEY", keys.HOME_KEY);
    optional.Read("TXTSEL_POP_KEY", keys.TXTSEL_POP_KEY);
    optional.Read("KEY_LOCK_KEY", keys.KEY_LOCK_KEY);
    optional.Read("KEY_UNLOCK_KEY", keys.KEY_UNLOCK_KEY);
    optional.Read("TVOUT_OFF_KEY", keys.TVOUT_OFF_KEY);
    optional.Read("ABRECITE_KEY", keys.ABRECITE_KEY);
    section.Read("CAP_SCRN_KEY", keys.CAP_SCRN_KEY);
    if (keys.POPMENU_LONGKEY != APP_KEY_NONE && keys.POPMENU_KEY == APP_KEY_NONE)
        Log("WARNING: PopMenuKey must be defined if PopMenuLongKey is defined!\r\n");
}

void ReadKeyTranslation(const IniSection& section, KEY_TRANS_PARAM& keys)
{
    section.Read("ROTATE_KEY_DEF", keys.ROTATE_KEY_DEF);
    section.Read("VOLUME_KEY_FLAG", keys.VOLUME_KEY_FLAG);
    section.Read("ZOOM_KEY_FLAG", keys.ZOOM_KEY_FLAG);
    section.Read("MENU_AS_OK_IF_NOUSE", keys.MENU_AS_OK_IF_NOUSE);
    section.Read("LSTCTL_EXCH_DIR", keys.LSTCTL_EXCH_DIR);
    section.Read("TXTDSP_EXCH_DIR", keys.TXTDSP_EXCH_DIR);
    section.Read("EDITNUM_EXCH_DIR", keys.EDITNUM_EXCH_DIR);
    section.Read("ICONLIST_EXCH_DIR", keys.ICONLIST_EXCH_DIR);
    section.Read("SETTING_EXCH_DIR", keys.SETTING_EXCH_DIR);
    section.Read("PRGBAR_REV_DIR", keys.PRGBAR_REV_DIR);
    section.Read("TXTSEL_REV_LR", keys.TXTSEL_REV_LR);
    section.Read("ICONLIST_REV_UD", keys.ICONLIST_REV_UD);
    section.Read("MAINMENU_REV_UD", keys.MAINMENU_REV_UD);
    section.Read("EDITNUM_REV_UD", keys.EDITNUM_REV_UD);
    section.Read("LSTCTL_NO_PAGE_KEY", keys.LSTCTL_NO_PAGE_KEY);
    section.Read("TVOUT_VOLUME_CHAPTER", keys.TVOUT_VOLUME_CHAPTER);
    // Derived, not read from the file: a negative id means that the board lacks the key, and
    // lacking one of the two is enough.
    keys.NO_LEFTRIGHT_KEY = CQV_Pub::GetBoardKeyID(APP_KEY_LEFT) < 0 || CQV_Pub::GetBoardKeyID(APP_KEY_RIGHT) < 0;
}

void LoadKeyMapping(const CQV_Ini& ini)
{
    const auto mapping = ini.Section("KEY_MAPPING");
    const auto map = ReadKeyMap(mapping);
    // Stored before ReadKeyTranslation asks for board keys. Without a valid range the default map
    // goes in, and the special keys and the translation keep the values they have.
    g_AppKeyMap = map.value_or(APP_KEY_MAP());
    if (map) {
        ReadSpecialKeys(mapping, g_AppConfig.KEY_MAPPING);
        ReadKeyTranslation(ini.Section("KEY_TRANS"), g_AppConfig.KEY_TRANS);
    }
}

} // namespace

bool LoadConfig()
{
    const auto path = FindConfigFile();
    if (!path)
        return false;
    g_Section.configPath = *path;
    CQV_Ini ini;
    if (!ini.Open(*path)) {
        CQV_Pub::WPrintToLogFile(APP_ID_PUBLIC, u"---ASSERT---LoadConfig: Can't open %s!\r\n", *path);
        return false;
    }

    LoadUserDirs(ini.Section("USER_DIR"));
    if (g_Section.appDirs[USER_DIR].empty())
        return false;
    g_AppSharedData.SYS_UI_NUM = static_cast<WORD>(ReadCount(ini.Section("UI_DIR"), "SYS_UI_NUM", kMaxSystemSkins));
    // A language count of 0 does not get past this point, which keeps languageCount - 1 below from
    // wrapping. A LANGUAGE_ID of 12 with 8 languages then becomes 7.
    if (g_AppSharedData.SYS_UI_NUM == 0 || !LoadLanguages(ini))
        return false;

    LoadAppConfig(ini);
    LoadKeyMapping(ini);
    // The factory settings too: a reset to them must not choose a language that is not there.
    for (PUB_SETTING* setting : {&g_PubSettingDef, &g_PubSetting})
        setting->LANGUAGE_ID = std::min(setting->LANGUAGE_ID, g_Section.languageCount - 1);
    return true;
}

} // namespace qv::pub
