/*
 * Keeps a book's strokes by page and writes them back without touching older blocks. Open reads
 * the whole index into m_index, while the strokes themselves are read from the data file when a
 * page is asked for. Add puts a page's full list, stored strokes and new ones, into m_unsaved,
 * which later reads prefer. Save appends each such list as a new block and then replaces the
 * index. A failed read sets m_unreadable, which stops index writes until the next Open.
 */
#include "apppub/text/annotation_store.h"

#include "core/util/log.h"
#include "platform/binary.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"

#include <algorithm>

namespace qv::text {
namespace {

// Both files start with two DWORDs, so no block can lie below offset 8, and 0 is free to mean
// failure.
constexpr DWORD kHeaderSize = 8;
// Seven DWORDs of 4 bytes.
constexpr DWORD kRecordSize = 28;
constexpr DWORD kPointSize = 8;
constexpr DWORD kPenSize = 8;
// A block does not record its length, so a read runs to the end of the file or to this limit, 1
// MiB.
constexpr std::uint64_t kLargestBlock = 1 << 20;
constexpr UINT kWidestPen = 64;
/// A font is stored as the display's font number alone. Indexes written for a while set this bit in the font of
/// pages laid out with quotes and dashes kept with their words, which every page is now: it is read past.
constexpr DWORD kQuotesKeptMark = 0x10000;

// Cuts the extension only when the last of dot, backslash and slash is a dot, so a dot in a folder
// name does no harm: `\a.b\book` stays whole, `\a.b\book.txt` loses `.txt`.
std::u16string Stem(std::u16string_view path)
{
    const std::size_t last = path.find_last_of(u".\\/");
    return std::u16string(last != path.npos && path[last] == u'.' ? path.substr(0, last) : path);
}

File OpenOrCreate(std::u16string_view path)
{
    return File(path, PathExists(path) ? File::Mode::Update : File::Mode::CreateNew);
}

// A file that is already missing counts as removed, so EraseAll succeeds on a book without a data
// file.
bool Remove(std::u16string_view path)
{
    return !PathExists(path) || DeleteFile(path);
}

} // namespace

// Resets every field first, so unsaved strokes are dropped here: call Save before opening another
// book.
void AnnotationStore::Open(std::u16string_view bookPath)
{
    *this = {};
    m_indexPath = Stem(bookPath) + u"_Index.qvf";
    m_dataPath = Stem(bookPath) + u"_Data.qvf";
    ReadPostilIndex();
}

void AnnotationStore::ReadPostilIndex()
{
    // A new book gets an empty index, which the test for empty bytes below takes as no records.
    if (!PathExists(m_indexPath))
        OpenOrCreate(m_indexPath);
    const auto bytes = ReadWholeFile(m_indexPath);
    if (!bytes)
        Log("ERROR OpenFile = %s \r\n", m_indexPath);
    // Only an index that is there and cannot be read blocks saving; one that is missing holds
    // nothing to lose.
    m_unreadable = !bytes && PathExists(m_indexPath);
    if (!bytes || bytes->empty())
        return;
    ByteReader reader(*bytes);
    const DWORD count = reader.U32(), length = reader.U32();
    // The header's length must match the file: two records make 8 + 2 * 28 = 64 bytes.
    if (length != bytes->size()) {
        Log("OpenFile %d != %d \r\n", length, bytes->size());
        EraseAll();
        return;
    }
    // The count is limited by the bytes that follow, so a damaged one cannot cause a huge
    // allocation.
    m_index.resize(std::min<std::size_t>(count, reader.Remaining() / kRecordSize));
    for (auto& record : m_index) {
        record.key.page = reader.U32();
        record.key.font = reader.U32() & ~kQuotesKeptMark;
        record.key.orientation = reader.U32();
        record.valid = reader.U32() != 0;
        record.changed = reader.U32() != 0;
        reader.Skip(sizeof(DWORD)); // its own offset
        record.dataOffset = reader.U32();
    }
}

// Takes the index by value and makes it current only after the file is replaced, so memory and
// file agree after a failure.
bool AnnotationStore::SavePostilIndex(Index index)
{
    if (m_unreadable)
        return false;
    const auto count = static_cast<DWORD>(index.size());
    ByteWriter out;
    out.U32(count).U32(kHeaderSize + kRecordSize * count);
    for (const auto& record : index) {
        // Taken before the record's first field is written: 8, 36, 64 and so on.
        const auto ownOffset = static_cast<DWORD>(out.Size());
        out.U32(record.key.page).U32(record.key.font).U32(record.key.orientation);
        out.U32(record.valid).U32(record.changed).U32(ownOffset).U32(record.dataOffset);
    }
    if (!ReplaceFile(m_indexPath, out.Data())) {
        Log("ERROR OpenFile = %s\r\n", m_indexPath);
        return false;
    }
    m_index = std::move(index);
    return true;
}

std::optional<AnnotationStore::Strokes> AnnotationStore::ReadPostilData(DWORD offset) const
{
    const File file(m_dataPath);
    if (!file) {
        Log("ERROR OpenFile = %s\r\n", m_dataPath);
        // A missing data file means no strokes; one that exists but does not open means unknown,
        // and Add must not treat that as empty.
        return PathExists(m_dataPath) ? std::nullopt : std::optional(Strokes{});
    }
    if (offset < kHeaderSize || offset >= file.Size())
        return Strokes{};
    Bytes bytes(std::min(file.Size() - offset, kLargestBlock));
    if (file.ReadAt(offset, bytes) != bytes.size()) {
        Log("ERROR ReadFile = %s\r\n", m_dataPath);
        return std::nullopt;
    }

    ByteReader reader(bytes);
    // Limits coordinates to 16 bits. The braces below evaluate left to right, so x is read before
    // y.
    const auto coordinate = [&reader] { return std::clamp<LONG>(reader.I32(), INT16_MIN, INT16_MAX); };
    Strokes strokes;
    for (DWORD count = reader.U32(); count > 0; --count) {
        const DWORD points = reader.U32();
        // Widened to 64 bits because 0x20000000 points * 8 would wrap to 0 in 32. A stroke that is
        // not wholly there ends the reading, and those before it are kept.
        if (!reader.Ok() || std::uint64_t{points} * kPointSize + kPenSize > reader.Remaining())
            break;
        tagQV_POSTILSTROKE& stroke = strokes.emplace_back();
        for (DWORD i = 0; i < points; ++i)
            stroke.points.push_back({coordinate(), coordinate()});
        stroke.width = std::min<UINT>(reader.U32(), kWidestPen);
        stroke.color = reader.U32();
    }
    return strokes;
}

DWORD AnnotationStore::SavePostilData(const Strokes& strokes) const
{
    ByteWriter block;
    block.U32(static_cast<DWORD>(strokes.size()));
    for (const auto& stroke : strokes) {
        block.U32(static_cast<DWORD>(stroke.points.size()));
        for (const POINT point : stroke.points)
            block.U32(point.x).U32(point.y);
        block.U32(stroke.width).U32(stroke.color);
    }

    File file = OpenOrCreate(m_dataPath);
    // Stays zero for a new file, whose counts then start from nothing.
    Bytes oldHeader(kHeaderSize);
    file.ReadAt(0, oldHeader);
    ByteReader counts(oldHeader);
    ByteWriter header;
    header.U32(counts.U32() + 1);
    // One stroke of three points makes a block of 4 + 4 + 24 + 8 = 40 bytes, and adds 32 here.
    header.U32(counts.U32() + static_cast<DWORD>(block.Size() - kPenSize * strokes.size())); // pens do not count

    // In a new file the first block starts at 8, leaving room for the header.
    const auto offset = static_cast<DWORD>(std::max<std::uint64_t>(file.Size(), kHeaderSize));
    // The block goes before the header, and the first failure skips the rest. The page's earlier
    // block stays in the file, so the old index remains usable.
    if (file.Seek(offset) && file.Write(block.Data()) && file.Seek(0) && file.Write(header.Data()))
        return offset;
    Log("ERROR OpenFile = %s\r\n", m_dataPath);
    return 0;
}

std::optional<AnnotationStore::Strokes> AnnotationStore::Stored(PageKey key) const
{
    // An unsaved list already includes what was stored, so the file is not consulted.
    if (const auto unsaved = m_unsaved.find(key); unsaved != m_unsaved.end())
        return unsaved->second;
    const auto record = std::ranges::find_if(m_index, [key](const auto& r) { return r.valid && r.key == key; });
    return record == m_index.end() ? Strokes{} : ReadPostilData(record->dataOffset);
}

AnnotationStore::Strokes AnnotationStore::Read(PageKey key) const
{
    return Stored(key).value_or(Strokes{});
}

void AnnotationStore::Add(PageKey key, tagQV_POSTILSTROKE stroke)
{
    auto strokes = Stored(key);
    // After a failed read the new stroke is still kept and shown, but Save refuses, since this
    // list lacks the stored strokes.
    m_unreadable = m_unreadable || !strokes;
    strokes = std::move(strokes).value_or(Strokes{});
    strokes->push_back(std::move(stroke));
    m_unsaved[key] = std::move(*strokes);
}

bool AnnotationStore::Save()
{
    if (m_unsaved.empty())
        return true;
    if (m_unreadable) {
        Log("The annotations of %s could not be read, and are not written over\r\n", m_indexPath);
        return false;
    }
    // Works on a copy: if a later page fails, m_index and m_unsaved are unchanged and the next try
    // writes all the pages again.
    Index index = m_index;
    for (const auto& [key, strokes] : m_unsaved) {
        const DWORD offset = SavePostilData(strokes);
        if (offset == 0)
            return false;
        // Takes the page's own record, valid or not, then any erased one, and only then grows the
        // index.
        auto slot = std::ranges::find(index, key, &tagQV_POSTILINDEX::key);
        if (slot == index.end())
            slot = std::ranges::find(index, false, &tagQV_POSTILINDEX::valid);
        (slot == index.end() ? index.emplace_back() : *slot) = {key, true, true, offset};
    }
    if (!SavePostilIndex(std::move(index)))
        return false;
    m_unsaved.clear();
    return true;
}

bool AnnotationStore::Erase(PageKey key)
{
    m_unsaved.erase(key);
    Index index = m_index;
    bool found = false;
    for (auto& record : index) {
        // A damaged index may name a page more than once.
        if (record.key == key) {
            record.valid = false;
            record.changed = true;
            found = true;
        }
    }
    // Without a record there is nothing to write, and that counts as success. The data block stays
    // in its file, with no valid record for it.
    return !found || SavePostilIndex(std::move(index));
}

bool AnnotationStore::EraseAll()
{
    m_unsaved.clear();
    // The index goes first: data without an index is never looked up, while an index without data
    // would name missing blocks.
    if (!Remove(m_indexPath))
        return false;
    m_index.clear();
    return Remove(m_dataPath);
}

} // namespace qv::text
