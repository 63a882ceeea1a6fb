// A ZIP archive: its central directory, held in memory, and the data of its stored and deflated entries.
#pragma once

#include "platform/binary.h"
#include "platform/storage/file.h"

namespace qv::zip {

struct ArchiveEntry {
    /// With '/' between folders, in whatever code page its maker used.
    std::string name;
    /// Whether its maker says that the name is UTF-8.
    bool utf8Name = false;
    BYTE versionNeeded = 0;
    BYTE systemNeeded = 0;
    WORD method = 0;
    DWORD crc = 0;
    DWORD compressedSize = 0;
    DWORD size = 0;
    WORD disk = 0;
    DWORD headerOffset = 0;
};

/// The archive's bytes, read a window at a time. A book's entries lie one after another, so most of them, header
/// and data, are found in the window that was read for those before them.
class ReadAhead {
public:
    /// `size` bytes at `offset`, from the window, or else read into a new one of at least `wanted` bytes there.
    /// Nothing when the file ends before them or cannot be read.
    std::optional<ByteSpan> Get(File& file, std::uint64_t offset, std::size_t size, std::size_t wanted);

private:
    Bytes m_bytes;
    std::uint64_t m_offset = 0;
};

/// Whatever fails logs why.
class Archive {
public:
    static std::optional<Archive> Openzip(std::u16string_view path);

    const std::vector<ArchiveEntry>& Entries() const { return m_entries; }
    /// The entry's content, checked against its CRC. `file` is the archive's file.
    std::optional<Bytes> readuncompresszip(File& file, const ArchiveEntry& entry) const;
    /// The same, of one entry after another: an entry of up to kLargestReadWhole compressed bytes is read whole, with
    /// its header, through the window.
    std::optional<Bytes> readuncompresszip(File& file, const ArchiveEntry& entry, ReadAhead& ahead) const;

    static constexpr std::size_t kLargestReadWhole = 1 << 20;

private:
    bool IsSupported(const ArchiveEntry& entry) const;
    /// The size that the entry claims, unless it cannot hold it.
    bool IsWithinBounds(const ArchiveEntry& entry) const;

    std::vector<ArchiveEntry> m_entries;
    WORD m_disk = 0;
    /// The file's size when the directory was read: an archive that changes is opened again.
    std::uint64_t m_size = 0;
};

} // namespace qv::zip
