// From a device path to its place on the host. Only the storage layer includes this.
//
// Nothing leads out of a volume: ".." stops at the volume's folder, and the host's links and special
// files are out of reach.
#pragma once

#include "platform/storage/folder_index.h"
#include "platform/storage/host_file.h"
#include "platform/storage/mounts.h"

namespace qv::platform {

inline constexpr std::u16string_view kSeparators = u"\\/";

/// The components that are not empty.
std::vector<std::u16string_view> SplitPath(std::u16string_view path);

/// A name in an existing folder of a mounted volume, or the volume itself.
struct Location {
    Volume* volume = nullptr;
    std::string folder;
    std::string name; ///< Empty for the volume itself.
    /// Nothing while the name is free.
    std::optional<HostStatus> status;
    /// The volume's mount count when the path was found: a volume pulled since then is gone for it, even once
    /// it is back.
    DWORD mountCount = 0;

    /// Nothing, and the last error, when the path leads to no such place.
    static std::optional<Location> Of(std::u16string_view path);
    /// The same for what must exist.
    static std::optional<Location> OfExisting(std::u16string_view path);
    /// Opens an existing plain file with the host's open flags, where that takes no more than one
    /// call to the host, and gives its volume and its descriptor, which the caller closes. Nothing,
    /// and no error of its own, when only OfExisting can tell.
    /// Without catching up, a file of remembered folders is found by what they knew when the host was last heard.
    static std::optional<std::pair<Volume*, int>> OpenPlainFile(std::u16string_view path, int flags,
                                                                bool catchUp = true);
    /// A name that is free in a folder that this process remembers, found without asking the host, with that folder
    /// held open. Nothing, and no error of its own, when only Of can tell.
    static std::optional<std::pair<Location, std::shared_ptr<const FolderHandle>>> OfFreeName(std::u16string_view path);

    std::string Path() const { return folder + '/' + name; }
    bool IsVolume() const { return name.empty(); }
    bool IsFolder() const { return status && status->isFolder; }
    Metadata ReadMetadata() const { return Metadata::Read(Path(), *status); }

    /// Whether the volume is still the one on which the path was found. Sets ERROR_NOT_READY when not.
    bool CheckStillMounted() const;
    /// Whether a file may be made, written or deleted here. Sets the last error when not.
    bool CheckFileWritable() const;
    /// Whether the name is one that the device may give. Sets the last error when not.
    bool CheckNewName() const;
};

} // namespace qv::platform
