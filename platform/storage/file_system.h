// Finding, making, moving and deleting files and folders. Paths and errors are as in file.h; a
// folder's path may end in a separator. The root holds the mounted volumes and nothing else. What a
// call has made, moved or deleted survives a power cut once it has returned, but a moved file's
// content only as far as it has been flushed.
#pragma once

#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Such a file cannot be written, replaced or deleted.
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
/// A file with none of the others.
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

namespace qv {

struct FileInfo {
    std::u16string name; ///< Without its folder, in its own letter case.
    DWORD attributes = 0;
    std::uint64_t size = 0;
    FILETIME creationTime;
    FILETIME lastWriteTime;

    bool IsFolder() const { return attributes & FILE_ATTRIBUTE_DIRECTORY; }
};

/// The entries that match the path's last component, in which * and ? are wildcards, in the order of
/// CompareNoCase. "*.*" matches every name; "." and ".." do not exist. The last error is
/// ERROR_NO_MORE_FILES when the folder was searched to its end, even if nothing matched.
///     for (const qv::FileInfo& entry : qv::FindFiles(folder + u"*.*"))
std::vector<FileInfo> FindFiles(std::u16string_view pattern);

struct FoundName {
    std::u16string name;
    bool isFolder = false;
};

/// The names that FindFiles gives, and which of them are folders, without the rest: quicker, as a
/// folder's memory often knows that much.
std::vector<FoundName> FindNames(std::u16string_view pattern);

/// One file or folder; wildcards mean nothing here.
std::optional<FileInfo> GetFileInfo(std::u16string_view path);

/// Whether there is a file or a folder.
bool PathExists(std::u16string_view path);
bool IsFolder(std::u16string_view path);

/// Makes a folder and its missing parents. True also when it was there.
[[nodiscard]] bool CreateDirectories(std::u16string_view path);

} // namespace qv

/// INVALID_FILE_ATTRIBUTES when there is nothing.
DWORD GetFileAttributes(std::u16string_view path);
bool SetFileAttributes(std::u16string_view path, DWORD attributes);

/// Fails with ERROR_ALREADY_EXISTS, or with ERROR_PATH_NOT_FOUND for a missing parent.
[[nodiscard]] bool CreateDirectory(std::u16string_view path);
/// Only an empty one, and no volume.
bool RemoveDirectory(std::u16string_view path);
bool DeleteFile(std::u16string_view path);

/// The copy appears whole or not at all, with the source's attributes and write time. Copying a file
/// onto itself fails.
bool CopyFile(std::u16string_view source, std::u16string_view destination, bool failIfExists = false);

/// Renames or moves a file, also to another volume, or a folder within its volume. An existing
/// destination gives ERROR_ALREADY_EXISTS, unless both are files and `replace` is set. A failed move
/// leaves both as they were.
bool MoveFile(std::u16string_view source, std::u16string_view destination, bool replace = false);
