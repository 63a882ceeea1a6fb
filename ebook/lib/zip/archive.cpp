/*
 * Lists the entries of a ZIP file and unpacks them one at a time into memory. Openzip finds the
 * end record, reads the central directory it points to and keeps the entries, the disk number and
 * the file size, but not the file: the caller passes it in again for each read. Both ways of
 * reading check the method and the claimed sizes before they allocate, take the place of the data
 * from the local header, and compare the check code of the result. Small entries go through a
 * ReadAhead window that can serve several neighbours with one read; larger ones are read from the
 * file directly.
 */
#include "ebook/lib/zip/archive.h"

#include "core/util/log.h"
#include "ebook/lib/zip/inflate.h"
#include "package/check_code.h"

#include <algorithm>
#include <array>

namespace qv::zip {
namespace {

constexpr std::string_view kEndSignature = "PK\x05\x06";
constexpr std::size_t kEndRecordSize = 22;
constexpr std::uint64_t kFirstSearchWindow = 1024;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kLocalLengthsOffset = 26;

constexpr WORD kUtf8NameFlag = 1 << 11;

constexpr WORD kStored = 0;
constexpr WORD kDeflated = 8;
constexpr BYTE kNewestVersion = 20;
/// Two bits for a match of 258 bytes.
constexpr std::uint64_t kBestCompression = 1032;

struct EndRecord {
    WORD disk = 0;
    WORD directoryDisk = 0;
    WORD entriesOnDisk = 0;
    WORD entries = 0;
    DWORD directorySize = 0;
    DWORD directoryOffset = 0;

    /// Some makers count every entry twice.
    bool IsSingleDisk() const
    {
        // With every entry counted twice, 10 on the disk go with a total of 5. An archive without
        // entries is refused here.
        return disk == directoryDisk && entries >= 1 && (entries == entriesOnDisk || entries == entriesOnDisk / 2);
    }
};

/// A comment of any length may follow the record, so it is sought in ever more of the file's end.
std::optional<EndRecord> FindEndRecord(const File& file)
{
    const std::uint64_t fileSize = file.Size();
    for (std::uint64_t window = kFirstSearchWindow; window <= kLargestWholeFile; window *= 2) {
        Bytes tail(std::min(window, fileSize));
        if (tail.size() < kEndRecordSize || file.ReadAt(fileSize - tail.size(), tail) != tail.size())
            break;
        // The search starts 22 bytes before the end, so a hit has a whole record behind it. The
        // last signature wins.
        const std::size_t start = AsChars(tail).rfind(kEndSignature, tail.size() - kEndRecordSize);
        if (start != std::string_view::npos) {
            ByteReader record(ByteSpan(tail).subspan(start + kEndSignature.size()));
            // The braces matter: they fix the order of the reads from left to right, which must
            // match the order of the fields.
            return EndRecord{record.U16(), record.U16(), record.U16(), record.U16(), record.U32(), record.U32()};
        }
        if (window >= fileSize)
            break;
    }
    return std::nullopt;
}

/// A header that is cut off ends the listing.
std::vector<ArchiveEntry> ListEntries(ByteSpan directory)
{
    // The bytes of the directory decide how many entries there are; the counts in the end record
    // play no part here.
    std::vector<ArchiveEntry> entries;
    for (ByteReader header(directory); header.Remaining() > 0;) {
        ArchiveEntry entry;
        header.Skip(6); // signature, maker
        entry.versionNeeded = header.U8();
        entry.systemNeeded = header.U8();
        entry.utf8Name = header.U16() & kUtf8NameFlag;
        entry.method = header.U16();
        header.Skip(4); // time
        entry.crc = header.U32();
        entry.compressedSize = header.U32();
        entry.size = header.U32();
        const WORD nameLength = header.U16();
        const WORD extraLength = header.U16();
        const WORD commentLength = header.U16();
        entry.disk = header.U16();
        header.Skip(6); // attributes
        entry.headerOffset = header.U32();
        entry.name = header.Chars(nameLength);
        header.Skip(extraLength + commentLength);
        // Tested once, after the name and the skipped fields, so an entry that runs past the end
        // is dropped whole while the earlier ones are kept.
        if (!header.Ok())
            break;
        entries.push_back(std::move(entry));
    }
    return entries;
}

/// Logs, and gives what a failed step returns.
std::nullopt_t Refuse(std::string_view message)
{
    Log(message);
    return std::nullopt;
}

/// Leaves the file at the entry's data.
bool seekcompresszip(File& file, std::uint64_t fileSize, const ArchiveEntry& entry)
{
    std::array<BYTE, kLocalHeaderSize> header;
    if (!file.Seek(entry.headerOffset)) {
        Log("QV_Unzip::seekcompresszip() Seeking to header error!\r\n");
        return false;
    }
    if (!file.ReadExactly(header)) {
        Log("QV_Unzip::seekcompresszip() Reading header error!\r\n");
        return false;
    }
    ByteReader lengths(ByteSpan(header).subspan(kLocalLengthsOffset));
    // The lengths come from the local header because its extra field may differ from the
    // directory's. With the header at 100, a name of 8 and an extra field of 12, the data starts
    // at 130 + 20 = 150.
    const std::uint64_t data = file.Position() + lengths.U16() + lengths.U16();
    if (data + entry.compressedSize > fileSize || !file.Seek(data)) {
        Log("QV_Unzip::seekcompresszip() Seeking to compressed data error!\r\n");
        return false;
    }
    return true;
}

} // namespace

std::optional<Archive> Archive::Openzip(std::u16string_view path)
{
    const File file(path);
    if (!Succeeded(file.IsOpen(), "QV_Unzip::Openzip() open %s failed!\r\n", path))
        return std::nullopt;
    if (file.Size() == 0)
        return Refuse("QV_Unzip::Openzip(W) Empty file!\r\n");

    const std::optional<EndRecord> end = FindEndRecord(file);
    if (!end)
        return Refuse("QV_Unzip::Openzip(W) Reading ECD (end of central directory) error!\r\n");
    if (!end->IsSingleDisk())
        return Refuse("QV_Unzip::Openzip(W) span disks error!\r\n");
    if (end->directoryOffset > file.Size())
        return Refuse("QV_Unzip::Openzip(W) Seeking to central directory error!\r\n");

    // The size is capped by that of the file, so a damaged record cannot cause a huge allocation.
    // The comparison below is with the uncapped size and then fails.
    Bytes directory(std::min<std::uint64_t>(end->directorySize, file.Size()));
    if (file.ReadAt(end->directoryOffset, directory) != end->directorySize)
        return Refuse("QV_Unzip::Openzip(W) Reading central directory error!\r\n");

    Archive archive;
    archive.m_entries = ListEntries(directory);
    archive.m_disk = end->disk;
    archive.m_size = file.Size();
    return archive;
}

bool Archive::IsSupported(const ArchiveEntry& entry) const
{
    // Equal sizes are vital for stored data, which is copied straight into a buffer of entry.size
    // bytes. Version, system and disk are checked for deflated entries.
    if (entry.method == kStored && entry.compressedSize == entry.size)
        return true;
    if (entry.method == kStored)
        Log("QV_Unzip::readuncompresszip() Wrong uncompressed size in store compression!\r\n");
    else if (entry.method != kDeflated)
        Log("QV_Unzip::readuncompresszip() Compression method unsupported!\r\n");
    else if (entry.versionNeeded > kNewestVersion)
        Log("QV_Unzip::readuncompresszip() Version too new!\r\n");
    else if (entry.systemNeeded != 0)
        Log("QV_Unzip::readuncompresszip() OS not supported!\r\n");
    else if (entry.disk != m_disk)
        Log("QV_Unzip::readuncompresszip() Cannot span disks!\r\n");
    else
        return true;
    return false;
}

bool Archive::IsWithinBounds(const ArchiveEntry& entry) const
{
    // Keeps a false size from being allocated. Eight bits hold four matches of 258 bytes, hence
    // 1032 to one: 10 compressed bytes can claim 10320 at most. Stored entries have equal sizes
    // and pass the second test.
    if (entry.size <= kLargestWholeFile && entry.size <= entry.compressedSize * kBestCompression)
        return true;
    Log("QV_Unzip::readuncompresszip() Entry too large!\r\n");
    return false;
}

std::optional<ByteSpan> ReadAhead::Get(File& file, std::uint64_t offset, std::size_t size, std::size_t wanted)
{
    // The order of the tests keeps the unsigned differences from wrapping. With 65536 bytes held
    // from 1000 on, a request for 600 at 66000 finds 536 left and reads a new window from 66000.
    if (offset >= m_offset && offset - m_offset <= m_bytes.size() && size <= m_bytes.size() - (offset - m_offset))
        return ByteSpan(m_bytes).subspan(offset - m_offset, size);
    constexpr std::size_t kWindow = 64 << 10;
    m_bytes.resize(std::max({size, wanted, kWindow}));
    m_offset = offset;
    // Near the end of the file the window shrinks to what was read. Falling short of wanted is no
    // failure, falling short of size is. The returned span views m_bytes and holds until the next
    // refill.
    m_bytes.resize(file.ReadAt(offset, m_bytes));
    if (m_bytes.size() < size)
        return std::nullopt;
    return ByteSpan(m_bytes).first(size);
}

std::optional<Bytes> Archive::readuncompresszip(File& file, const ArchiveEntry& entry, ReadAhead& ahead) const
{
    if (entry.compressedSize > kLargestReadWhole)
        return readuncompresszip(file, entry);
    if (!IsSupported(entry))
        return std::nullopt;
    // A local header's extra field is mostly that of the directory's, which is not kept: some room is left for it.
    constexpr std::size_t kRoomForExtra = 256;
    // Just the 30 header bytes are required; the larger wish is there so that the data is usually
    // in the window already when it is asked for below.
    const auto header = ahead.Get(file, entry.headerOffset, kLocalHeaderSize,
                                  kLocalHeaderSize + entry.name.size() + kRoomForExtra + entry.compressedSize);
    if (!header)
        return Refuse("QV_Unzip::seekcompresszip() Reading header error!\r\n");
    // The lengths must be taken before the next Get, which may refill the window under the header.
    ByteReader lengths(header->subspan(kLocalLengthsOffset));
    const std::uint64_t data = entry.headerOffset + kLocalHeaderSize + lengths.U16() + lengths.U16();
    if (data + entry.compressedSize > m_size)
        return Refuse("QV_Unzip::seekcompresszip() Seeking to compressed data error!\r\n");
    if (!IsWithinBounds(entry))
        return std::nullopt;

    Bytes content(entry.size);
    const auto compressed = ahead.Get(file, data, entry.compressedSize, entry.compressedSize);
    if (entry.method == kStored && compressed)
        std::ranges::copy(*compressed, content.begin());
    else if (entry.method == kStored)
        return Refuse("QV_Unzip::readcompresszip() Reading compressed data error!\r\n");
    if (entry.method == kDeflated && (!compressed || inflatezip(*compressed, content) != 0))
        return Refuse("QV_Unzip::readuncompresszip() Inflating compressed data!\r\n");
    // Computed over the unpacked content, so it covers stored and deflated entries alike.
    if (package::FoldCheckCode(0, content) != entry.crc)
        return Refuse("QV_Unzip::readuncompresszip() Wrong CRC!\r\n");
    return content;
}

std::optional<Bytes> Archive::readuncompresszip(File& file, const ArchiveEntry& entry) const
{
    // The order counts: seekcompresszip leaves the file at the data, and the bounds check does not
    // move it, so the reads below start in the right place.
    if (!IsSupported(entry) || !seekcompresszip(file, m_size, entry) || !IsWithinBounds(entry))
        return std::nullopt;

    Bytes content(entry.size);
    if (entry.method == kStored && !file.ReadExactly(content))
        return Refuse("QV_Unzip::readcompresszip() Reading compressed data error!\r\n");
    if (entry.method == kDeflated && inflatezip(file, entry.compressedSize, content) != 0)
        return Refuse("QV_Unzip::readuncompresszip() Inflating compressed data!\r\n");
    if (package::FoldCheckCode(0, content) != entry.crc)
        return Refuse("QV_Unzip::readuncompresszip() Wrong CRC!\r\n");
    return content;
}

} // namespace qv::zip
