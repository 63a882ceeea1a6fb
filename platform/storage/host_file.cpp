/*
 * Turns host file calls into the device's terms: status, times, error codes, and the attributes
 * and creation time that are kept in an extended attribute beside the file's data. A HostStatus is
 * taken first, and Metadata is then built from it together with whatever the attribute holds, so a
 * file without one still gets sensible values. Failures travel through errno until
 * FailWithHostError translates it. Draft names carry the writer's process id, which is how a
 * leftover draft is later told from one in use.
 */
#include "platform/storage/host_file.h"

#include "platform/storage/file_system.h"
#include "platform/text/format.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <memory>

namespace qv::platform {
namespace {

constexpr const char* kMetadataName = "user.qv.file";
constexpr std::string_view kDraftPrefix = ".qv-draft-";

/// The attributes, then the creation time.
using StoredBytes = std::array<std::uint64_t, 2>;

/// For reading an extended attribute by a folder and a name.
struct XattrArguments {
    // The address of the buffer as an integer; the kernel reads this struct by its layout, so
    // field order and widths must stay.
    std::uint64_t value;
    std::uint32_t size;
    std::uint32_t flags;
};
constexpr long kGetXattrAt = 464;

std::int64_t Nanoseconds(statx_timestamp time)
{
    return time.tv_sec * kNsPerSecond + time.tv_nsec;
}

DWORD DeviceError(int hostError)
{
    switch (hostError) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ELOOP:
    case EBADF:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ERROR_DISK_FULL;
    case EROFS:
        return ERROR_WRITE_PROTECT;
    case ETXTBSY:
        return ERROR_SHARING_VIOLATION;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case ENOTSUP:
        return ERROR_NOT_SUPPORTED;
    default:
        return ERROR_GEN_FAILURE;
    }
}

} // namespace

// Reads errno, so it must come straight after the failing call, before anything else can overwrite
// it.
bool FailWithHostError()
{
    return Fail(DeviceError(errno));
}

std::optional<HostStatus> HostStatus::Of(const std::string& path)
{
    return Of(AT_FDCWD, path);
}

std::optional<HostStatus> HostStatus::Of(int folder, const std::string& name)
{
    struct statx status;
    if (statx(folder, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
        return std::nullopt;
    if (!S_ISREG(status.stx_mode) && !S_ISDIR(status.stx_mode)) {
        // statx succeeded here and left no error, so one is set: a symbolic link or a socket then
        // reaches the device as ERROR_ACCESS_DENIED.
        errno = EACCES;
        return std::nullopt;
    }
    const bool isFolder = S_ISDIR(status.stx_mode);
    // Where the file system reports no birth time, the last write time stands in for it. A
    // folder's size is given as 0.
    return HostStatus{.isFolder = isFolder,
                      .permissions = static_cast<mode_t>(status.stx_mode & ACCESSPERMS),
                      .size = isFolder ? 0 : status.stx_size,
                      .bornNs = Nanoseconds(status.stx_mask & STATX_BTIME ? status.stx_btime : status.stx_mtime),
                      .writtenNs = Nanoseconds(status.stx_mtime),
                      .inode = status.stx_ino,
                      .changedNs = Nanoseconds(status.stx_ctime)};
}

std::optional<StoredMetadata> StoredMetadata::Read(int folder, const std::string& name, const std::string& path)
{
    // Shared by all threads: the first ENOSYS turns the call by folder off for the rest of the
    // process, and later reads go straight to the path.
    static std::atomic<bool> byFolder = true;
    StoredBytes stored;
    ssize_t size = -1;
    bool answered = false;
    if (byFolder) {
        XattrArguments arguments{reinterpret_cast<std::uintptr_t>(&stored), sizeof stored, 0};
        size = syscall(kGetXattrAt, folder, name.c_str(), AT_SYMLINK_NOFOLLOW, kMetadataName, &arguments,
                       sizeof arguments);
        // Only a missing attribute is an answer; on any other failure the old call asks again.
        answered = size >= 0 || errno == ENODATA;
        if (size < 0 && errno == ENOSYS)
            byFolder = false;
    }
    if (!answered)
        size = lgetxattr(path.c_str(), kMetadataName, &stored, sizeof stored);
    // Anything but exactly 16 bytes counts as nothing stored, which also covers the -1 of a
    // missing attribute.
    if (size != sizeof stored)
        return std::nullopt;
    return StoredMetadata{stored[0], stored[1]};
}

Metadata Metadata::Read(const std::string& path, const HostStatus& status)
{
    StoredBytes stored;
    if (lgetxattr(path.c_str(), kMetadataName, &stored, sizeof stored) == sizeof stored)
        return From(StoredMetadata{stored[0], stored[1]}, status);
    return From(std::nullopt, status);
}

Metadata Metadata::From(const std::optional<StoredMetadata>& stored, const HostStatus& status)
{
    Metadata metadata;
    if (stored)
        metadata = {static_cast<DWORD>(stored->attributes), {stored->creationTime}};
    else
        metadata.creationTime = FileTimeFromHost(status.bornNs);
    // The host's permissions can only add the flag: mode 0444 makes a file read-only whatever was
    // stored, while 0644 leaves the stored attributes as they are.
    if (!(status.permissions & S_IWUSR))
        metadata.attributes |= FILE_ATTRIBUTE_READONLY;
    return metadata;
}

bool Metadata::Write(const std::string& path) const
{
    const StoredBytes stored = {attributes, creationTime.ticks};
    return lsetxattr(path.c_str(), kMetadataName, &stored, sizeof stored, 0) == 0;
}

bool Metadata::Write(int descriptor) const
{
    const StoredBytes stored = {attributes, creationTime.ticks};
    return fsetxattr(descriptor, kMetadataName, &stored, sizeof stored, 0) == 0;
}

std::vector<std::string> ReadHostFolder(const std::string& folder)
{
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list, the same as an empty folder; the pointer
    // is then null and closedir is not called.
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(folder.c_str()), closedir);
    while (const dirent* entry = stream ? readdir(stream.get()) : nullptr) {
        if (const std::string_view name = entry->d_name; name != "." && name != "..")
            names.emplace_back(name);
    }
    return names;
}

// Only makes up the name and creates nothing. The first draft of process 812 in /a is
// /a/.qv-draft-812-1, and the atomic count keeps threads from sharing a name.
std::string NewDraftPath(const std::string& folder)
{
    static std::atomic<DWORD> count = 0;
    return Format("%s/%s%d-%u", folder, kDraftPrefix, getpid(), ++count);
}

bool IsDraft(std::string_view name)
{
    return name.starts_with(kDraftPrefix);
}

bool RemoveIfAbandonedDraft(const std::string& folder, const std::string& name)
{
    if (!IsDraft(name))
        return false;
    // atoi stops at the second hyphen, so .qv-draft-812-3 gives 812. The prefix check above keeps
    // the offset inside the name.
    const int writer = std::atoi(name.c_str() + kDraftPrefix.size());
    return kill(writer, 0) != 0 && unlink((folder + '/' + name).c_str()) == 0;
}

Descriptor::~Descriptor()
{
    close(m_value);
}

void Descriptor::SetWriteTime(FILETIME time) const
{
    const std::int64_t ns = HostTimeFromFile(time);
    // The first entry is the access time, which is left untouched.
    const timespec times[] = {{0, UTIME_OMIT}, {ns / kNsPerSecond, ns % kNsPerSecond}};
    futimens(m_value, times);
}

} // namespace qv::platform
