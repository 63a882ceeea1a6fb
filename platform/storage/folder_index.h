// Finds a name in a host folder without regard to letter case. Only the storage layer includes this.
//
// The folders that this process has read are remembered, and the host tells of every change in them
// as it happens, from whichever process: a name is then found, and a folder listed, without asking
// the host again. Where the host cannot tell, only large folders are remembered, until their time
// stamp changes.
#pragma once

#include "platform/storage/host_file.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv::platform {

/// What the device calls a host file: bad bytes and backslashes become U+FFFD.
std::u16string DeviceName(std::string_view hostName);

/// The host's spelling of the name.
std::optional<std::string> FindInFolder(const std::string& folder, std::u16string_view name);

/// Whether a name stands in the device's home, as the host had told up to the last walk through remembered folders
/// (each of which first reads all that the host has told). Nothing where the host does not tell.
std::optional<bool> HeardInHome(const std::string& name);

/// Tells that this process has just made the name, so that filling a folder does not read it over and over.
void NoteNewName(const std::string& folder, const std::string& hostName);

/// Tells that this process has just removed the folder: what was remembered of it is forgotten at once, and what the
/// host has yet to tell of the names that were in it is passed over as it is read.
void NoteRemovedFolder(const std::string& folder);

/// A file below a volume's folder, found without asking the host.
class FolderHandle;

struct KnownFile {
    /// The host's path of the folder that holds it, and its name there.
    std::string folderPath;
    std::string name;
    /// The folder, open.
    std::shared_ptr<const FolderHandle> folder;
    /// Known to be a plain file; else the caller looks, and may tell with NotePlainFile.
    bool plain = false;
    std::uint64_t version = 0;
};

/// False unless every folder on the way is remembered and each name on the way is a folder. The
/// names are the path's components after the volume. The file's strings are reused, so that one
/// kept for the purpose makes no allocation once they have grown. Unless it is told not to catch up, it first hears
/// what the host has to tell.
bool FindKnownFile(const std::string& volumeFolder, std::span<const std::u16string_view> names, KnownFile& file,
                   bool catchUp = true);

/// Hears what the host has to tell, and gives how many changes it has told of so far. Files found without catching
/// up are the ones that their paths name if the count is the same before they are found and after they are opened.
std::uint64_t CatchUpWithHost();

/// False unless every folder on the way is remembered and the last name, in any letter case, is free in its
/// folder: the file then holds the folder and the name as it would be made.
bool FindFreeName(const std::string& volumeFolder, std::span<const std::u16string_view> names, KnownFile& file);

/// Opens a known file by its folder, or makes a free one with O_CREAT. -1, and errno, on failure.
int OpenKnownFile(const KnownFile& file, int flags, mode_t permissions = 0);
/// The same, for a name in the folder, held open, whose host path is given.
int OpenKnownFile(const FolderHandle* folder, const std::string& folderPath, const std::string& name, int flags,
                  mode_t permissions = 0);

/// Tells that the file found is a plain one, unless the host has told of a change to it meanwhile.
void NotePlainFile(const KnownFile& file);

/// What a name in a folder is, as far as a listing tells: anything else is looked at.
enum class EntryKind : unsigned char { Other, File, Folder };

struct ListedName {
    std::string name;
    EntryKind kind = EntryKind::Other;
    /// Filled in by a search.
    std::u16string deviceName;
    /// The file's stored attributes and creation time as a watched folder remembers them, with
    /// the file's change time when they were read: good only while that change time holds.
    std::optional<std::optional<StoredMetadata>> metadata;
    std::int64_t metadataChangedNs = 0;
};

/// The names in a folder: from memory while it is remembered, else read from the host, and
/// remembered where the host tells of changes, each with the metadata remembered of it. The status is the folder's,
/// taken before. Nothing when the folder cannot be read. They come in the order of a search: by their device
/// names in lower case, and names that differ only in case by the host's spelling.
std::optional<std::vector<ListedName>> ListFolder(const std::string& folder, const HostStatus& status);

/// Keeps what was read of a file at that change time, once the file has been still for a while.
void RememberMetadata(const std::string& folder, const std::string& name, std::int64_t changedNs,
                      const std::optional<StoredMetadata>& stored);

} // namespace qv::platform
