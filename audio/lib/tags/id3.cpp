/*
 * Reads ID3 tags at both ends of a stream: the fixed block in the last 128 bytes and the framed
 * tags at the start. For framed tags, the parser reads a header, walks its frames up to the end of
 * the body, then lets SkipTag find where the next tag may begin, until no header is found. Frame
 * ids are looked up in one table, and the text of known ones is decoded by its encoding byte
 * before it joins the list. FindAfterTags uses the same header and skipping code, so other formats
 * can step over these tags to their own first mark.
 */
#include "audio/lib/tags/id3.h"

#include "audio/lib/tags/genres.h"
#include "audio/lib/tags/tag_parsers.h"
#include "platform/text/unicode.h"

#include <array>

namespace {

constexpr std::size_t kFieldSize = 30;
constexpr BYTE kFirstWithLongFrames = 3;
constexpr BYTE kLastVersion = 4;
// Any other encoding value leaves the choice between UTF-16 and UTF-8 to the byte-order mark.
constexpr BYTE kLocalEncoding = 0;
/// Frames of the first version have ids and sizes of three bytes; the later ones of four, and two bytes of flags.
constexpr std::size_t kShortIdSize = 3, kShortSizeSize = 3;
constexpr std::size_t kLongIdSize = 4, kLongSizeSize = 4, kFlagsSize = 2;
constexpr std::string_view kLittleEndianMark = "\xFF\xFE", kBigEndianMark = "\xFE\xFF";

// Three-letter and four-letter ids share the table, so the lookup needs no version. A frame that
// is not listed maps to TAG_FIELD_NONE and is stepped over.
constexpr tags::FieldName kFrames[] = {
    {"TIT2", TAG_FIELD_TITLE},    {"TT2", TAG_FIELD_TITLE},   {"TPE1", TAG_FIELD_ARTIST},
    {"TP1", TAG_FIELD_ARTIST},    {"TALB", TAG_FIELD_ALBUM},  {"TAL", TAG_FIELD_ALBUM},
    {"TYER", TAG_FIELD_YEAR},     {"TYE", TAG_FIELD_YEAR},    {"COMM", TAG_FIELD_COMMENT},
    {"COM", TAG_FIELD_COMMENT},   {"TRCK", TAG_FIELD_TRACK},  {"TRK", TAG_FIELD_TRACK},
    {"TCON", TAG_FIELD_GENRE},    {"TCO", TAG_FIELD_GENRE},   {"TCOP", TAG_FIELD_COPYRIGHT},
    {"TCR", TAG_FIELD_COPYRIGHT}, {"USLT", TAG_FIELD_LYRICS}, {"ULT", TAG_FIELD_LYRICS},
    {"APIC", TAG_FIELD_PICTURE},  {"PIC", TAG_FIELD_PICTURE},
};

/// Seven bits to the byte, so that no size looks like the start of an audio frame.
DWORD ReadSyncsafe(qv::ByteReader& in)
{
    constexpr int kBitsPerByte = 7;
    constexpr BYTE kBits = (1 << kBitsPerByte) - 1;
    DWORD size = 0;
    // The bytes 00 00 02 01 give 2 * 128 + 1 = 257. The top bit of each byte is masked off.
    for (const BYTE byte : in.Take(kLongSizeSize))
        size = size << kBitsPerByte | (byte & kBits);
    return size;
}

// Takes the reader by value, so the caller's position does not move and the mark can still be read
// as part of the text.
bool StartsWithByteOrderMark(qv::ByteReader in)
{
    return in.Accept(kLittleEndianMark) || in.Accept(kBigEndianMark);
}

// Steps over a text and its terminator. The unit is two bytes only if a mark stands here; UTF-8
// and local text end at a single zero byte. A zero is the loop's only exit, so it relies on the
// reader giving zero once it runs out.
void SkipTerminated(qv::ByteReader& in, BYTE encoding)
{
    const bool wide = encoding != kLocalEncoding && StartsWithByteOrderMark(in);
    while ((wide ? in.U16() : in.U8()) != 0) {
    }
}

// Decodes one frame body, with the reader limited to that body. Pictures take their own path; for
// the rest, what remains after the fixed fields is the value.
void ReadFrame(qv::ByteReader in, std::string_view id, TAG_FIELD field, TagItemList& items)
{
    constexpr std::size_t kLanguageSize = 3, kImageFormatSize = 3, kPictureTypeSize = 1;
    const BYTE encoding = in.U8();
    if (field == TAG_FIELD_PICTURE) {
        // The short frame names the image format in three fixed characters, the long one in a
        // terminated text that is single-byte whatever the frame's encoding.
        if (id == "PIC")
            in.Skip(kImageFormatSize);
        else
            SkipTerminated(in, kLocalEncoding);
        in.Skip(kPictureTypeSize);
        SkipTerminated(in, encoding);
        items.AddPicture(in.Rest());
        return;
    }

    // These two carry a language code and a short description before the text itself.
    if (field == TAG_FIELD_COMMENT || field == TAG_FIELD_LYRICS) {
        in.Skip(kLanguageSize);
        SkipTerminated(in, encoding);
    }
    const qv::ByteSpan text = in.Rest();
    if (!in.Ok())
        return;
    if (encoding == kLocalEncoding)
        items.Add(field, tags::LocalText(qv::AsChars(text)));
    else if (const auto wide = id3::MarkedText(text))
        items.Add(field, *wide);
    else
        items.Add(field, qv::FromUtf8(qv::AsChars(text)));
}

// Walks the frames from position, the first byte after the tag's header. For a version 3 tag at 0
// with a body of 100, it runs from 10 to 110; a first frame of size 20 has its body at 20 and the
// next frame at 40.
void ReadFrames(const TagStream& stream, std::uint64_t position, const id3::Header& tag, TagItemList& items)
{
    const std::uint64_t end = position + tag.bodySize;
    while (position < end) {
        // The frame's id is a view into these bytes, so they must live until the end of the pass.
        const qv::Bytes bytes = stream.Read(position, id3::FrameHeader::SizeIn(tag.version));
        qv::ByteReader in(bytes);
        const auto frame = id3::FrameHeader::Read(in, tag.version);
        const std::uint64_t body = position + bytes.size();
        // Moved on before the checks, so that an unknown, empty or oversized frame is passed over
        // simply by going round again.
        position = body + frame.size;
        // The reader is checked first, since front() needs an id that is not empty. A zero there
        // means that the padding has begun.
        if (!in.Ok() || position > std::min(end, stream.GetSize()) || frame.id.front() == '\0')
            return;

        const TAG_FIELD field = tags::FieldNamed(kFrames, frame.id);
        if (field != TAG_FIELD_NONE && frame.size != 0 && frame.size <= tags::kLargestValue)
            ReadFrame(qv::ByteReader(stream.Read(body, frame.size)), frame.id, field, items);
    }
}

} // namespace

namespace id3 {

std::optional<Version1> Version1::Read(const TagStream& stream)
{
    constexpr std::size_t kYearSize = 4;
    if (stream.GetSize() < kSize)
        return std::nullopt;
    std::array<BYTE, kSize> bytes;
    // The reader sees only the bytes that were really read; after a short read it fails and no tag
    // is given.
    qv::ByteReader in(qv::ByteSpan(bytes).first(stream.ReadTo(stream.GetSize() - kSize, bytes)));
    if (!in.Accept("TAG"))
        return std::nullopt;
    const auto field = [&in](std::size_t size = kFieldSize) { return std::string(in.Chars(size)); };
    // The braces guarantee evaluation from left to right, which keeps the reads in the order of
    // the layout: 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes.
    Version1 tag{field(), field(), field(), field(kYearSize), field(), in.U8()};
    return in.Ok() ? std::optional(std::move(tag)) : std::nullopt;
}

std::optional<Header> Header::Read(const TagStream& stream, std::uint64_t position)
{
    constexpr std::size_t kRevisionAndFlags = 2;
    std::array<BYTE, kSize> bytes;
    qv::ByteReader in(bytes);
    // The length is tested first, because the array is not initialised and a short read leaves
    // part of it unset.
    if (stream.ReadTo(position, bytes) < kSize || !in.Accept("ID3"))
        return std::nullopt;
    const BYTE version = in.U8();
    in.Skip(kRevisionAndFlags);
    return Header{version, ReadSyncsafe(in)};
}

std::size_t FrameHeader::SizeIn(BYTE version)
{
    return version < kFirstWithLongFrames ? kShortIdSize + kShortSizeSize : kLongIdSize + kLongSizeSize + kFlagsSize;
}

// The id is a view into the reader's bytes and is valid only as long as they are.
FrameHeader FrameHeader::Read(qv::ByteReader& in, BYTE version)
{
    if (version < kFirstWithLongFrames)
        return {in.Chars(kShortIdSize), in.BigU24()};
    // Only version 4 stores frame sizes in seven-bit bytes. The bytes 00 00 02 01 mean 257 there,
    // but 513 in version 3.
    const FrameHeader frame{in.Chars(kLongIdSize), version == kLastVersion ? ReadSyncsafe(in) : in.BigU32()};
    in.Skip(kFlagsSize);
    return frame;
}

// The result is always beyond the given position by at least the header's size, which is what lets
// the loops over successive tags end.
std::uint64_t SkipTag(const TagStream& stream, std::uint64_t position, const Header& header)
{
    constexpr std::size_t kMostPadding = 0x100000, kBlockSize = 256;
    position += Header::kSize + header.bodySize;
    for (const std::uint64_t limit = position + kMostPadding; position < limit;) {
        const qv::Bytes block = stream.Read(position, kBlockSize);
        // In a block of zeros alone the search gives npos, which becomes the block's size. With
        // 300 zeros after the tag, the first block adds 256 and the second 44, which ends the
        // loop. An empty block past the end adds nothing and ends it too.
        const std::size_t zeros = std::min(qv::AsChars(block).find_first_not_of('\0'), block.size());
        position += zeros;
        if (zeros < kBlockSize)
            break;
    }
    return position;
}

std::optional<std::uint64_t> FindAfterTags(const TagStream& stream, std::initializer_list<std::string_view> marks)
{
    constexpr std::size_t kMostJunk = 128, kMarkSize = 4;
    std::uint64_t position = 0;
    while (const auto header = Header::Read(stream, position))
        position = SkipTag(stream, position, *header);

    // Long enough for a four-byte mark that begins 128 bytes in.
    const qv::Bytes start = stream.Read(position, kMostJunk + kMarkSize);
    std::size_t first = std::string_view::npos;
    for (const std::string_view mark : marks)
        first = std::min(first, qv::AsChars(start).find(mark));
    return first == std::string_view::npos ? std::nullopt : std::optional(position + first);
}

std::optional<std::u16string> MarkedText(qv::ByteSpan bytes)
{
    if (!StartsWithByteOrderMark(qv::ByteReader(bytes)))
        return std::nullopt;
    // Either mark is as long as one WCHAR. Decoding stops at a zero unit, which is the same in
    // both byte orders, so the swap can wait until afterwards.
    std::u16string text = tags::WideText(bytes.subspan(sizeof(WCHAR)));
    if (bytes[0] == static_cast<BYTE>(kBigEndianMark[0])) {
        for (WCHAR& unit : text)
            unit = static_cast<WCHAR>(LOBYTE(unit) << 8 | HIBYTE(unit));
    }
    return text;
}

} // namespace id3

bool TagParserId3v1(const TagStream& stream, TagItemList& items)
{
    constexpr std::size_t kExtensionSize = 227, kContinuationSize = 60, kSpeedSize = 1, kTrackMark = 28;
    const auto tag = id3::Version1::Read(stream);
    if (!tag)
        return false;

    // Without an extension, its reader gives empty texts.
    const std::uint64_t before = stream.GetSize() - id3::Version1::kSize;
    const bool extended = before >= kExtensionSize && stream.Holds(before - kExtensionSize, "TAG+");
    const qv::Bytes extensionBytes = extended ? stream.Read(before - kExtensionSize, kExtensionSize) : qv::Bytes();
    qv::ByteReader extension(extensionBytes);
    extension.Accept("TAG+");

    const auto add = [&](TAG_FIELD field, std::string_view text) {
        // Cut at the first NUL after joining, so a continuation counts only when the 30-byte field
        // before it is full.
        items.AddAsStored(field, tags::LocalText(text.substr(0, text.find('\0'))));
    };
    add(TAG_FIELD_TITLE, tag->title + std::string(extension.Chars(kContinuationSize)));
    add(TAG_FIELD_ARTIST, tag->artist + std::string(extension.Chars(kContinuationSize)));
    add(TAG_FIELD_ALBUM, tag->album + std::string(extension.Chars(kContinuationSize)));
    add(TAG_FIELD_YEAR, tag->year);
    add(TAG_FIELD_COMMENT, tag->comment);
    // A zero in the last byte but one shortens the comment and makes its last byte a track number.
    // The cast keeps numbers above 127 positive.
    if (tag->comment[kTrackMark] == '\0')
        items.AddNumber(TAG_FIELD_TRACK, static_cast<BYTE>(tag->comment.back()));

    extension.Skip(kSpeedSize);
    // Added before the numbered genre, so a search for the first genre finds this text.
    if (const std::string_view genre = extension.PaddedChars(kFieldSize); !genre.empty())
        add(TAG_FIELD_GENRE, genre);
    items.AddAsStored(TAG_FIELD_GENRE, GenreName(tag->genre));
    return true;
}

bool TagParserId3v2(const TagStream& stream, TagItemList& items)
{
    std::uint64_t position = 0;
    while (const auto header = id3::Header::Read(stream, position)) {
        // Frames of a newer version are not read, but the tag is still stepped over by its size.
        if (header->version <= kLastVersion)
            ReadFrames(stream, position + id3::Header::kSize, *header, items);
        position = id3::SkipTag(stream, position, *header);
    }
    // Rests on the mark alone, so a tag that yielded no items still counts as recognised.
    return stream.Holds(0, "ID3");
}
