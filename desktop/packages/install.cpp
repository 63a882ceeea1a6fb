#include "desktop/packages/install.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/upgrade.h"
#include "core/ini/app_install.h"
#include "core/state/core_param.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "desktop/packages/package_target.h"
#include "platform/storage/file_system.h"
#include "platform/text/case.h"

using namespace qv::desktop;
using Kind = FileEntry::Kind;

namespace {

constexpr std::uint64_t kUserFlashReserve = 10 << 20;

template <typename... Arguments>
void Note(std::string_view format, const Arguments&... arguments)
{
    qv::LogTagged(kInstallLogTag, format, {qv::FormatArgument(arguments)...});
}

std::u16string AppDirOf(const CQV_IniW& index, PATCH_KIND kind)
{
    return kind == PATCH_NONE ? UserAppDir(AppName(index)) : u"";
}

bool IsUsable(std::u16string_view package, const CQV_IniW& index, const std::vector<FileEntry>& entries)
{
    const auto unsafe = std::ranges::find(entries, Kind::Unsafe, &FileEntry::kind);
    if (unsafe != entries.end())
        Note("Index.ini: Unsafe file(%d) %s to %s!\r\n", unsafe->number, unsafe->source, unsafe->target);
    return !package.empty() && index.IsValid() && unsafe == entries.end();
}

INSTALL_RESULT CheckDescriptor(const CQV_IniW& index, bool patchMode, PATCH_KIND& kind)
{
    if (!index.ReadNum("BRIEF", "PATCH_FLAG", kind)) {
        Note("GetIndexIni: Can't read PATCH_FLAG!\r\n");
        return INSTALL_NO_PATCH_FLAG;
    }
    if ((kind != PATCH_NONE) != patchMode) {
        Note("GetIndexIni: PATCH_FLAG_ERROR!\r\n");
        return INSTALL_WRONG_PATCH_FLAG;
    }
    if (!SuitsScreen(index, true, "GetIndexIni"))
        return INSTALL_OTHER_SCREEN;
    if (int touch = 0; index.ReadNumNoWarning("BRIEF", "TOUCH_NEEDED", touch) && touch && !g_AppConfig.SUPPORT_TOUCH) {
        Note("GetIndexIni: TOUCH_NEEDED_ERROR!\r\n");
        return INSTALL_TOUCH_NEEDED;
    }
    if (!SuitsLibraries(index, "GetIndexIni"))
        return INSTALL_OTHER_LIBRARIES;

    if (kind == PATCH_WITH_VERSIONS) {
        std::array<DWORD, 2> brings;
        CQV_AppInstall::GetNewVersion(index, brings);
        return Core_GetVersion() >= brings[0] || CQV_Pub::GetVersion() >= brings[1] ? INSTALL_NEEDLESS : INSTALL_OK;
    }
    if (kind != PATCH_NONE)
        return INSTALL_OK;

    const std::u16string dir = AppDirOf(index, kind);
    if (dir.empty()) {
        Note("GetIndexIni: ERROR_APP_NAME: %s!\r\n", AppName(index));
        return INSTALL_BAD_APP_NAME;
    }
    if (!IsInstalledApp(AppName(index)))
        return INSTALL_OK;
    Note("GetIndexIni: APP [%s] is exist!\r\n", AppName(index));
    return INSTALL_IS_EXISTED;
}

std::u16string LoosePath(std::u16string_view package, const FileEntry& entry)
{
    return CQV_FileName::GetDirFromPath(package) + entry.source;
}

/// Nothing when the storage could not tell it. A file that the package lacks takes no room.
std::optional<std::uint64_t> SizeOf(std::u16string_view package, const FileEntry& entry)
{
    std::uint64_t size = 0;
    if (entry.kind == Kind::Loose) {
        if (!CQV_FileManage::GetPathSize(LoosePath(package, entry), size))
            return std::nullopt;
    } else if (entry.kind == Kind::Packed) {
        bool unreadable = false;
        size = CQV_Upgrade::GetFileSizeInPackage(package, entry.source, &unreadable).value_or(0);
        if (unreadable)
            return std::nullopt;
    }
    return size;
}

bool Copy(std::u16string_view package, const FileEntry& entry)
{
    if (entry.kind == Kind::Homeless) {
        Note("ImportByIndexIni: TO_DIR(%d) %s couldn't be an relative dir at PATCH mode!\r\n", entry.number,
             entry.target);
        return true;
    }
    const std::u16string dir = CQV_FileName::GetDirFromPath(entry.target);
    if (CQV_FileManage::MakeDir(dir) != FILMNG_NO_ERROR)
        return false;
    if (entry.kind == Kind::Packed)
        return CQV_Upgrade::GetFileFromPackage(package, entry.source, dir);
    const std::u16string source = LoosePath(package, entry);
    return qv::EqualsNoCase(source, entry.target) || CQV_FileManage::CopyPath(source, entry.target) == FILMNG_NO_ERROR;
}

bool Remove(std::u16string_view path)
{
    return !CQV_FileManage::IsExist(path)
           || CQV_FileManage::DeletePath(path, /*recursive=*/true, /*removeDir=*/true, /*clearAttributes=*/true)
                  == FILMNG_NO_ERROR;
}

/// A package holds only files, and a loose folder is its own only under its own name.
bool BelongsToProgram(const FileEntry& entry)
{
    if (!qv::IsFolder(entry.target))
        return entry.kind == Kind::Packed || entry.kind == Kind::Loose;
    return entry.kind == Kind::Loose && qv::EndsWithNoCase(entry.target, u'\\' + entry.source)
           && !CQV_FileManage::IsInbuiltPath(entry.target);
}

INSTALL_RESULT EditIniFiles(const CQV_IniW& index)
{
    for (int number = 1;; ++number) {
        const std::string key = std::to_string(number);
        const std::u16string path = index.Section("INI_FILE_LIST").Optional().Text(key);
        if (path.empty())
            return INSTALL_OK;
        std::array<WORD, 3> range{};
        const bool complete = index.ReadNumArray("INI_INDEX_ID", key, range) == range.size();
        const auto [first, last, wide] = range;

        CQV_Ini byteFile;
        CQV_IniW wideFile;
        qv::IniFile& file = wide ? static_cast<qv::IniFile&>(wideFile) : byteFile;
        if (!complete || last < first || !file.Open(CQV_FileManage::ReplaceDirMacroDef(path)))
            continue;
        if (!CQV_AppInstall::IniWriteParser(index, file, first, last) || !file.Save())
            return INSTALL_INI_EDIT_FAILED;
    }
}

} // namespace

INSTALL_RESULT GetIndexIni(std::u16string_view package, bool patchMode, DEC_ERROR_CODE& decoded, CQV_IniW& index,
                           PATCH_KIND& kind)
{
    if (package.empty())
        return INSTALL_BAD_ARGUMENTS;
    Note("GetIndexIni: %s, PatchMode: %d!\r\n", package, patchMode);
    CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_STOP);

    std::u16string dataVersion;
    bool unreadable = false;
    decoded = CQV_Upgrade::DecoderPacketToDir(package, {}, &dataVersion, nullptr, &unreadable);
    if (decoded != DEC_OK)
        return unreadable ? INSTALL_PACKAGE_UNREADABLE : INSTALL_DECODE_FAILED;
    if (dataVersion.size() <= 1)
        dataVersion.clear();
    if (const Mismatch m = MatchDataVersion(dataVersion, 0, kInstallLogTag, "GetIndexIni"); m != Mismatch::None)
        return m == Mismatch::Maker     ? INSTALL_OTHER_MAKER
               : m == Mismatch::Product ? INSTALL_OTHER_PRODUCT
                                        : INSTALL_OTHER_VERSION;

    CQV_FileManage::MakeAppDir(SYS_USERAPP_DIR);
    if (!CQV_Upgrade::GetFileFromPackage(package, kIndexIni, CQV_Pub::GetAppDir(SYS_USERAPP_DIR), &unreadable))
        return unreadable                                              ? INSTALL_PACKAGE_UNREADABLE
               : CQV_Upgrade::GetFileSizeInPackage(package, kIndexIni) ? INSTALL_SYS_DISK_FULL
                                                                       : INSTALL_NO_INDEX;
    if (const std::u16string path = CQV_Pub::GetAppPath(SYS_USERAPP_DIR, kIndexIni); !index.Open(path)) {
        Note("GetIndexIni: Can't open %s!\r\n", path);
        return INSTALL_INDEX_UNREADABLE;
    }
    return CheckDescriptor(index, patchMode, kind);
}

INSTALL_RESULT CheckPackageSize(std::u16string_view package, const CQV_IniW& index, PATCH_KIND kind)
{
    const std::vector<FileEntry> entries = FileEntries(index, AppDirOf(index, kind));
    if (!IsUsable(package, index, entries))
        return INSTALL_BAD_ARGUMENTS;

    std::uint64_t systemFree = 0, userFree = 0, systemNeed = 0, userNeed = 0;
    if (!CQV_FileManage::GetDiskFreeSpace(CQV_Pub::GetAppDir(SYS_DIR), nullptr, &systemFree)
        || !CQV_FileManage::GetDiskFreeSpace(CQV_Pub::GetAppDir(NAND_FLASH_DIR), nullptr, &userFree))
        return INSTALL_FREE_SPACE_UNKNOWN;
    Note("CheckPackageSize::HideNand free size: 0x%x 0x%x!\r\n", systemFree >> 32, static_cast<DWORD>(systemFree));
    Note("CheckPackageSize::UserNand free size: 0x%x 0x%x!\r\n", userFree >> 32, static_cast<DWORD>(userFree));

    // A size that cannot be read would let the copy fail later, once files are written.
    for (const FileEntry& entry : entries) {
        const bool system = CQV_FileManage::IsHideNandPath(entry.target);
        if (!system && !CQV_FileManage::IsNandFlashPath(entry.target))
            continue;
        const std::optional<std::uint64_t> size = SizeOf(package, entry);
        if (!size) {
            Note("CheckPackageSize: Can't read the size of file(%d) %s!\r\n", entry.number, entry.source);
            return INSTALL_PACKAGE_UNREADABLE;
        }
        (system ? systemNeed : userNeed) += *size;
    }
    Note("CheckPackageSize: needed size: HideNand: 0x%x, UserNand: 0x%x!\r\n", systemNeed, userNeed);
    if (systemNeed != 0 && systemFree < systemNeed + g_AppConfig.HIDENAND_MIN_FREE_MB)
        return INSTALL_SYS_DISK_FULL;
    return userNeed != 0 && userFree < userNeed + kUserFlashReserve ? INSTALL_USER_DISK_FULL : INSTALL_OK;
}

INSTALL_RESULT ImportByIndexIni(std::u16string_view package, const CQV_IniW& index, PATCH_KIND kind)
{
    const std::u16string appDir = AppDirOf(index, kind);
    const std::vector<FileEntry> entries = FileEntries(index, appDir);
    if (!IsUsable(package, index, entries))
        return INSTALL_BAD_ARGUMENTS;

    // Only what was not there before is taken back, so that a failure costs the user no file.
    std::vector<std::u16string> made{appDir};
    const auto fail = [&](INSTALL_RESULT result) {
        if (kind == PATCH_NONE)
            std::ranges::for_each(made, Remove);
        return result;
    };
    if (kind == PATCH_NONE) {
        // What an earlier install left without its descriptor is no program: the new one takes its place whole.
        if (qv::IsFolder(appDir) && !IsInstalledApp(AppName(index)) && !Remove(appDir))
            return INSTALL_IS_EXISTED;
        if (CQV_FileManage::MakeDir(appDir) != FILMNG_NO_ERROR) {
            Note("ImportByIndexIni: ERROR_APP_NAME: %s!\r\n", AppName(index));
            return INSTALL_BAD_APP_NAME;
        }
        if (!CQV_Upgrade::GetFileFromPackage(package, kIndexIni, appDir))
            return fail(INSTALL_INDEX_NOT_COPIED);
    }
    for (const FileEntry& entry : entries) {
        if (!CQV_FileManage::IsExist(entry.target))
            made.push_back(entry.target);
        if (!Copy(package, entry)) {
            Note("ImportByIndexIni: Copy file(%d) %s to %s failed!\r\n", entry.number, entry.source, entry.target);
            return fail(INSTALL_COPY_FAILED);
        }
    }
    return EditIniFiles(index);
}

bool UninstallUserApp(std::u16string_view name)
{
    const std::u16string appDir = UserAppDir(name);
    if (appDir.empty())
        return false;
    Note("UninstallUserApp: %s!\r\n", name);

    bool removed = true;
    CQV_IniW index;
    PATCH_KIND kind = PATCH_NONE;
    if (index.Open(appDir + std::u16string(kIndexIni)) && index.ReadNum("BRIEF", "PATCH_FLAG", kind)
        && kind == PATCH_NONE) {
        for (const FileEntry& entry : FileEntries(index, appDir)) {
            if (BelongsToProgram(entry) && !CQV_FileManage::IsInside(entry.target, appDir))
                removed &= Remove(entry.target);
        }
    }
    // After a failure the program stays listed, so that the user can try again.
    return removed && Remove(appDir);
}
