/*
 * Changes files and folders on the mounted volumes. The calls resolve their paths to Locations,
 * check that the change is allowed, and only then touch the host's files. CopyFile, and MoveFile
 * between volumes, go through Copy, which fills a draft beside the destination and renames it into
 * place; a move within a volume is a rename alone. New names and removed folders are noted with
 * the folder index, so that its remembered listings keep up.
 */
#include "platform/storage/file_system.h"

#include "platform/scope_exit.h"
#include "platform/storage/folder_index.h"
#include "platform/storage/location.h"
#include "platform/storage/storage_faults.h"
#include "platform/text/unicode.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

using namespace qv::platform;

namespace {

// Other bits are dropped without an error: 0x13 is stored as 0x03, and FILE_ATTRIBUTE_NORMAL alone
// clears all three.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

/// A copy notices a pulled volume after this much at the latest.
constexpr std::size_t kCopyStep = 4 << 20;

/// The device's paths of a copy's two ends, for the storage faults.
struct Ends {
    std::u16string_view source;
    std::u16string_view destination;
};

bool CopyContent(const Location& source, const Location& destination, const Descriptor& in, const Descriptor& out,
                 Ends ends)
{
    // Each end's volume must be the one on which its path was found: the file manager may have been held
    // between finding them and copying while a card went and came back.
    for (;;) {
        if (!source.CheckStillMounted() || !destination.CheckStillMounted())
            return false;
        if (storage_faults::Fails(StorageOperation::Read, ends.source)
            || storage_faults::Fails(StorageOperation::Write, ends.destination))
            return false;
        // Without an offset, sendfile moves both descriptors on, so each round continues where the
        // last one ended. A file of 10 MiB takes 4, 4 and 2 MiB if no round falls short, then a
        // round that gives 0 and ends the copy.
        const ssize_t count = sendfile(out.Get(), in.Get(), nullptr, kCopyStep);
        if (count < 0)
            return FailWithHostError();
        // Checked again before a count of 0 is taken for the end, so that a copy cut off by a
        // pulled volume does not pass as whole.
        if (!source.CheckStillMounted() || !destination.CheckStillMounted())
            return false;
        if (count == 0)
            return true;
    }
}

/// Within the destination's volume; `path` is the device's name of what is renamed.
bool Rename(const std::string& hostPath, const Location& destination, std::u16string_view path)
{
    if (storage_faults::Fails(StorageOperation::Rename, path) || !destination.CheckStillMounted())
        return false;
    if (!destination.volume->RenameHostFile(hostPath, destination.Path()))
        return FailWithHostError();
    NoteNewName(destination.folder, destination.name);
    return true;
}

bool Copy(const Location& source, const Location& destination, const Metadata& metadata, Ends ends)
{
    if (source.IsFolder())
        return Fail(ERROR_ACCESS_DENIED);
    if (!destination.CheckFileWritable() || !destination.volume->Reserve(source.status->size))
        return false;
    // Declared before the descriptors and the draft's guard, so it runs after them: the draft is
    // unlinked and closed before its room is given back.
    qv::ScopeExit giveBack([&] { destination.volume->Release(source.status->size); });

    if (storage_faults::Fails(StorageOperation::Open, ends.source) || !source.CheckStillMounted())
        return false;
    const Descriptor in(open(source.Path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (in.Get() < 0)
        return FailWithHostError();
    if (storage_faults::Fails(StorageOperation::Open, ends.destination) || !destination.CheckStillMounted())
        return false;
    // In the destination's own folder, so that the last step is a rename within one volume, which
    // shows the file whole or not at all. Until then, searches leave the draft out.
    const std::string draft = NewDraftPath(destination.folder);
    const Descriptor out(open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, kFilePermissions));
    if (out.Get() < 0)
        return FailWithHostError();
    const qv::ScopeExit dropDraft([&] { unlink(draft.c_str()); });
    if (!CopyContent(source, destination, in, out, ends))
        return false;
    // Attributes and times go on before the rename, so that the file does not first appear under
    // its final name without them. The write time must follow the content, as writing would set it
    // anew.
    metadata.Write(draft);
    out.SetWriteTime(FileTimeFromHost(source.status->writtenNs));
    if (!Rename(draft, destination, ends.destination))
        return false;
    giveBack.Dismiss();
    return true;
}

} // namespace

bool SetFileAttributes(std::u16string_view path, DWORD attributes)
{
    const auto location = Location::OfExisting(path);
    if (!location || !location->volume->CheckWritable())
        return false;
    const Metadata old = location->ReadMetadata();
    const Metadata metadata{attributes & kSettableAttributes, old.creationTime};
    if (metadata.attributes == old.attributes)
        return true;
    // The host may have made the file read-only in its own way.
    chmod(location->Path().c_str(), location->status->permissions | S_IWUSR);
    return metadata.Write(location->Path()) || FailWithHostError();
}

bool CreateDirectory(std::u16string_view path)
{
    const auto location = Location::Of(path);
    if (!location)
        return false;
    if (location->status)
        return Fail(ERROR_ALREADY_EXISTS);
    if (!location->volume->CheckWritable() || !location->CheckNewName())
        return false;
    if (mkdir(location->Path().c_str(), kFolderPermissions) != 0)
        return FailWithHostError();
    // The folder counts as made even if its creation time cannot be stored.
    Metadata{.creationTime = GetCurrentFileTime()}.Write(location->Path());
    NoteNewName(location->folder, location->name);
    return true;
}

bool qv::CreateDirectories(std::u16string_view path)
{
    if (IsFolder(path))
        return true;
    // Checked before anything is made, so that a path that is too long leaves no parents behind.
    if (path.size() >= MAX_PATH)
        return Fail(ERROR_FILENAME_EXCED_RANGE);
    std::u16string folder;
    for (const std::u16string_view component : SplitPath(path)) {
        folder.append(u"\\").append(component);
        // "\Card\a\b" tries "\Card", "\Card\a" and "\Card\a\b" in turn. One that exists passes
        // only if it is a folder; a file in the way ends the call. The error is read before
        // IsFolder, whose own lookup may replace it.
        if (!CreateDirectory(folder) && !(GetLastError() == ERROR_ALREADY_EXISTS && IsFolder(folder)))
            return false;
    }
    return !folder.empty() || Fail(ERROR_INVALID_NAME);
}

bool RemoveDirectory(std::u16string_view path)
{
    const auto location = Location::OfExisting(path);
    if (!location || !location->volume->CheckWritable())
        return false;
    if (location->IsVolume())
        return Fail(ERROR_ACCESS_DENIED);
    if (storage_faults::Fails(StorageOperation::Delete, path))
        return false;
    // rmdir takes only an empty folder, and searches do not show drafts: one left behind would
    // keep a folder that looks empty from being removed.
    for (const std::string& name : ReadHostFolder(location->Path())) {
        if (!IsDraft(name))
            continue;
        // The size must be read while the draft is still there.
        const auto draft = HostStatus::Of(location->Path() + '/' + name);
        if (RemoveIfAbandonedDraft(location->Path(), name))
            location->volume->Release(draft ? draft->size : 0);
    }
    if (rmdir(location->Path().c_str()) != 0)
        return FailWithHostError();
    NoteRemovedFolder(location->Path());
    return true;
}

bool DeleteFile(std::u16string_view path)
{
    const auto location = Location::OfExisting(path);
    return location && location->CheckFileWritable() && !storage_faults::Fails(StorageOperation::Delete, path)
           && (location->volume->RemoveHostFile(location->Path()) || FailWithHostError());
}

bool CopyFile(std::u16string_view source, std::u16string_view destination, bool failIfExists)
{
    const auto from = Location::OfExisting(source);
    const auto to = from ? Location::Of(destination) : std::nullopt;
    if (!to)
        return false;
    if (to->status && failIfExists)
        return Fail(ERROR_FILE_EXISTS);
    if (from->Path() == to->Path())
        return Fail(ERROR_SHARING_VIOLATION);
    // The copy counts as created now but takes over the source's attributes. MoveFile passes the
    // old metadata whole instead, and so keeps the creation time.
    return Copy(*from, *to, {from->ReadMetadata().attributes, GetCurrentFileTime()}, {source, destination});
}

bool MoveFile(std::u16string_view source, std::u16string_view destination, bool replace)
{
    const auto from = Location::OfExisting(source);
    auto to = from ? Location::Of(destination) : std::nullopt;
    if (!to || !from->volume->CheckWritable())
        return false;
    if (from->IsVolume())
        return Fail(ERROR_ACCESS_DENIED);

    // This must come before the test for an existing destination, which would refuse a mere change
    // of case: "a.txt" and "A.TXT" lead to the same host file.
    if (from->Path() == to->Path()) {
        // Only the letter case can change.
        const std::u16string_view spelling = SplitPath(destination).back();
        if (spelling == u"." || spelling == u"..")
            return Fail(ERROR_INVALID_NAME);
        // Both Locations carry the spelling that exists, so the one asked for must be put in, or
        // the rename would change nothing.
        to->name = qv::ToUtf8(spelling);
        return Rename(from->Path(), *to, source);
    }
    if (to->status && (!replace || from->IsFolder() || to->IsFolder()))
        return Fail(ERROR_ALREADY_EXISTS);
    if (from->volume == to->volume)
        return to->CheckFileWritable() && Rename(from->Path(), *to, source);

    // Deleting the source needs write permission on its folder. Asking before the copy lets such a
    // move fail while the destination is still untouched.
    if (access(from->folder.c_str(), W_OK) != 0)
        return FailWithHostError();
    // The source goes only once its copy is whole, and only from the volume on which it was found.
    return Copy(*from, *to, from->ReadMetadata(), {source, destination})
           && !storage_faults::Fails(StorageOperation::Delete, source) && from->CheckStillMounted()
           && (from->volume->RemoveHostFile(from->Path()) || FailWithHostError());
}
