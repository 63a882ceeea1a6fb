#include "platform/storage/file_system.h"

#include "platform/storage/folder_index.h"
#include "platform/storage/location.h"
#include "platform/text/case.h"

#include <fcntl.h>

#include <algorithm>

using namespace qv::platform;

namespace qv {
namespace {

/// Both are in lower case.
bool MatchesWildcards(std::u16string_view name, std::u16string_view pattern)
{
    // After a mismatch the latest star takes one more character.
    std::size_t afterStar = pattern.npos;
    std::size_t starEnd = 0;
    std::size_t p = 0;
    for (std::size_t n = 0; n < name.size();) {
        if (p < pattern.size() && pattern[p] == u'*') {
            afterStar = ++p;
            starEnd = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (afterStar != pattern.npos) {
            p = afterStar;
            n = ++starEnd;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of(u'*', p) == pattern.npos;
}

bool Matches(std::u16string_view name, std::u16string_view pattern)
{
    constexpr std::u16string_view kAnyExtension = u".*";
    return MatchesWildcards(name, pattern)
           || (pattern.ends_with(kAnyExtension)
               && MatchesWildcards(name, pattern.substr(0, pattern.size() - kAnyExtension.size())));
}

FileInfo Describe(std::string_view hostName, const HostStatus& status, const Metadata& metadata)
{
    const DWORD attributes = metadata.attributes | (status.isFolder ? FILE_ATTRIBUTE_DIRECTORY : 0);
    return {.name = DeviceName(hostName),
            .attributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL,
            .size = status.size,
            .creationTime = metadata.creationTime,
            .lastWriteTime = FileTimeFromHost(status.writtenNs)};
}

bool IsRoot(std::u16string_view path)
{
    return path.find_first_not_of(kSeparators) == path.npos;
}

std::vector<std::string> MountedVolumes()
{
    std::vector<std::string> names;
    for (const std::string_view name : kVolumeNames) {
        if (Volume::Find(DeviceName(name)))
            names.emplace_back(name);
    }
    return names;
}

/// In the order of the search's results.
std::vector<std::string> MatchingNames(std::vector<std::string> hostNames, std::u16string_view pattern)
{
    const std::u16string lowerPattern = ToLower(pattern);
    std::vector<std::pair<std::u16string, std::string>> keyed;
    keyed.reserve(hostNames.size());
    for (std::string& hostName : hostNames) {
        std::u16string lowerName = ToLower(DeviceName(hostName));
        if (!IsDraft(hostName) && Matches(lowerName, lowerPattern))
            keyed.emplace_back(std::move(lowerName), std::move(hostName));
    }
    std::ranges::sort(keyed);
    hostNames.clear();
    for (auto& [key, hostName] : keyed)
        hostNames.push_back(std::move(hostName));
    return hostNames;
}

} // namespace

std::vector<FileInfo> FindFiles(std::u16string_view pattern)
{
    const std::size_t nameStart = pattern.find_last_of(kSeparators) + 1;
    const std::u16string_view folderPath = pattern.substr(0, nameStart);
    pattern.remove_prefix(nameStart);

    std::vector<FileInfo> found;
    if (IsRoot(folderPath)) {
        for (const std::string& name : MatchingNames(MountedVolumes(), pattern)) {
            if (auto volume = GetFileInfo(DeviceName(name)))
                found.push_back(std::move(*volume));
        }
    } else if (const auto folder = Location::Of(folderPath); folder && folder->IsFolder()) {
        const std::string hostFolder = folder->IsVolume() ? folder->folder : folder->Path();
        const Descriptor opened(open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
        auto listed = opened.Get() >= 0 ? ListFolder(hostFolder, *folder->status) : std::nullopt;
        const auto names = MatchingNames(listed ? std::move(*listed) : std::vector<std::string>{}, pattern);
        found.reserve(names.size());
        for (const std::string& name : names) {
            const auto status = HostStatus::Of(opened.Get(), name);
            if (!status)
                continue;
            // What another name of the file changes is not told to this folder.
            auto stored = status->linked ? std::nullopt : KnownMetadata(hostFolder, name);
            if (!stored) {
                stored = StoredMetadata::Read(opened.Get(), name, hostFolder + '/' + name);
                if (!status->linked)
                    RememberMetadata(hostFolder, name, *stored);
            }
            found.push_back(Describe(name, *status, Metadata::From(*stored, *status)));
        }
    } else {
        return Fail<std::vector<FileInfo>>(ERROR_PATH_NOT_FOUND);
    }
    SetLastError(ERROR_NO_MORE_FILES);
    return found;
}

std::optional<FileInfo> GetFileInfo(std::u16string_view path)
{
    if (!path.empty() && IsRoot(path))
        return FileInfo{.attributes = FILE_ATTRIBUTE_DIRECTORY};
    const auto location = Location::OfExisting(path);
    if (!location)
        return std::nullopt;
    return Describe(location->IsVolume() ? location->volume->Name() : location->name, *location->status,
                    location->ReadMetadata());
}

bool PathExists(std::u16string_view path)
{
    return GetFileInfo(path).has_value();
}

bool IsFolder(std::u16string_view path)
{
    const auto info = GetFileInfo(path);
    return info && info->IsFolder();
}

} // namespace qv

DWORD GetFileAttributes(std::u16string_view path)
{
    const auto info = qv::GetFileInfo(path);
    return info ? info->attributes : INVALID_FILE_ATTRIBUTES;
}
