#include "platform/storage/file.h"

#include "platform/kernel/debug.h"
#include "platform/storage/folder_index.h"
#include "platform/storage/location.h"
#include "platform/storage/power_loss.h"
#include "platform/storage/storage_faults.h"
#include "platform/text/format.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <new>
#include <span>
#include <utility>

namespace qv {

using namespace platform;

namespace {

/// The path of an open file, held in the file's own state: an open file's path is always shorter than MAX_PATH, so
/// opening one makes no allocation for it.
class HeldPath {
public:
    HeldPath& operator=(std::u16string_view path)
    {
        m_size = std::min(path.size(), m_characters.size());
        std::copy_n(path.begin(), m_size, m_characters.begin());
        return *this;
    }
    operator std::u16string_view() const { return {m_characters.data(), m_size}; }

private:
    std::array<char16_t, MAX_PATH> m_characters;
    std::size_t m_size = 0;
};

/// Blocks of open files' state that a thread has given back, for its next opens: a folder's songs are opened a few
/// dozen at a time, more than the heap keeps at hand for a thread.
class KeptBlocks {
public:
    ~KeptBlocks()
    {
        for (void* block : std::span(m_blocks).first(m_count))
            ::operator delete(block);
        t_gone = true;
    }

    static void* Take(std::size_t size)
    {
        if (t_gone || t_kept.m_count == 0)
            return ::operator new(size);
        return t_kept.m_blocks[--t_kept.m_count];
    }

    static void Give(void* block)
    {
        if (t_gone || t_kept.m_count == kMost)
            return ::operator delete(block);
        t_kept.m_blocks[t_kept.m_count++] = block;
    }

private:
#ifdef __SANITIZE_ADDRESS__
    // Each block goes back to the heap, which then sees a use after the close.
    static constexpr std::size_t kMost = 0;
#else
    static constexpr std::size_t kMost = 64;
#endif
    std::array<void*, kMost> m_blocks{};
    std::size_t m_count = 0;

    static thread_local KeptBlocks t_kept;
    /// Set once the thread's blocks are freed as it ends, after which every block goes back to the heap.
    static thread_local bool t_gone;
};

thread_local KeptBlocks KeptBlocks::t_kept;
thread_local bool KeptBlocks::t_gone = false;

} // namespace

struct File::State {
    static void* operator new(std::size_t size) { return KeptBlocks::Take(size); }
    static void operator delete(void* block) { KeptBlocks::Give(block); }

    /// Only a file that can be written keeps a journal for the power-loss mode, so an open for reading
    /// costs no look at the mode.
    State(int opened, Location where, bool appending, bool journalling)
        : descriptor(opened), location(std::move(where)), mountCount(location.volume->MountCount()), appends(appending),
          journals(journalling)
    {
    }

    /// Null when the host refuses.
    static std::unique_ptr<State> Open(const std::string& path, int flags, Location location)
    {
        const int opened = open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, kFilePermissions);
        if (opened < 0) {
            FailWithHostError();
            return nullptr;
        }
        return std::make_unique<State>(opened, std::move(location), flags & O_APPEND,
                                       (flags & O_ACCMODE) != O_RDONLY && power_loss::IsOn());
    }

    static bool Usable(const std::unique_ptr<State>& state)
    {
        if (!state)
            return Fail(ERROR_INVALID_HANDLE);
        return state->location.volume->MountCount() == state->mountCount || Fail(ERROR_NOT_READY);
    }

    std::uint64_t Size() const
    {
        struct stat status;
        return fstat(descriptor.Get(), &status) == 0 ? status.st_size : 0;
    }

    bool MakeRoomUpTo(std::uint64_t end, std::uint64_t size) const
    {
        return location.volume->CheckWritable() && location.volume->Reserve(end - std::min(end, size));
    }

    /// Gives back what was booked for growing from `before` to `end` and did not come to be.
    void GiveBackUnused(std::uint64_t before, std::uint64_t end) const
    {
        if (end > before)
            location.volume->Release(end - std::clamp(Size(), before, end));
    }

    /// The size before a change, which a file that this open made exclusively has without asking the host.
    std::uint64_t SizeBeforeChange() { return std::exchange(made, false) ? 0 : Size(); }

    bool Write(std::span<const BYTE> bytes)
    {
        const std::uint64_t before = SizeBeforeChange();
        if (appends)
            position = before;
        const std::uint64_t end = position + bytes.size();
        if (!MakeRoomUpTo(end, before))
            return false;
        if (journals)
            power_loss::BeforeWrite(descriptor.Get(), position, bytes.size());
        while (!bytes.empty()) {
            const ssize_t count = pwrite(descriptor.Get(), bytes.data(), bytes.size(), static_cast<off_t>(position));
            if (count < 0) {
                const bool failed = FailWithHostError();
                GiveBackUnused(before, end);
                return failed;
            }
            position += count;
            bytes = bytes.subspan(count);
        }
        return true;
    }

    bool Resize(std::uint64_t size)
    {
        const std::uint64_t before = SizeBeforeChange();
        if (!MakeRoomUpTo(size, before))
            return false;
        if (journals)
            power_loss::BeforeResize(descriptor.Get(), size);
        if (ftruncate(descriptor.Get(), static_cast<off_t>(size)) != 0) {
            const bool failed = FailWithHostError();
            GiveBackUnused(before, size);
            return failed;
        }
        if (size < before)
            location.volume->Release(before - size);
        return true;
    }

    /// The host keeps what it has accepted through a cut of the device, so only the power-loss mode
    /// has anything to do.
    void Flush() const
    {
        if (journals)
            power_loss::Flushed(descriptor.Get());
    }

    /// Records how a change went.
    bool Changed(bool succeeded)
    {
        changed = changed || succeeded;
        if (!succeeded)
            writeError = GetLastError();
        return succeeded;
    }

    Descriptor descriptor;
    Location location;
    DWORD mountCount;
    bool appends;
    bool journals;
    std::uint64_t position = 0;
    /// Made empty by this open with O_EXCL, and not changed since.
    bool made = false;
    bool changed = false;
    /// Stamped with the device's clock when changed.
    bool deviceStamps = true;
    DWORD writeError = ERROR_SUCCESS;
    /// The device's name of the file, for the storage faults.
    HeldPath path;
};

namespace {

Metadata MetadataToKeep(const Location& location)
{
    return location.status ? location.ReadMetadata() : Metadata{.creationTime = GetCurrentFileTime()};
}

std::span<const BYTE> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const BYTE*>(text.data()), text.size()};
}

template <typename Bytes>
std::optional<Bytes> ReadWhole(std::u16string_view path, std::size_t limit)
{
    File file(path);
    if (!file)
        return std::nullopt;
    const std::uint64_t size = file.Size();
    if (size > limit)
        return Fail<std::optional<Bytes>>(ERROR_NOT_ENOUGH_MEMORY);
    Bytes bytes(size, 0);
    if (!file.ReadExactly({reinterpret_cast<BYTE*>(bytes.data()), bytes.size()}))
        return std::nullopt;
    return bytes;
}

} // namespace

File::File() = default;
File::File(File&&) noexcept = default;

File::File(std::u16string_view path, Mode mode, Stamps stamps)
{
    Open(path, mode, stamps);
}

File& File::operator=(File&& other) noexcept
{
    Close();
    m_state = std::move(other.m_state);
    return *this;
}

File::~File()
{
    Close();
}

bool File::Open(std::u16string_view path, Mode mode, Stamps stamps)
{
    return Open(path, mode, stamps, /*catchUp=*/true);
}

std::vector<File> File::OpenEach(std::span<const std::u16string_view> paths)
{
    std::vector<File> files(paths.size());
    if (paths.empty())
        return files;
    const std::uint64_t told = CatchUpWithHost();
    DWORD error = ERROR_SUCCESS;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!files[i].Open(paths[i], Mode::Read, Stamps::Device, /*catchUp=*/false))
            error = GetLastError();
    }
    // What the host tells is queued by the change itself, so with nothing told no file opened by a folder that had
    // moved on. Else each is opened again, after hearing it.
    if (CatchUpWithHost() != told) {
        error = ERROR_SUCCESS;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (!files[i].Open(paths[i]))
                error = GetLastError();
        }
    }
    SetLastError(error);
    return files;
}

bool File::Open(std::u16string_view path, Mode mode, Stamps stamps, bool catchUp)
{
    Close();
    if (storage_faults::Fails(StorageOperation::Open, path))
        return false;
    if (OpenFile(path, mode, stamps, catchUp)) {
        m_state->path = path;
        m_state->deviceStamps = stamps == Stamps::Device;
    }
    return IsOpen();
}

bool File::OpenFile(std::u16string_view path, Mode mode, Stamps stamps, bool catchUp)
{
    if (mode == Mode::Read) {
        if (auto opened = Location::OpenPlainFile(path, O_RDONLY, catchUp)) {
            // Only a replacement needs to know where its file is.
            m_state = std::make_unique<State>(opened->second, Location{.volume = opened->first}, /*appending=*/false,
                                              /*journalling=*/false);
            return true;
        }
    }
    const bool mustExist = mode == Mode::Read || mode == Mode::Update;
    if (!mustExist) {
        if (const auto made = CreateFreeName(path, mode, stamps))
            return *made;
    }
    const auto location = mustExist ? Location::OfExisting(path) : Location::Of(path);
    if (!location)
        return false;
    if (mode == Mode::CreateNew && location->status)
        return Fail(ERROR_FILE_EXISTS);
    if (location->IsFolder())
        return Fail(ERROR_ACCESS_DENIED);
    if (mode != Mode::Read && !location->CheckFileWritable())
        return false;

    const std::string hostPath = location->Path();
    const int flags = (mode == Mode::Read ? O_RDONLY : O_RDWR) | (mode == Mode::Append ? O_APPEND : 0);
    if (location->status && mode != Mode::Create) {
        m_state = State::Open(hostPath, flags, *location);
        return IsOpen();
    }

    // Emptying makes a new file, because the old one may be a program or library that is running.
    const Metadata metadata = MetadataToKeep(*location);
    if (location->status)
        location->volume->RemoveHostFile(hostPath);
    m_state = State::Open(hostPath, flags | O_CREAT | (mode == Mode::CreateNew ? O_EXCL : 0), *location);
    if (!m_state)
        return false;
    // What an emptied file had is kept whatever the stamps.
    if (stamps == Stamps::Device || location->status)
        metadata.Write(m_state->descriptor.Get());
    NoteNewName(location->folder, location->name);
    return m_state->Changed(true);
}

std::optional<bool> File::CreateFreeName(std::u16string_view path, Mode mode, Stamps stamps)
{
    auto free = Location::OfFreeName(path);
    if (!free)
        return std::nullopt;
    auto& [location, folder] = *free;
    if (!location.CheckFileWritable())
        return false;
    const Metadata metadata{.creationTime = GetCurrentFileTime()};
    // Exclusive, so that a file made meanwhile by another process is left to the full walk.
    const int flags = O_RDWR | (mode == Mode::Append ? O_APPEND : 0);
    const int opened = OpenKnownFile(folder.get(), location.folder, location.name,
                                     flags | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kFilePermissions);
    if (opened < 0)
        return std::nullopt;
    // The walk to the free name has just heard all that the host told, so the mode is known without asking again.
    m_state = std::make_unique<State>(opened, std::move(location), mode == Mode::Append, power_loss::IsOnAsLastTold());
    m_state->made = true;
    if (stamps == Stamps::Device)
        metadata.Write(opened);
    NoteNewName(m_state->location.folder, m_state->location.name);
    return m_state->Changed(true);
}

void File::Close()
{
    if (m_state && m_state->changed) {
        if (m_state->deviceStamps)
            m_state->descriptor.SetWriteTime(GetCurrentFileTime());
        // Closing cannot tell of a failed flush: what was written then stays as unsure as before.
        if (!storage_faults::Fails(StorageOperation::Flush, m_state->path))
            m_state->Flush();
    }
    m_state.reset();
}

bool File::Flush()
{
    // A test may hold the process in the fault's check while the volume goes: it is asked after it too.
    if (!State::Usable(m_state) || storage_faults::Fails(StorageOperation::Flush, m_state->path)
        || !State::Usable(m_state))
        return false;
    m_state->Flush();
    return true;
}

std::size_t File::Read(std::span<BYTE> buffer)
{
    const std::size_t count = ReadAt(Position(), buffer);
    if (m_state)
        m_state->position += count;
    return count;
}

std::size_t File::ReadAt(std::uint64_t offset, std::span<BYTE> buffer) const
{
    if (m_state && !buffer.empty() && storage_faults::Fails(StorageOperation::Read, m_state->path))
        return 0;
    std::size_t total = 0;
    while (total < buffer.size() && State::Usable(m_state)) {
        const ssize_t count =
            pread(m_state->descriptor.Get(), &buffer[total], buffer.size() - total, static_cast<off_t>(offset + total));
        if (count < 0)
            FailWithHostError();
        if (count <= 0)
            break;
        total += count;
    }
    return total;
}

bool File::Write(std::span<const BYTE> bytes)
{
    if (!State::Usable(m_state))
        return false;
    StorageFailure failure{};
    if (storage_faults::Fails(StorageOperation::Write, m_state->path, &failure)) {
        // A short write stores the first half before the volume fills up.
        if (failure == StorageFailure::ShortWrite && m_state->Write(bytes.first(bytes.size() / 2))) {
            m_state->changed = true;
            SetLastError(ERROR_DISK_FULL);
        }
        return m_state->Changed(false);
    }
    return m_state->Changed(State::Usable(m_state) && m_state->Write(bytes));
}

bool File::Write(std::string_view bytes)
{
    return Write(AsBytes(bytes));
}

bool File::Seek(std::uint64_t position)
{
    if (!State::Usable(m_state))
        return false;
    if (position > INT64_MAX)
        return Fail(ERROR_INVALID_PARAMETER);
    m_state->position = position;
    return true;
}

std::uint64_t File::Position() const
{
    return m_state ? m_state->position : 0;
}

std::uint64_t File::Size() const
{
    return State::Usable(m_state) ? m_state->Size() : 0;
}

bool File::Resize(std::uint64_t size)
{
    if (!State::Usable(m_state))
        return false;
    if (storage_faults::Fails(StorageOperation::Write, m_state->path))
        return m_state->Changed(false);
    return m_state->Changed(State::Usable(m_state) && m_state->Resize(size));
}

FileReplacement::FileReplacement(std::u16string_view path) : m_path(path)
{
    if (storage_faults::Fails(StorageOperation::Open, path)) {
        m_openError = GetLastError();
        return;
    }
    if (const auto location = Location::Of(path); location && location->CheckFileWritable()) {
        m_volume = location->volume;
        m_draftPath = NewDraftPath(location->folder);
        m_content.m_state = File::State::Open(m_draftPath, O_RDWR | O_CREAT | O_TRUNC, *location);
        if (m_content) {
            m_content.m_state->path = path;
            MetadataToKeep(*location).Write(m_content.m_state->descriptor.Get());
            return;
        }
    }
    m_openError = GetLastError();
}

FileReplacement::~FileReplacement()
{
    if (!m_draftPath.empty())
        m_volume->RemoveHostFile(m_draftPath);
}

bool FileReplacement::Commit()
{
    const auto state = std::move(m_content.m_state);
    if (!state)
        return Fail(m_openError);
    if (!File::State::Usable(state))
        return false;
    if (state->writeError != ERROR_SUCCESS)
        return Fail(state->writeError);

    state->descriptor.SetWriteTime(GetCurrentFileTime());
    // Told before each step, so that a power cut can be placed there (the simulator holds a program at a
    // line of its log).
    OutputDebugString(Format("Flushing the draft of %s\r\n", m_path));
    // The content must be on the flash before its name points at it. Each step asks again whether the volume
    // is there, as a test may have held the process in the step's check while a card went.
    if (storage_faults::Fails(StorageOperation::Flush, m_path) || !File::State::Usable(state))
        return false;
    state->Flush();
    OutputDebugString(Format("Replacing %s with its draft\r\n", m_path));
    if (storage_faults::Fails(StorageOperation::Rename, m_path) || !File::State::Usable(state))
        return false;
    if (!m_volume->RenameHostFile(m_draftPath, state->location.Path()))
        return FailWithHostError();
    m_draftPath.clear();
    NoteNewName(state->location.folder, state->location.name);
    return true;
}

bool ReplaceFile(std::u16string_view path, std::span<const BYTE> content)
{
    FileReplacement replacement(path);
    replacement.Content().Write(content);
    return replacement.Commit();
}

bool ReplaceFile(std::u16string_view path, std::string_view content)
{
    return ReplaceFile(path, AsBytes(content));
}

std::optional<std::vector<BYTE>> ReadWholeFile(std::u16string_view path, std::size_t limit)
{
    return ReadWhole<std::vector<BYTE>>(path, limit);
}

std::optional<std::string> ReadWholeText(std::u16string_view path, std::size_t limit)
{
    return ReadWhole<std::string>(path, limit);
}

} // namespace qv
