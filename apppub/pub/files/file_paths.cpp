// Where a path lies, and which folders programs may show.
#include "apppub/pub/files/file_manage.h"

#include "apppub/pub/files/storage_counts.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "core/state/debug_mode.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/storage/file_system.h"
#include "platform/text/case.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::u16string_view kSeparators = u"\\/";
constexpr std::u16string_view kRoot = u"\\";

/// Element FILMNG_FLAG_LAST_DIR_POLICY: what becomes of the folder that a program remembers.
enum LastDirPolicy { kFollowRequests, kAlwaysDefault, kIgnoreRequests, kAlwaysStorageList };

std::u16string_view WithoutTrailingSeparator(std::u16string_view path)
{
    return path.substr(0, path.find_last_not_of(kSeparators) + 1);
}

std::u16string_view FirstComponent(std::u16string_view path)
{
    path.remove_prefix(std::min(path.find_first_not_of(kSeparators), path.size()));
    return path.substr(0, path.find_first_of(kSeparators));
}

/// By prefix, so that a second disk with a digit after the name counts too.
bool LiesOn(std::u16string_view path, std::u16string_view root)
{
    root = WithoutTrailingSeparator(root);
    return !root.empty() && qv::StartsWithNoCase(path, root);
}

/// The remembered folder, unless its storage is gone or a list of one storage would be shown.
std::u16string Reachable(const std::u16string& dir)
{
    const bool card = CQV_DeviceAPI::GetExtStorageState(EXT_STORAGE_SD_CARD) != EXT_STORAGE_DETACHED;
    const bool usbDisk = CQV_DeviceAPI::GetExtStorageState(EXT_STORAGE_USB_DISK) == EXT_STORAGE_MOUNTED;
    const bool useFlash = (CQV_FileManage::IsSdCardPath(dir) && !(card && CQV_FileManage::GetSdCardDiskNum()))
                          || (CQV_FileManage::IsUsbDiskPath(dir) && !(usbDisk && CQV_FileManage::GetUsbMasterDiskNum()))
                          || (CQV_FileManage::IsRootDir(dir) && !card && !usbDisk);
    return useFlash ? CQV_Pub::GetAppDir(NAND_FLASH_DIR) : dir;
}

} // namespace

bool CQV_FileManage::IsExist(std::u16string_view path)
{
    return !path.empty() && qv::PathExists(path);
}

bool CQV_FileManage::IsRootDir(std::u16string_view path)
{
    return path.empty() || path == kRoot || path == u"/";
}

bool CQV_FileManage::IsNandFlashPath(std::u16string_view path)
{
    return LiesOn(path, CQV_Pub::GetAppDir(NAND_FLASH_DIR));
}

bool CQV_FileManage::IsSdCardPath(std::u16string_view path)
{
    return LiesOn(path, CQV_Pub::GetAppDir(SD_CARD_DIR));
}

bool CQV_FileManage::IsUsbDiskPath(std::u16string_view path)
{
    return LiesOn(path, CQV_Pub::GetAppDir(USB_DISK_DIR));
}

bool CQV_FileManage::IsHideNandPath(std::u16string_view path)
{
    return LiesOn(path, CQV_FileName::GetPrevDirFromDir(CQV_Pub::GetAppDir(SYS_DIR)));
}

bool CQV_FileManage::IsInbuiltPath(std::u16string_view path)
{
    const auto is = [path = WithoutTrailingSeparator(path)](const std::u16string& dir) {
        return !path.empty() && qv::EqualsNoCase(path, WithoutTrailingSeparator(dir));
    };
    for (const APP_DIR dir :
         {NAND_FLASH_DIR, SD_CARD_DIR, USER_DIR, MUSIC_DIR, VIDEO_DIR, PIC_DIR, EBOOK_DIR, NOTEBOOK_DIR, FLASH_DIR}) {
        if (is(CQV_Pub::GetAppDir(dir)))
            return true;
    }
    return is(CQV_Pub::GetAppPath(NAND_FLASH_DIR, CQV_Pub::GetAppDir(CAMERA_DV_DIR)))
           || is(CQV_Pub::GetAppPath(NAND_FLASH_DIR, CQV_Pub::GetAppDir(CAMERA_DC_DIR)));
}

bool CQV_FileManage::MatchPathRoot(std::u16string_view a, std::u16string_view b)
{
    return FirstComponent(a) == FirstComponent(b);
}

bool CQV_FileManage::IsInside(std::u16string_view path, std::u16string_view folder)
{
    folder = WithoutTrailingSeparator(folder);
    return qv::StartsWithNoCase(path, folder)
           && (path.size() == folder.size() || kSeparators.find(path[folder.size()]) != kSeparators.npos);
}

bool CQV_FileManage::IsPlainName(std::u16string_view name)
{
    return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"\\/*?") == name.npos;
}

FILMNG_ERROR_TYPE CQV_FileManage::CheckTypedName(std::u16string_view name, FILMNG_ERROR_TYPE ifEmpty)
{
    return name.empty() ? ifEmpty : IsPlainName(name) ? FILMNG_NO_ERROR : OPERATE_FAILED;
}

std::u16string CQV_FileManage::ReplaceDirMacroDef(std::u16string_view path)
{
    const std::pair<std::u16string_view, std::u16string> macros[] = {
        {u"$(SYS_DIR)", CQV_Pub::GetAppDir(SYS_DIR)},
        {u"$(SD_CARD_DIR)", CQV_Pub::GetAppDir(SD_CARD_DIR)},
        {u"$(NAND_FLASH_DIR)", CQV_Pub::GetAppDir(NAND_FLASH_DIR)},
        {u"$(SYS_AUDIO_DIR)", CQV_Pub::GetAppDir(SYS_AUDIO_DIR)},
        {u"$(ICON_DIR)", CQV_Pub::GetUiDir(ICON_DIR)},
        {u"$(POWEROFF_DIR)", CQV_Pub::GetUiDir(POWEROFF_DIR)},
        // Not the video folder: configurations rely on the card's root.
        {u"$(VIDEO_DIR)", CQV_Pub::GetAppDir(SD_CARD_DIR)},
    };
    std::u16string expanded(path);
    for (const auto& [macro, dir] : macros) {
        if (path.starts_with(macro))
            expanded.replace(0, macro.size(), dir);
    }
    if (expanded.size() < MAX_PATH)
        return expanded;
    qv::Log("CQV_FileManage::ReplaceDirMacroDef: Path is too long: %s!\r\n", expanded);
    return {};
}

std::u16string CQV_FileManage::GetLegalDir(std::u16string_view dir, bool toUserDir)
{
    const std::u16string visible = CQV_Pub::GetAppDir(NAND_VISIBLE_DIR);
    const std::u16string folder = CQV_FileName::GetPathFromDir(dir);
    const bool restricted = !Core_DebugMode() && visible.size() > CQV_Pub::GetAppDir(NAND_FLASH_DIR).size();
    if (restricted && (folder.empty() || qv::EqualsNoCase(folder, visible)))
        return toUserDir ? CQV_Pub::GetAppDir(USER_DIR) : std::u16string(kRoot);
    return std::u16string(dir);
}

void CQV_FileManage::CheckAppLastListDir(std::u16string& dir, RESET_LAST_DIR_APP app, std::u16string_view defaultDir)
{
    if (app >= RESET_LAST_DIR_APP_COUNT)
        return;
    const std::u16string_view fallback = IsExist(defaultDir) ? defaultDir : kRoot;
    const BYTE policy = g_AppConfig.FILMNG_FLAG[FILMNG_FLAG_LAST_DIR_POLICY];
    if (policy == kAlwaysDefault) {
        dir = fallback;
        return;
    }

    LONG request = std::exchange(g_AppSharedData.EXT_LIST_VALUES[app], RESET_LAST_DIR_NONE);
    if (policy == kIgnoreRequests)
        request = RESET_LAST_DIR_NONE;
    else if (policy == kAlwaysStorageList)
        request = RESET_LAST_DIR_TO_ROOT;

    if (request == RESET_LAST_DIR_NONE)
        dir = Reachable(dir);
    else if (request == RESET_LAST_DIR_TO_SD_CARD)
        dir = CQV_Pub::GetAppDir(SD_CARD_DIR);
    else if (request == RESET_LAST_DIR_TO_USB_DISK && GetUsbMasterDiskNum() != 0)
        dir = qv::ListedStorages().g_UsbDiskPath;
    else if (request == RESET_LAST_DIR_TO_ROOT)
        dir = kRoot;

    if (dir != kRoot && !IsExist(dir))
        dir = fallback;
}
