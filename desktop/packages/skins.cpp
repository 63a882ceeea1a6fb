/*
 * Keeps the user's skins in numbered slots, one folder each, and imports, names, checks and
 * deletes them. The folders themselves are the record: whether a slot is taken is asked of the
 * disk each time. An import checks the package, unpacks it into the lowest free slot and then
 * rebuilds Config.ini, whose USER_UI_FLAG marks the skin as complete. That flag is the package's
 * check code, which also reveals a second import of the same package. Slots count from 0, and a UI
 * id is the slot plus the number of built-in skins.
 */
#include "desktop/packages/skins.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/upgrade.h"
#include "core/util/log.h"
#include "core/util/string_util.h"
#include "desktop/packages/busy.h"
#include "desktop/packages/package_target.h"
#include "desktop/texts.h"
#include "platform/storage/file.h"

using namespace qv::desktop;

namespace {

constexpr std::string_view kLogTag = "SYSMNG";
constexpr std::string_view kSubdirKeys[] = {"DSKTP_PIC_SUBDIR", "ALPHABMP_SUBDIR", "BMP_SUBDIR",
                                            "ICON_SUBDIR",      "POWEROFF_SUBDIR", "VIDEO_SUBDIR",
                                            "RES_SUBDIR",       "GAME_RES_SUBDIR", "TOOLBOX_RES_SUBDIR"};

std::u16string SlotDir(UINT slot)
{
    return CQV_Pub::GetUiDirByID(CQV_Pub::GetSysUiNum() + slot);
}

std::u16string ConfigPath(std::u16string_view dir)
{
    return std::u16string(dir) + u"Config.ini";
}

// Ascending, and judged by the folder alone: a folder with a broken configuration still counts as
// taken.
std::vector<UINT> Slots(bool taken)
{
    std::vector<UINT> slots;
    for (UINT slot = 0; slot < g_AppConfig.MAX_USER_SKIN_NUM; ++slot) {
        if (CQV_FileManage::IsExist(SlotDir(slot)) == taken)
            slots.push_back(slot);
    }
    return slots;
}

/// Of the package that a user skin came from.
std::optional<DWORD> CheckCodeOf(std::u16string_view dir)
{
    CQV_Ini ini;
    // No value means that the file did not open, which callers must tell from a code of 0.
    if (!ini.Open(ConfigPath(dir)))
        return std::nullopt;
    DWORD code = 0;
    ini.ReadNum("UI_DIR", "USER_UI_FLAG", code);
    return code;
}

bool OpenForImport(CQV_Ini& ini, std::u16string_view dir)
{
    if (!ini.Open(ConfigPath(dir)))
        qv::LogTagged(kLogTag, "ImportNewSkin: Can't open %s!\r\n", {ConfigPath(dir)});
    return ini.IsValid();
}

/// Without the optional programs that this device lacks.
void CopyAppList(const CQV_Ini& from, CQV_Ini& to, std::string_view section, std::string_view key)
{
    APP_ID_LIST_DATA list{};
    // With no list of its own, the skin keeps the one that `to` already holds from the default
    // skin.
    if (from.ReadNumList(section, key, list) == 0)
        return;
    // Element 0 is reserved for the count, which is filled in at the end. Of three ids with one
    // not installed, the array becomes 2 and the two that remain.
    std::vector<WORD> kept{0};
    for (const WORD id : qv::ListValues(list)) {
        // The range test must come first, as it guards the table lookups; ids beyond the table are
        // kept without a check.
        if (id >= APP_ID_NUM || g_InbuiltAppDataList[id].OptClass == APP_ALWAYS_PRESENT
            || CQV_Pub::AppIsInstalled(static_cast<APP_ID>(id)))
            kept.push_back(id);
    }
    kept[0] = static_cast<WORD>(kept.size() - 1);
    to.WriteNumArray(section, key, kept);
}

/// A skin decides its folders, names and lists; all else comes from the default skin.
IMPORT_SKIN_RESULT RebuildConfig(const std::u16string& dir, DWORD checkCode)
{
    CQV_Ini own, config;
    // A file that exists but does not open points to the storage, a file that is absent to the
    // package.
    if (!OpenForImport(own, dir))
        return CQV_FileManage::IsExist(ConfigPath(dir)) ? SKIN_CONFIG_UNREADABLE : SKIN_CONFIG_INVALID;
    // `config` starts as the default skin's configuration and is saved into the new skin's folder
    // at the end, replacing the package's own file. Until then the changes are made only in
    // memory.
    if (!OpenForImport(config, CQV_Pub::GetUiDir(DEF_UI_DIR)))
        return SKIN_INBUILT_CONFIG_MISSING;
    // Without these the desktop could not start once the skin was chosen.
    for (const WCHAR* layout : {u"CoreUI.ini", u"PublicUI.ini", u"MainUI.ini"}) {
        if (!CQV_FileManage::IsExist(dir + layout))
            return SKIN_CONFIG_INVALID;
    }

    const auto copy = [&](std::string_view section, std::string_view key, bool evenIfMissing = false) {
        // A key that the skin lacks keeps the default skin's value, unless `evenIfMissing` asks
        // for it to be overwritten with what was read, which is then nothing.
        if (std::string value; own.Section(section).Optional().Read(key, value) || evenIfMissing)
            config.WriteText(section, key, value);
    };
    config.WriteNum("UI_DIR", "USER_UI_FLAG", checkCode);
    for (const std::string_view key : kSubdirKeys) {
        copy("UI_DIR", key);
        // Read back from the merged configuration, so an inherited folder is checked as well as
        // the skin's own. The paths come from a package and must not lead out of the skin's
        // folder.
        if (!qv::package::StaysInside(config.ReadText("UI_DIR", key)))
            return SKIN_CONFIG_INVALID;
    }
    // Names are written even when missing, or the new skin would show the default skin's name.
    // GetSkinName then finds them empty and falls back to a numbered name.
    for (UINT language = 0; language < CQV_Pub::GetLangNum(); ++language)
        copy("SKIN_NAME_LIST", CQV_Pub::GetLangName(language), true);
    copy("SKIN_NAME_LIST", "LANG_DEFAULT", true);

    copy("APP_LIST", "APP_PAGE_NUM");
    int pages = 1;
    // The page count may come from the package, so it is clamped before it drives the loop.
    config.Section("APP_LIST").Read("APP_PAGE_NUM", pages, Clamp{1, APP_CONFIG::kMaxPages});
    for (int page = 0; page < pages; ++page)
        CopyAppList(own, config, "APP_LIST", qv::Format("APP_ID_LIST_%02d", page));
    CopyAppList(own, config, "APP_CONFIG", "TOOLBX_ID_LIST");
    for (const std::string_view key : {"GAME_ID_LIST", "ALARM_SNOOZE_TIME_LIST", "BRAND_NAME"})
        copy("APP_CONFIG", key);
    return config.Save(ConfigPath(dir)) ? SKIN_IMPORT_OK : SKIN_SAVE_FAILED;
}

IMPORT_SKIN_RESULT CheckSkinPackage(std::u16string_view package, DEC_ERROR_CODE& decoded, DWORD& checkCode)
{
    constexpr int kMakerAndProduct = 2;

    std::u16string dataVersion;
    bool unreadable = false;
    // This first pass gets no target folder: it yields the data version and the check code, on
    // which the package can be refused before a slot is touched.
    decoded = CQV_Upgrade::DecoderPacketToDir(package, {}, &dataVersion, &checkCode, &unreadable);
    if (decoded != DEC_OK)
        return unreadable ? SKIN_PACKAGE_UNREADABLE : SKIN_DECODE_FAILED;
    // Maker and product must be there; a version is compared only when the package states one.
    if (const Mismatch m = MatchDataVersion(dataVersion, kMakerAndProduct, kLogTag, "ImportNewSkin");
        m != Mismatch::None)
        return m == Mismatch::Maker     ? SKIN_OTHER_MAKER
               : m == Mismatch::Product ? SKIN_OTHER_PRODUCT
                                        : SKIN_OTHER_VERSION;
    // A folder whose configuration does not open yields no value, which equals no check code, so
    // it cannot pass for a duplicate.
    if (std::ranges::none_of(Slots(true), [&](UINT slot) { return CheckCodeOf(SlotDir(slot)) == checkCode; }))
        return SKIN_IMPORT_OK;
    qv::LogTagged(kLogTag, "ImportNewSkin: Find same CheckCode!\r\n", {});
    return SKIN_IS_EXISTED;
}

/// The results that the storage gives, by a read of the package or of the device's own skin, or a write of the new
/// one, failing.
bool StorageFailed(IMPORT_SKIN_RESULT result, DEC_ERROR_CODE decoded)
{
    // The decoder's code counts only beside SKIN_DECODE_FAILED. A full disk is left out because it
    // has a text of its own.
    switch (result) {
    case SKIN_PACKAGE_UNREADABLE:
    case SKIN_FREE_SPACE_UNKNOWN:
    case SKIN_INBUILT_CONFIG_MISSING:
    case SKIN_SAVE_FAILED:
    case SKIN_CONFIG_UNREADABLE:
        return true;
    case SKIN_DECODE_FAILED:
        switch (decoded) {
        case DEC_OPEN_FAILED:
        case DEC_CREATE_FAILED:
        case DEC_WRITE_FAILED:
        case DEC_COMPARE_OPEN_FAILED:
        case DEC_COMPARE_READ_FAILED:
        case DEC_COMPARE_DATA_ERROR:
        case DEC_COMPARE_SIZE_ERROR:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

} // namespace

std::u16string ImportSkinResultText(IMPORT_SKIN_RESULT result, DEC_ERROR_CODE decoded, bool detailed,
                                    std::u16string_view package)
{
    // A package that went away while it was read looks damaged or unreadable: the user is told what happened.
    if (result != SKIN_IMPORT_OK && !package.empty() && !CQV_FileManage::IsExist(package))
        return g_pPubLangIni->ReadText("MESSAGE", "EXT_STORAGE_DETACH");
    const SettingsTexts texts;
    const auto text = [](std::string_view key) { return g_SysMngLangIni.ReadText("MESSAGE", key); };
    // Comes before the switch, so that these results get the storage text and not a number. What
    // is left for the default case is 8, 10 and 11.
    if (StorageFailed(result, decoded))
        return text("SKIN_STORAGE_FAILED");
    switch (result) {
    case SKIN_IMPORT_OK:
        return detailed ? qv::Format(text("SKIN_IMPORT_OK_DETAIL"), GetAppTitle(APP_ID_SYSMNG),
                                     MainText("SYS_MANAGE", "SKIN"))
                        : text("SKIN_IMPORT_OK");
    case SKIN_DISK_FULL:
        return g_pPubLangIni->ReadText("MESSAGE", "SYS_DISK_FULL");
    case SKIN_OTHER_MAKER:
    case SKIN_OTHER_PRODUCT:
    case SKIN_OTHER_VERSION:
        return qv::Format(text("SKIN_NOT_MATCHED"), result);
    case SKIN_IS_EXISTED:
        return text("SKIN_IS_EXISTED");
    case SKIN_DECODE_FAILED:
        // Here the number is the decoder's own code, since 7 alone would not tell what went wrong.
        return qv::Format(text("SKIN_DECODE_FAILED"), decoded);
    default:
        return qv::Format(text("SKIN_IMPORT_FAILED"), result);
    }
}

std::u16string GetSkinName(UINT uiId)
{
    std::u16string name;
    if (CQV_Ini ini; ini.Open(ConfigPath(CQV_Pub::GetUiDirByID(uiId)))) {
        const UINT language = g_PubSetting.LANGUAGE_ID;
        const auto names = ini.Section("SKIN_NAME_LIST").Optional();
        // The name in the current language is read with that language's code page, and
        // LANG_DEFAULT is the second choice.
        name = names.Text(CQV_Pub::GetLangName(language), CQV_Pub::GetLangCodePage(language));
        if (name.empty())
            name = names.Text("LANG_DEFAULT", g_DefCodePage);
    }
    // A name that is empty once trimmed falls through to a made-up one.
    if (CQV_String::RTrim(name) != 0)
        return name;

    const UINT inbuilt = CQV_Pub::GetSysUiNum();
    // User skins are numbered from 1: with 2 built-in skins, UI id 3 is slot 1 and gets the number
    // 2. A single built-in skin gets no number.
    if (uiId >= inbuilt)
        return qv::Format(u"%s%d", MainText("SKIN_NAME", "USER_SKIN"), uiId - inbuilt + 1);
    name = MainText("SKIN_NAME", "INBUILT_SKIN");
    return inbuilt <= 1 ? name : qv::Format(u"%s%d", name, uiId + 1);
}

bool UserSkinIsValid(std::u16string_view dir)
{
    const auto code = CheckCodeOf(dir);
    if (!code)
        qv::LogTagged(kLogTag, "CQV_SkinListDlg::UserSkinIsValid: Can't open %s!\r\n", {ConfigPath(dir)});
    else if (*code == 0)
        qv::LogTagged(kLogTag, "CQV_SkinListDlg::UserSkinIsValid: Invalid USER_UI_FLAG(%d) of %s!\r\n",
                      {*code, ConfigPath(dir)});
    // A missing file and a flag of 0 both count as invalid; they differ only in the log.
    return code.value_or(0) != 0;
}

UINT CountUserSkins()
{
    // Counts folders, so it can exceed the number of user skins that ListSkins offers.
    return static_cast<UINT>(Slots(true).size());
}

bool DeleteUserSkin(UINT slot)
{
    // Takes a slot, not a UI id, and does not look whether the skin is in use; the callers in
    // these files check that first.
    const std::u16string dir = SlotDir(slot);
    qv::LogTagged(kLogTag, "CQV_SkinListDlg::DeleteUserSkin: %s!\r\n", {dir});
    return WhileBusy(GetForegroundWindow(),
                     [&] {
                         return CQV_FileManage::DeletePath(dir, /*recursive=*/true, /*removeDir=*/true,
                                                           /*clearAttributes=*/true);
                     })
           == FILMNG_NO_ERROR;
}

IMPORT_SKIN_RESULT ImportNewSkin(std::u16string_view package, DEC_ERROR_CODE& decoded)
{
    // Set at once, so that a refusal before the decoder has run does not leave the caller with an
    // old code.
    decoded = DEC_INCOMPLETE;
    if (package.empty())
        return SKIN_NO_PACKAGE;
    qv::LogTagged(kLogTag, "ImportNewSkin: %s!\r\n", {package});

    std::uint64_t free = 0, size = 0;
    if (!CQV_FileManage::GetDiskFreeSpace(CQV_Pub::GetAppDir(SYS_DIR), nullptr, &free))
        return SKIN_FREE_SPACE_UNKNOWN;
    if (const qv::File file(package); file)
        size = file.Size();
    if (free < size + g_AppConfig.HIDENAND_MIN_FREE_MB)
        return SKIN_DISK_FULL;

    CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_STOP);
    DWORD checkCode = 0;
    // Works because SKIN_IMPORT_OK is 0: any other result is true and ends the import.
    if (const IMPORT_SKIN_RESULT refusal = CheckSkinPackage(package, decoded, checkCode))
        return refusal;
    const std::vector<UINT> slots = Slots(false);
    if (slots.empty())
        return SKIN_NO_FREE_SLOT;

    // The lowest free slot: with 0 and 2 taken, the skin goes into 1.
    const std::u16string dir = SlotDir(slots.front());
    bool unreadable = false;
    decoded = CQV_Upgrade::DecoderPacketToDir(package, dir, nullptr, nullptr, &unreadable);
    const IMPORT_SKIN_RESULT result = decoded == DEC_OK ? RebuildConfig(dir, checkCode)
                                      : unreadable      ? SKIN_PACKAGE_UNREADABLE
                                                        : SKIN_DECODE_FAILED;
    // A folder left behind would keep its slot taken, so it is removed whether the unpacking or
    // the rebuilding failed.
    if (result != SKIN_IMPORT_OK)
        CQV_FileManage::DeletePath(dir, /*recursive=*/true, /*removeDir=*/true, /*clearAttributes=*/true);
    return result;
}

void ShowImportSkinResult(IMPORT_SKIN_RESULT result, DEC_ERROR_CODE decoded, bool detailed, std::u16string_view package)
{
    CQV_MsgBoxDlg::MessageBox(ImportSkinResultText(result, decoded, detailed, package));
}

namespace qv::desktop {

std::vector<UINT> ListSkins()
{
    std::vector<UINT> ids;
    for (UINT id = 0; id < CQV_Pub::GetSysUiNum(); ++id)
        ids.push_back(id);
    // Invalid slots are skipped, so a row is not a UI id: with 2 built-in skins and only slot 1
    // valid, the ids are 0, 1 and 3.
    for (const UINT slot : Slots(true)) {
        if (UserSkinIsValid(SlotDir(slot)))
            ids.push_back(CQV_Pub::GetSysUiNum() + slot);
    }
    return ids;
}

void DeleteInvalidSkins()
{
    for (const UINT slot : Slots(true)) {
        // The skin in use is spared even when it is invalid, since the desktop may still be
        // reading from its folder.
        if (CQV_Pub::GetSysUiNum() + slot != g_PubSetting.UI_ID && !UserSkinIsValid(SlotDir(slot)))
            DeleteUserSkin(slot);
    }
}

} // namespace qv::desktop
