// How a file of the device is kept on the host: as a plain file, with what the host has no place for
// in an extended attribute. Only the storage layer includes this.
#pragma once

#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

namespace qv::platform {

inline constexpr mode_t kFilePermissions = 0666;
inline constexpr mode_t kFolderPermissions = 0777;

/// Sets the last error from errno, and gives false.
bool FailWithHostError();

struct HostStatus {
    bool isFolder = false;
    mode_t permissions = 0;
    std::uint64_t size = 0;
    std::int64_t bornNs = 0;
    std::int64_t writtenNs = 0;
    std::uint64_t inode = 0;
    /// Changes with anything about the file but its content, through whichever of its names.
    std::int64_t changedNs = 0;

    /// Nothing, and errno, unless it is a plain file or a folder. Links are not followed.
    static std::optional<HostStatus> Of(const std::string& path);
    /// The same for a name in an open folder.
    static std::optional<HostStatus> Of(int folder, const std::string& name);
};

/// What a host file keeps of the device's metadata beside its content.
struct StoredMetadata {
    std::uint64_t attributes = 0;
    std::uint64_t creationTime = 0;

    /// Nothing when the file has none. `path` is the name's full path, for hosts that cannot read
    /// it by the folder.
    static std::optional<StoredMetadata> Read(int folder, const std::string& name, const std::string& path);
};

struct Metadata {
    DWORD attributes = 0; ///< Read-only, hidden and system.
    FILETIME creationTime;

    /// A file that the host has made has no attributes, and the host's creation time.
    static Metadata Read(const std::string& path, const HostStatus& status);
    static Metadata From(const std::optional<StoredMetadata>& stored, const HostStatus& status);
    bool Write(const std::string& path) const;
    /// The same for an open file.
    bool Write(int descriptor) const;
};

/// Sorted by nothing; without "." and "..".
std::vector<std::string> ReadHostFolder(const std::string& folder);

/// A draft is the unfinished content of a replacement. The device does not see it.
std::string NewDraftPath(const std::string& folder);
bool IsDraft(std::string_view name);
/// Removes a draft whose writer has died.
bool RemoveIfAbandonedDraft(const std::string& folder, const std::string& name);

/// A host file's descriptor, which closes itself.
class Descriptor {
public:
    explicit Descriptor(int value) : m_value(value) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    int Get() const { return m_value; }
    void SetWriteTime(FILETIME time) const;

private:
    int m_value;
};

} // namespace qv::platform
