// Reading and writing the device's files.
//
// A path begins with its volume ("\NandFlash\Books\a.txt"), takes either slash and any letter case,
// and is shorter than MAX_PATH. Whatever fails sets the last error. Any number of Files may have the
// same file open.
#pragma once

#include "platform/kernel/error.h"
#include "platform/types.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv::platform {
class Volume;
}

namespace qv {

/// An open file. What Write has accepted survives a power cut once the file has been flushed or
/// closed; until then a cut may keep all of it, none of it, or some of its sectors. A file that was
/// made, or emptied by opening it, is there at once. Once its volume has been pulled or formatted,
/// every call fails with ERROR_NOT_READY.
class File {
public:
    enum class Mode {
        Read,      ///< An existing file, for reading only. The other modes read and write.
        Update,    ///< An existing file.
        Create,    ///< Made, or emptied; it keeps its attributes.
        CreateNew, ///< Made; fails with ERROR_FILE_EXISTS.
        Append,    ///< Made when missing. Every write goes to the end, whoever else writes.
    };

    /// What a file that this open makes or changes is stamped with. Every listing shows the device's clock; a
    /// program's own copy that no listing shows may keep the host's stamps instead, at two calls to the host less.
    enum class Stamps {
        Device,
        Host, ///< A file made so has no attributes, and the host's times.
    };

    File();
    explicit File(std::u16string_view path, Mode mode = Mode::Read, Stamps stamps = Stamps::Device);
    File(File&&) noexcept;
    File& operator=(File&&) noexcept;
    ~File();

    bool Open(std::u16string_view path, Mode mode = Mode::Read, Stamps stamps = Stamps::Device);
    /// Opens each file for reading, as Open does, in their order; the last error is the last failure's. The host is
    /// asked once, after all have opened, whether a folder on their way changed meanwhile: quicker for many files.
    static std::vector<File> OpenEach(std::span<const std::u16string_view> paths);
    void Close();
    bool IsOpen() const { return m_state != nullptr; }
    explicit operator bool() const { return IsOpen(); }

    /// The number of bytes read: fewer than asked for only at the end or on an error.
    std::size_t Read(std::span<BYTE> buffer);
    bool ReadExactly(std::span<BYTE> buffer) { return Read(buffer) == buffer.size(); }
    /// Leaves the position alone, so several threads may call it at once.
    std::size_t ReadAt(std::uint64_t offset, std::span<BYTE> buffer) const;

    /// Writes nothing, with ERROR_DISK_FULL, when the volume has no room for all of it.
    bool Write(std::span<const BYTE> bytes);
    bool Write(std::string_view bytes);

    /// From the start. A position beyond the end is allowed.
    bool Seek(std::uint64_t position);
    std::uint64_t Position() const;
    /// 0 on an error.
    std::uint64_t Size() const;
    bool Resize(std::uint64_t size);

    /// What has been written survives a power cut from now on. Closing a file that was written does
    /// this too.
    bool Flush();

private:
    friend class FileReplacement;
    struct State;
    bool Open(std::u16string_view path, Mode mode, Stamps stamps, bool catchUp);
    bool OpenFile(std::u16string_view path, Mode mode, Stamps stamps, bool catchUp);
    /// Nothing when only the full walk of the path can tell.
    std::optional<bool> CreateFreeName(std::u16string_view path, Mode mode, Stamps stamps);
    std::unique_ptr<State> m_state;
};

/// New content for a file, which takes its place in one step or not at all: a power cut, a full disk
/// or leaving without Commit keeps the old content, and once Commit has returned a cut keeps the new. The file keeps
/// its attributes and creation time, and need not exist yet. A read-only file is not replaced.
class FileReplacement {
public:
    explicit FileReplacement(std::u16string_view path);
    ~FileReplacement();

    explicit operator bool() const { return m_content.IsOpen(); }
    File& Content() { return m_content; }

    /// False also when opening or any write has failed; the last error is then that failure's.
    bool Commit();

private:
    File m_content;
    DWORD m_openError = ERROR_INVALID_HANDLE;
    platform::Volume* m_volume = nullptr;
    std::u16string m_path;
    std::string m_draftPath;
};

/// The way to save: a FileReplacement with that content.
bool ReplaceFile(std::u16string_view path, std::span<const BYTE> content);
bool ReplaceFile(std::u16string_view path, std::string_view content);

inline constexpr std::size_t kLargestWholeFile = 256 << 20;

/// A file above the limit fails with ERROR_NOT_ENOUGH_MEMORY.
std::optional<std::vector<BYTE>> ReadWholeFile(std::u16string_view path, std::size_t limit = kLargestWholeFile);
/// The same bytes, held in a string.
std::optional<std::string> ReadWholeText(std::u16string_view path, std::size_t limit = kLargestWholeFile);

} // namespace qv
