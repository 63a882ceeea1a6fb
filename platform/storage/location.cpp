#include "platform/storage/location.h"

#include "platform/storage/file_system.h"
#include "platform/storage/folder_index.h"
#include "platform/storage/host_path.h"
#include "platform/text/unicode.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <span>

namespace qv::platform {
namespace {

using MaybeLocation = std::optional<Location>;

/// Works off "." and "..", and gives the number of components kept. Nothing when the path would
/// leave its volume.
std::optional<std::size_t> Normalise(std::span<std::u16string_view> components)
{
    std::size_t kept = 0;
    for (const std::u16string_view component : components) {
        if (component == u"..") {
            if (kept-- <= 1)
                return std::nullopt;
        } else if (component != u".") {
            components[kept++] = component;
        }
    }
    return kept;
}

bool Normalise(std::vector<std::u16string_view>& components)
{
    const auto kept = Normalise(std::span(components));
    if (kept)
        components.resize(*kept);
    return kept.has_value();
}

/// Takes the location from a folder to a name in it. False when something is there but out of reach.
bool Descend(Location& location, std::u16string_view name)
{
    if (!location.IsVolume())
        location.folder = location.Path();
    location.name = ToUtf8(name);
    location.status = HostStatus::Of(location.Path());
    // A name with bad bytes grows when they are replaced, and may be too long to try as it is.
    if (location.status || (errno != ENOENT && errno != ENAMETOOLONG))
        return location.status.has_value();

    const auto otherSpelling = FindInFolder(location.folder, name);
    if (!otherSpelling)
        return true;
    location.status = HostStatus::Of(location.folder + '/' + *otherSpelling);
    if (location.status)
        location.name = *otherSpelling;
    return location.status || errno == ENOENT;
}

} // namespace

std::vector<std::u16string_view> SplitPath(std::u16string_view path)
{
    std::vector<std::u16string_view> components;
    while (!path.empty()) {
        const std::size_t end = std::min(path.find_first_of(kSeparators), path.size());
        if (end > 0)
            components.push_back(path.substr(0, end));
        path.remove_prefix(std::min(end + 1, path.size()));
    }
    return components;
}

MaybeLocation Location::Of(std::u16string_view path)
{
    if (path.size() >= MAX_PATH)
        return Fail<MaybeLocation>(ERROR_FILENAME_EXCED_RANGE);
    auto components = SplitPath(path);
    if (path.find(u'\0') != path.npos)
        return Fail<MaybeLocation>(ERROR_INVALID_NAME);
    if (!Normalise(components) || components.empty())
        return Fail<MaybeLocation>(ERROR_ACCESS_DENIED);

    Location location{.volume = Volume::Find(components.front())};
    if (!location.volume)
        return std::nullopt;
    location.mountCount = location.volume->MountCount();
    location.folder = location.volume->HostFolder();
    if (components.size() == 1)
        location.status = HostStatus::Of(location.Path());
    for (std::size_t i = 1; i < components.size(); ++i) {
        if (i > 1 && !location.IsFolder())
            return Fail<MaybeLocation>(ERROR_PATH_NOT_FOUND);
        if (!Descend(location, components[i]))
            return Fail<MaybeLocation>(ERROR_ACCESS_DENIED);
    }
    return location;
}

namespace {

/// A path split in place, for the short ways that find a file without asking the host.
struct ShortPath {
    static constexpr std::size_t kDeepest = 16;

    Volume* volume = nullptr;
    std::array<std::u16string_view, kDeepest> components;
    std::size_t kept = 0;

    /// Below the volume.
    std::span<const std::u16string_view> Names() const { return std::span(components).subspan(1, kept - 1); }

    /// Nothing, and no error of its own, when the path is not a name in a folder of a volume, or deeper than this
    /// takes: the full walk tells.
    static std::optional<ShortPath> Of(std::u16string_view path)
    {
        if (path.size() >= MAX_PATH || path.find(u'\0') != path.npos)
            return std::nullopt;
        std::optional<ShortPath> split(std::in_place);
        std::size_t count = 0;
        for (std::u16string_view rest = path; !rest.empty();) {
            const std::size_t end = std::min(rest.find_first_of(kSeparators), rest.size());
            if (end > 0) {
                if (count == kDeepest)
                    return std::nullopt;
                split->components[count++] = rest.substr(0, end);
            }
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        const auto kept = Normalise(std::span(split->components).first(count));
        if (!kept || *kept < 2)
            return std::nullopt;
        const DWORD error = GetLastError();
        split->volume = Volume::Find(split->components.front());
        if (!split->volume) {
            SetLastError(error);
            return std::nullopt;
        }
        split->kept = *kept;
        return split;
    }
};

} // namespace

std::optional<std::pair<Location, std::shared_ptr<const FolderHandle>>> Location::OfFreeName(std::u16string_view path)
{
    const auto split = ShortPath::Of(path);
    KnownFile free;
    if (!split || !FindFreeName(split->volume->HostFolder(), split->Names(), free))
        return std::nullopt;
    Location location{.volume = split->volume,
                      .folder = std::move(free.folderPath),
                      .name = std::move(free.name),
                      .mountCount = split->volume->MountCount()};
    return std::pair(std::move(location), std::move(free.folder));
}

std::optional<std::pair<Volume*, int>> Location::OpenPlainFile(std::u16string_view path, int flags, bool catchUp)
{
    const auto split = ShortPath::Of(path);
    if (!split)
        return std::nullopt;
    Volume* volume = split->volume;
    const std::span names = split->Names();
    // Kept from one open to the next, so that a remembered file opens without an allocation.
    thread_local KnownFile known;
    const bool found = FindKnownFile(volume->HostFolder(), names, known, catchUp);
    if (found && known.plain) {
        const int descriptor = OpenKnownFile(known, flags | O_CLOEXEC | O_NOFOLLOW);
        known.folder.reset();
        return descriptor < 0 ? std::nullopt : std::optional(std::pair(volume, descriptor));
    }
    known.folder.reset();

    std::string hostPath;
    if (found) {
        hostPath = known.folderPath + '/' + known.name;
    } else {
        hostPath = volume->HostFolder();
        for (const std::u16string_view name : names)
            hostPath.append(1, '/').append(ToUtf8(name));
    }
    // The host's walk refuses a link anywhere on the way, and the file is looked at before anything
    // is read, so that a special file is never waited on.
    open_how how{};
    how.flags = flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const int descriptor = static_cast<int>(syscall(SYS_openat2, AT_FDCWD, hostPath.c_str(), &how, sizeof how));
    if (descriptor < 0)
        return std::nullopt;
    struct stat status;
    // A plain file then reads as any other, whatever the host's file system makes of the flag.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)
        || fcntl(descriptor, F_SETFL, flags | O_NOCTTY) != 0) {
        close(descriptor);
        return std::nullopt;
    }
    if (found)
        NotePlainFile(known);
    return std::pair(volume, descriptor);
}

MaybeLocation Location::OfExisting(std::u16string_view path)
{
    auto location = Of(path);
    return !location || location->status ? location : Fail<MaybeLocation>(ERROR_FILE_NOT_FOUND);
}

bool Location::CheckStillMounted() const
{
    return volume->MountCount() == mountCount || Fail(ERROR_NOT_READY);
}

bool Location::CheckFileWritable() const
{
    if (!volume->CheckWritable())
        return false;
    if (!status)
        return CheckNewName();
    return (!IsFolder() && !(ReadMetadata().attributes & FILE_ATTRIBUTE_READONLY)) || Fail(ERROR_ACCESS_DENIED);
}

bool Location::CheckNewName() const
{
    // Lenient, so that a book from the host with a colon or a question mark in its title can be copied.
    const auto forbidden = [](unsigned char c) { return c < ' ' || c == '*'; };
    return (std::ranges::none_of(name, forbidden) && !IsDraft(name)) || Fail(ERROR_INVALID_NAME);
}

std::optional<std::string> HostPath(std::u16string_view devicePath)
{
    const auto location = Location::Of(devicePath);
    return location ? std::optional(location->Path()) : std::nullopt;
}

std::optional<std::string> HostProgramPath(std::u16string_view devicePath)
{
    const auto location = Location::OfExisting(devicePath);
    if (!location)
        return std::nullopt;
    if (const mode_t permissions = location->status->permissions; !(permissions & S_IXUSR))
        chmod(location->Path().c_str(), permissions | S_IXUSR);
    return location->Path();
}

} // namespace qv::platform
