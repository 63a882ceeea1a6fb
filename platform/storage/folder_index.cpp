#include "platform/storage/folder_index.h"

#include "platform/immortal.h"
#include "platform/storage/host_file.h"
#include "platform/text/case.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace qv::platform {
namespace {

/// Smaller folders are read at every miss. That is cheap, and unlike the folder's time stamp it also
/// shows a change within the same tick of the host's clock.
constexpr std::size_t kLargeFolder = 128;
constexpr std::size_t kMostRemembered = 16;

struct Index {
    std::int64_t stamp = 0;
    /// By their lower-case device names.
    std::unordered_map<std::u16string, std::string> hostNames;

    void Add(const std::string& hostName)
    {
        // Of two that differ only in case, always the same one answers.
        const auto entry = hostNames.try_emplace(ToLower(DeviceName(hostName)), hostName).first;
        entry->second = std::min(entry->second, hostName);
    }

    std::optional<std::string> Find(std::u16string_view name) const
    {
        const auto found = hostNames.find(ToLower(name));
        return found == hostNames.end() ? std::nullopt : std::optional(found->second);
    }
};

struct LargeFolders {
    std::mutex mutex;
    std::unordered_map<std::string, Index> indexes;
};

std::int64_t StampOf(const std::string& folder)
{
    const auto status = HostStatus::Of(folder + '/');
    return status ? status->writtenNs : 0;
}

} // namespace

std::u16string DeviceName(std::string_view hostName)
{
    std::u16string name = FromUtf8(hostName);
    std::ranges::replace(name, u'\\', kReplacementCharacter);
    return name;
}

std::optional<std::string> FindInFolder(const std::string& folder, std::u16string_view name)
{
    Index index{.stamp = StampOf(folder)};
    auto& [mutex, indexes] = Immortal<LargeFolders>();
    const std::lock_guard lock(mutex);
    if (const auto known = indexes.find(folder); known != indexes.end()) {
        if (known->second.stamp == index.stamp)
            return known->second.Find(name);
        indexes.erase(known);
    }

    for (const std::string& hostName : ReadHostFolder(folder))
        index.Add(hostName);
    auto found = index.Find(name);
    if (index.hostNames.size() >= kLargeFolder) {
        if (indexes.size() == kMostRemembered)
            indexes.clear();
        indexes.emplace(folder, std::move(index));
    }
    return found;
}

void NoteNewName(const std::string& folder, const std::string& hostName)
{
    auto& [mutex, indexes] = Immortal<LargeFolders>();
    const std::lock_guard lock(mutex);
    if (const auto known = indexes.find(folder); known != indexes.end()) {
        known->second.hostNames[ToLower(DeviceName(hostName))] = hostName;
        known->second.stamp = StampOf(folder);
    }
}

} // namespace qv::platform
