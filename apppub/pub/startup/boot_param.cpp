// Finds the system's folder and the storages, and lays out the folders below them.
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/startup/steps.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/storage/registry.h"

namespace qv::pub {
namespace {

// Works out where the system, the storages and the user's files lie, and keeps the result in
// g_Section.appDirs, indexed by APP_DIR. LoadBootParam opens the boot file beside the program or
// in the standard folder, settles the storage roots and SYS_DIR, and then joins the system's
// folders to SYS_DIR. LoadUserDirs does the like for the user's folders, from a section that
// LoadConfig passes in. The order matters: a base folder is set before anything is joined to it.
constexpr std::u16string_view kBootParamFile = u"BootParam_NT.ini";
constexpr std::u16string_view kStandardAppDir = u"\\HideNand\\Sys\\App\\";

struct StorageRoot {
    APP_DIR dir;
    std::string_view key;
    std::u16string_view profile;
    std::u16string_view standard;
};
constexpr StorageRoot kStorageRoots[] = {
    {NAND_FLASH_DIR, "NAND_FLASH_DIR", kFlashDiskProfileKey, u"\\NandFlash\\"},
    {SD_CARD_DIR, "SD_CARD_DIR", kMemoryCardProfileKey, u"\\Storage Card\\"},
    {USB_DISK_DIR, "USB_DISK_DIR", kUsbDiskProfileKey, u"\\USB Disk\\"},
};

constexpr std::pair<APP_DIR, std::u16string_view> kSystemDirs[] = {
    {SYS_AUDIO_DIR, u"Audio\\"},    {SYS_APP_DIR, u"App\\"},         {SYS_TOOLBOX_DIR, u"App\\ToolBox\\"},
    {SYS_GAME_DIR, u"App\\Game\\"}, {SYS_USERAPP_DIR, u"UserApp\\"}, {SYS_SET_DIR, u"Set\\"},
    {SYS_DEFSET_DIR, u"DefSet\\"},  {SYS_UI_DIR, u"UI\\"},           {SYS_LANGUAGE_DIR, u"Language\\"},
};

constexpr std::pair<APP_DIR, std::string_view> kUserDirKeys[] = {
    {MUSIC_DIR, "MUSIC_SUBDIR"},   {ADOREC_DIR, "ADOREC_SUBDIR"},     {VIDEO_DIR, "VIDEO_SUBDIR"},
    {VDOREC_DIR, "VDOREC_SUBDIR"}, {PIC_DIR, "PIC_SUBDIR"},           {CAPTURE_DIR, "CAPTURE_SUBDIR"},
    {EBOOK_DIR, "EBOOK_SUBDIR"},   {NOTEBOOK_DIR, "NOTEBOOK_SUBDIR"}, {FLASH_DIR, "FLASH_SUBDIR"},
    {GAME_DIR, "GAME_SUBDIR"},
};

/// Opens the file in a program folder, whose parent is the system's folder until the file names another.
bool OpenBootParam(std::u16string appDir, CQV_Ini& ini, std::u16string& path)
{
    // Set before the append below changes appDir, and even when the open fails; a second call with
    // another folder replaces it.
    g_Section.appDirs[SYS_DIR] = CQV_FileName::GetPrevDirFromDir(appDir);
    // Filled whether or not the file opens, so that the caller can name it in the log.
    path = appDir.append(kBootParamFile);
    return ini.Open(path);
}

// Compares with SYS_DIR as it stands at the moment, so OpenBootParam must have run first.
bool IsOnSystemVolume(std::u16string_view path)
{
    return CQV_FileManage::MatchPathRoot(path, g_Section.appDirs[SYS_DIR]);
}

bool LoadStorageRoot(const StorageRoot& storage, const IniSection& section)
{
    // The name and its two separators fill a folder's slot at most.
    constexpr std::size_t kLongestVolumeName = FixedDir::kCapacity - 2;

    // The registry comes before the file. A name found there gets its separators here, so "USB
    // Disk" becomes "\USB Disk\", while text from the file is used as written.
    std::u16string root = ReadRegistry(storage.profile, kProfileFolderValue).value_or(u"");
    if (!root.empty()) {
        root = Format(u"\\%s\\", root.substr(0, kLongestVolumeName));
    } else {
        root = section.Text(storage.key);
        Log("Get ini s_szPathList[%s]=%s !\r\n", storage.key, root);
        // Only the memory card must have a folder; a missing one makes LoadBootParam fail here,
        // before the standard path is considered.
        if (root.empty() && storage.dir == SD_CARD_DIR) {
            CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "---ASSERT---LoadBootParam: Invalid BootParam file!\r\n");
            return false;
        }
    }
    if (IsOnSystemVolume(root)) {
        Log("LoadBootParam: Invalid %s, will use default value!\r\n", storage.key);
        root = storage.standard;
    }
    g_Section.appDirs[storage.dir] = root;
    return true;
}

} // namespace

FixedDir JoinDir(std::u16string_view base, std::u16string_view subDir, std::string_view caller)
{
    if (base.size() + subDir.size() < FixedDir::kCapacity)
        return FixedDir(std::u16string(base).append(subDir));
    // A path that does not fit is not cut short: the caller gets the base folder alone.
    Log("---ASSERT---%s: Path is too long: %s%s!\r\n", caller, base, subDir);
    return FixedDir(base);
}

bool LoadBootParam()
{
    const std::u16string moduleDir = CQV_FileName::GetModuleDir();
    if (moduleDir.empty()) {
        Log("---ASSERT---LoadBootParam: ::GetModuleFileName() return 0!\r\n");
        return false;
    }
    CQV_Ini ini;
    if (std::u16string path; !OpenBootParam(moduleDir, ini, path)) {
        Log("LoadBootParam: Can't load %s!\r\n", path);
        if (!OpenBootParam(std::u16string(kStandardAppDir), ini, path)) {
            CQV_Pub::WPrintToLogFile(APP_ID_PUBLIC, u"---ASSERT---LoadBootParam: Also can't load %s!\r\n", path);
            return false;
        }
    }

    auto& dirs = g_Section.appDirs;
    const auto section = ini.Section("DIR");
    for (const StorageRoot& storage : kStorageRoots)
        if (!LoadStorageRoot(storage, section))
            return false;
    g_SDCardDir = dirs[SD_CARD_DIR];
    Log("Set s_szPathList[NAND_FLASH_DIR]=%s !\r\n", dirs[NAND_FLASH_DIR]);
    Log("SetSDCardPath  SD_CARD_DIR=%s   g_SDCardDir=%s !\r\n", dirs[SD_CARD_DIR], g_SDCardDir);
    dirs[NAND_VISIBLE_DIR] = section.Text("NAND_VISIBLE_DIR");

    // A SYS_DIR from the file counts only if it lies on the volume of the provisional one, which
    // the storage checks above also used. The joins below come afterwards, so they use the final
    // folder: "\HideNand\Sys\" gives "\HideNand\Sys\UI\" for the skins.
    if (const std::u16string sysDir = section.Text("SYS_DIR"); IsOnSystemVolume(sysDir))
        dirs[SYS_DIR] = sysDir;
    else if (!sysDir.empty())
        Log("LoadBootParam: Invalid SYS_DIR, will use default value!\r\n");
    for (const auto& [dir, subDir] : kSystemDirs)
        dirs[dir] = JoinDir(dirs[SYS_DIR], subDir, "CopyAppPath");
    return true;
}

void LoadUserDirs(const IniSection& section)
{
    auto& dirs = g_Section.appDirs;
    dirs[USER_DIR] = CQV_FileManage::ReplaceDirMacroDef(section.Text("USER_DIR"));
    // A subfolder with empty text ends up as USER_DIR itself. The camera entries further down are
    // stored without being joined.
    for (const auto& [dir, key] : kUserDirKeys)
        dirs[dir] = JoinDir(dirs[USER_DIR], section.Text(key), "CopyAppPath");
    dirs[MUSIC_DIR1] = CQV_FileManage::ReplaceDirMacroDef(section.Text("MUSIC_DIR1"));
    dirs[MUSIC_DIR2] = CQV_FileManage::ReplaceDirMacroDef(section.Text("MUSIC_DIR2"));
    dirs[CAMERA_DC_DIR] = section.Text("CAMERA_DC_SUBDIR");
    dirs[CAMERA_DV_DIR] = section.Text("CAMERA_DV_SUBDIR");
}

} // namespace qv::pub
