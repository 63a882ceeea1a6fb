#include "desktop/packages/descriptor.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "core/ini/app_install.h"
#include "core/state/core_param.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "package/format.h"
#include "platform/storage/file_system.h"

namespace qv::desktop {
namespace {

using Kind = FileEntry::Kind;

constexpr std::u16string_view kBesidePackage = u"$(APPPKG)";
constexpr std::size_t kLongestAppName = 23;

/// File systems drop dots and blanks from the end of a name, so one of nothing else names its folder.
bool IsName(std::u16string_view name)
{
    return CQV_FileManage::IsPlainName(name) && name.find_first_not_of(u". ") != name.npos
           && package::StaysInside(name);
}

/// Whether a relative path names one thing below the folder that it is joined to.
bool LeadsDown(std::u16string_view path)
{
    return package::StaysInside(path) && path.find_first_of(u"*?") == path.npos
           && IsName(CQV_FileName::GetFileNameFromPath(path));
}

std::u16string AsDir(const std::u16string& path)
{
    return CQV_FileName::IsDir(path) ? path : path + CQV_FileName::kSeparator;
}

std::optional<FileEntry> Resolve(int number, std::u16string source, const std::u16string& toDir,
                                 std::u16string_view resDir, std::u16string_view appDir)
{
    const bool loose = source.starts_with(kBesidePackage);
    const bool relative = !toDir.starts_with(u'\\') && !toDir.starts_with(u'$');
    if (loose) {
        source.erase(0, kBesidePackage.size());
        source.erase(0, source.find_first_not_of(u'\\'));
        source.erase(source.find_last_not_of(u'\\') + 1);
    }
    const std::u16string name = CQV_FileName::GetFileNameFromPath(source);
    std::u16string target = CQV_AppInstall::ReplaceDestDirMacroDef(toDir, resDir);

    if (loose && !CQV_FileManage::IsNandFlashPath(target))
        return std::nullopt;
    if (relative && appDir.empty())
        return FileEntry{number, Kind::Homeless, source, toDir};

    if (loose)
        target += CQV_FileName::IsDir(target) ? source : u"";
    else
        target = toDir.empty() ? source : AsDir(target) + name;
    if (relative && LeadsDown(target))
        target.insert(0, appDir);
    if (!LeadsDown(source) || !target.starts_with(u'\\') || !LeadsDown(target.substr(1)))
        return FileEntry{number, Kind::Unsafe, source, toDir};
    return FileEntry{number, loose ? Kind::Loose : Kind::Packed, source, target};
}

template <typename T>
bool Holds(const CQV_AppInstall::Range<T>& range, std::int64_t value)
{
    return value >= range[0] && value <= range[1];
}

} // namespace

std::u16string AppName(const CQV_IniW& index)
{
    return index.Section("BRIEF").Optional().Text("APP_NAME").substr(0, kLongestAppName);
}

std::u16string UserAppDir(std::u16string_view name)
{
    return IsName(name) ? AsDir(CQV_Pub::GetAppPath(SYS_USERAPP_DIR, name)) : u"";
}

bool IsInstalledApp(std::u16string_view name)
{
    const std::u16string dir = UserAppDir(name);
    if (dir.empty())
        return false;
    const std::optional<qv::FileInfo> descriptor = qv::GetFileInfo(dir + std::u16string(kIndexIni));
    return descriptor && !descriptor->IsFolder();
}

std::vector<FileEntry> FileEntries(const CQV_IniW& index, std::u16string_view appDir)
{
    const auto from = index.Section("FROM").Optional(), to = index.Section("TO_DIR").Optional();
    const std::u16string resDir = CQV_AppInstall::GetResInstDir(index);
    WORD last = 0;
    from.Read("LAST_ID", last);

    std::vector<FileEntry> entries;
    for (int number = 1; number <= last; ++number) {
        const std::string key = std::to_string(number);
        if (from.Text(key).empty())
            continue;
        if (auto entry = Resolve(number, from.Text(key), to.Text(key), resDir, appDir))
            entries.push_back(std::move(*entry));
    }
    return entries;
}

std::u16string FileOfApp(const CQV_IniW& index, std::u16string_view appDir, std::string_view key)
{
    const std::u16string name = index.Section("BRIEF").Optional().Text(key);
    return LeadsDown(name) ? std::u16string(appDir) + name : u"";
}

std::u16string PackageMessage(const CQV_IniW& index, std::string_view key)
{
    return CQV_AppInstall::GetMessageW(index, CQV_Pub::GetLangName(g_PubSetting.LANGUAGE_ID), key);
}

bool SuitsScreen(const CQV_IniW& index, bool eitherWayUp, std::string_view caller)
{
    CQV_AppInstall::Range<WORD> x, y;
    CQV_AppInstall::GetScreenSize(index, x, y);
    const auto [width, height] = g_PubUI.LCD.SIZE;
    if ((Holds(x, width) || (eitherWayUp && Holds(x, height)))
        && (Holds(y, height) || (eitherWayUp && Holds(y, width))))
        return true;
    LogTagged(kInstallLogTag, "%s: ERROR_RESOLUTION: (%d -- %d) x (%d -- %d)!\r\n", {caller, x[0], x[1], y[0], y[1]});
    return false;
}

bool SuitsLibraries(const CQV_IniW& index, std::string_view caller)
{
    CQV_AppInstall::Range<DWORD> core, pub;
    CQV_AppInstall::GetVersion(index, core, pub);
    if (Holds(core, Core_GetVersion()) && Holds(pub, CQV_Pub::GetVersion()))
        return true;
    LogTagged(kInstallLogTag, "%s: ERROR_VERSION: Core: %d -- %d, Pub: %d -- %d!\r\n",
              {caller, core[0], core[1], pub[0], pub[1]});
    return false;
}

} // namespace qv::desktop
