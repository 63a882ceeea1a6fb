/*
 * Finds files by path or wildcard pattern. FindFiles and FindNames split the pattern at its last
 * separator and take names from the mounted volumes when the folder part is the root, or else from
 * the folder's listing; MatchingNames then drops drafts and mismatches. FindFiles looks up every
 * entry that is left, FindNames only those whose kind the listing does not tell. GetFileInfo
 * resolves a single path, and the existence, folder and attribute checks rest on it.
 */
#include "platform/storage/file_system.h"

#include "platform/storage/folder_index.h"
#include "platform/storage/location.h"
#include "platform/storage/storage_faults.h"
#include "platform/text/case.h"

#include <fcntl.h>

#include <algorithm>
#include <memory>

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
    // For the name "aab" and the pattern "*ab", the star first takes nothing. The first "a"
    // matches, the second fails against "b", so p and n both go back to 1, and "ab" then matches
    // to the end.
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
    // The name is used up, so only stars may be left in the pattern: "a*" matches "a", but "a?"
    // does not.
    return pattern.find_first_not_of(u'*', p) == pattern.npos;
}

bool Matches(std::u16string_view name, std::u16string_view pattern)
{
    // A name without a dot can still match a pattern that ends in ".*": "readme" fails against
    // "*.*", but matches the "*" that is left without the ending.
    constexpr std::u16string_view kAnyExtension = u".*";
    return MatchesWildcards(name, pattern)
           || (pattern.ends_with(kAnyExtension)
               && MatchesWildcards(name, pattern.substr(0, pattern.size() - kAnyExtension.size())));
}

FileInfo Describe(std::u16string name, const HostStatus& status, const Metadata& metadata)
{
    const DWORD attributes = metadata.attributes | (status.isFolder ? FILE_ATTRIBUTE_DIRECTORY : 0);
    return {.name = std::move(name),
            .attributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL,
            .size = status.size,
            .creationTime = metadata.creationTime,
            .lastWriteTime = FileTimeFromHost(status.writtenNs)};
}

bool IsRoot(std::u16string_view path)
{
    // An empty path counts too, as there is nothing in it to find, so a pattern without a folder,
    // such as "*", searches the mounted volumes.
    return path.find_first_not_of(kSeparators) == path.npos;
}

std::vector<ListedName> MountedVolumes()
{
    std::vector<ListedName> names;
    for (const std::string_view name : kVolumeNames) {
        if (Volume::Find(DeviceName(name)))
            names.push_back({std::string(name), EntryKind::Folder});
    }
    return names;
}

/// In the order of the search's results. A folder's listing comes in that order already.
std::vector<ListedName> MatchingNames(std::vector<ListedName> listed, std::u16string_view pattern, bool ordered)
{
    const std::u16string lowerPattern = ToLower(pattern);
    if (ordered) {
        // Stars alone need no lower-case copies and no matching. "*.*" does not count here and
        // goes through Matches; an empty pattern must not count, as it matches no name.
        const bool everyName = !lowerPattern.empty() && lowerPattern.find_first_not_of(u'*') == lowerPattern.npos;
        // Erasing keeps the order of the rest. The test also fills in deviceName, which the
        // callers move into their results.
        std::erase_if(listed, [&](ListedName& entry) {
            if (IsDraft(entry.name))
                return true;
            entry.deviceName = DeviceName(entry.name);
            return !everyName && !Matches(ToLower(entry.deviceName), lowerPattern);
        });
        return listed;
    }
    // The keys are sorted with the place of their entry, which moves once.
    struct Keyed {
        std::u16string lowerName;
        std::size_t at;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        ListedName& entry = listed[i];
        if (IsDraft(entry.name))
            continue;
        entry.deviceName = DeviceName(entry.name);
        std::u16string lowerName = ToLower(entry.deviceName);
        if (Matches(lowerName, lowerPattern))
            keyed.push_back({std::move(lowerName), i});
    }
    // Names that differ only in case, such as "A" and "a", share a key. The host's name then
    // decides, as in Index::Sorted, so that their order is the same in every search.
    std::ranges::sort(keyed, [&listed](const Keyed& a, const Keyed& b) {
        const int order = a.lowerName.compare(b.lowerName);
        return order != 0 ? order < 0 : listed[a.at].name < listed[b.at].name;
    });
    std::vector<ListedName> matching;
    matching.reserve(keyed.size());
    for (const Keyed& key : keyed)
        matching.push_back(std::move(listed[key.at]));
    return matching;
}

/// A folder that a search lists.
struct SearchedFolder {
    std::string hostFolder;
    std::unique_ptr<Descriptor> opened;
    std::vector<ListedName> names;
};

/// Nothing, with ERROR_PATH_NOT_FOUND, when the path leads to no folder. The root is not one.
std::optional<SearchedFolder> Search(std::u16string_view folderPath, std::u16string_view pattern)
{
    const auto folder = Location::Of(folderPath);
    if (!folder || !folder->IsFolder())
        return Fail<std::optional<SearchedFolder>>(ERROR_PATH_NOT_FOUND);
    std::string hostFolder = folder->IsVolume() ? folder->folder : folder->Path();
    // Held open so that the later status lookups go to this very folder, even if its path comes to
    // lead elsewhere. O_NOFOLLOW refuses a link as the last component.
    auto opened =
        std::make_unique<Descriptor>(open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
    auto listed = opened->Get() >= 0 ? ListFolder(hostFolder, *folder->status) : std::nullopt;
    auto names = MatchingNames(listed ? std::move(*listed) : std::vector<ListedName>{}, pattern, /*ordered=*/true);
    return SearchedFolder{std::move(hostFolder), std::move(opened), std::move(names)};
}

/// Splits a search's pattern into its folder and its last component.
std::pair<std::u16string_view, std::u16string_view> SplitPattern(std::u16string_view pattern)
{
    // Without a separator, npos + 1 wraps to 0: the folder is empty and the whole pattern is the
    // name. "\Card\*.txt" gives "\Card\" and "*.txt".
    const std::size_t nameStart = pattern.find_last_of(kSeparators) + 1;
    return {pattern.substr(0, nameStart), pattern.substr(nameStart)};
}

} // namespace

std::vector<FileInfo> FindFiles(std::u16string_view pattern)
{
    if (storage_faults::Fails(StorageOperation::Search, pattern))
        return {};
    const auto [folderPath, namePattern] = SplitPattern(pattern);
    std::vector<FileInfo> found;
    if (IsRoot(folderPath)) {
        for (const ListedName& name : MatchingNames(MountedVolumes(), namePattern, /*ordered=*/false)) {
            if (auto volume = GetFileInfo(name.deviceName))
                found.push_back(std::move(*volume));
        }
    } else if (auto folder = Search(folderPath, namePattern)) {
        const int opened = folder->opened->Get();
        found.reserve(folder->names.size());
        for (ListedName& entry : folder->names) {
            const std::string& name = entry.name;
            // An entry that has gone since the listing is left out. The status comes before the
            // metadata is read: should the metadata change in between, it is remembered under the
            // older change time, and the next search sees the difference and reads it again.
            const auto status = HostStatus::Of(opened, name);
            if (!status)
                continue;
            // The change time follows the metadata, through whichever name of the file it changes.
            auto stored = entry.metadataChangedNs == status->changedNs ? entry.metadata : std::nullopt;
            // The outer optional tells whether anything is remembered, the inner one whether the
            // file has stored metadata at all. A remembered lack of metadata therefore takes no
            // new read.
            if (!stored) {
                stored = StoredMetadata::Read(opened, name, folder->hostFolder + '/' + name);
                RememberMetadata(folder->hostFolder, name, status->changedNs, *stored);
            }
            found.push_back(Describe(std::move(entry.deviceName), *status, Metadata::From(*stored, *status)));
        }
    } else {
        return {};
    }
    // Set last, over whatever the lookups have left. A missing folder has returned before this and
    // keeps its ERROR_PATH_NOT_FOUND.
    SetLastError(ERROR_NO_MORE_FILES);
    return found;
}

std::vector<FoundName> FindNames(std::u16string_view pattern)
{
    if (storage_faults::Fails(StorageOperation::Search, pattern))
        return {};
    const auto [folderPath, namePattern] = SplitPattern(pattern);
    std::vector<FoundName> found;
    if (IsRoot(folderPath)) {
        for (FileInfo& entry : FindFiles(pattern))
            found.push_back({std::move(entry.name), entry.IsFolder()});
        return found;
    }
    auto folder = Search(folderPath, namePattern);
    if (!folder)
        return {};
    found.reserve(folder->names.size());
    for (ListedName& entry : folder->names) {
        // The listing's word is enough for a plain file or a folder. Other covers links, special
        // files and names added since the folder was read, and costs a status lookup, which also
        // drops the entry if it is gone.
        if (entry.kind != EntryKind::Other) {
            found.push_back({std::move(entry.deviceName), entry.kind == EntryKind::Folder});
        } else if (const auto status = HostStatus::Of(folder->opened->Get(), entry.name)) {
            found.push_back({std::move(entry.deviceName), status->isFolder});
        }
    }
    SetLastError(ERROR_NO_MORE_FILES);
    return found;
}

std::optional<FileInfo> GetFileInfo(std::u16string_view path)
{
    // The root has a folder's attribute and no name. IsRoot takes an empty path for the root as
    // well, so that case is kept out here and left to Location.
    if (!path.empty() && IsRoot(path))
        return FileInfo{.attributes = FILE_ATTRIBUTE_DIRECTORY};
    const auto location = Location::OfExisting(path);
    if (!location)
        return std::nullopt;
    return Describe(DeviceName(location->IsVolume() ? location->volume->Name() : location->name), *location->status,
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
