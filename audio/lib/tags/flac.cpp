/*
 * Reads the comments and pictures of a FLAC stream, bare or inside Ogg. FindFirstBlock gives the
 * position behind the marker; from there TagParserFlac steps from one metadata block to the next
 * and hands the comment and picture blocks on. Block headers and pictures store their numbers
 * big-endian, while the comment block is little-endian, hence the two kinds of reads.
 */
#include "audio/lib/tags/id3.h"
#include "audio/lib/tags/tag_parsers.h"
#include "platform/text/unicode.h"

namespace {

enum BlockType : BYTE { kStreamInfo = 0, kVorbisComment = 4, kPicture = 6 };

constexpr BYTE kLastBlock = 0x80;
constexpr std::size_t kBlockHeaderSize = 4;
constexpr std::size_t kStreamInfoSize = 34;
constexpr std::string_view kMarker = "fLaC";
/// Inside Ogg: this, two version bytes and a count come before the marker.
constexpr std::string_view kOggMarker = "FLAC";

constexpr tags::FieldName kComments[] = {
    {"TITLE", TAG_FIELD_TITLE}, {"ARTIST", TAG_FIELD_ARTIST},       {"ALBUM", TAG_FIELD_ALBUM},
    {"DATE", TAG_FIELD_YEAR},   {"COMMENT", TAG_FIELD_COMMENT},     {"TRACKNUMBER", TAG_FIELD_TRACK},
    {"GENRE", TAG_FIELD_GENRE}, {"COPYRIGHT", TAG_FIELD_COPYRIGHT}, {"LYRICIST", TAG_FIELD_LYRICS},
};

void ReadPicture(qv::ByteReader in, TagItemList& items)
{
    constexpr std::size_t kPictureTypeSize = 4, kDimensionsSize = 16;
    in.Skip(kPictureTypeSize);
    in.Skip(in.BigU32()); // the MIME type
    in.Skip(in.BigU32()); // the description
    in.Skip(kDimensionsSize);
    if (const DWORD size = in.BigU32(); size < tags::kLargestValue)
        items.AddPicture(in.Take(size));
}

std::optional<std::uint64_t> FindFirstBlock(const TagStream& stream)
{
    constexpr std::size_t kOggPrefixSize = 8;
    auto position = id3::FindAfterTags(stream, {kMarker, kOggMarker});
    // The prefix is 4 + 2 + 2 bytes long, and the usual marker must follow it: "FLAC" at 29 puts
    // "fLaC" at 37 and the first block at 41.
    if (position && stream.Holds(*position, std::string(kOggMarker) + '\1'))
        *position += kOggPrefixSize;
    return position && stream.Holds(*position, kMarker) ? std::optional(*position + kMarker.size()) : std::nullopt;
}

} // namespace

int TagParseVorbisComment(TagItemList& items, qv::ByteSpan block)
{
    qv::ByteReader in(block);
    in.Skip(in.U32()); // the vendor
    int added = 0;
    // The count is signed, so a negative one reads nothing, and Ok stops a count larger than the
    // block can hold.
    for (LONG left = in.I32(); left > 0 && in.Ok(); --left) {
        const std::string_view comment = in.Chars(in.U32());
        // The first "=" divides: "TITLE=a=b" gives the value "a=b".
        const std::size_t equals = comment.find('=');
        if (equals == comment.npos)
            continue;
        const TAG_FIELD field = tags::FieldNamedNoCase(kComments, comment.substr(0, equals));
        const std::string_view value = comment.substr(equals + 1);
        if (field != TAG_FIELD_NONE && value.size() < tags::kLargestValue) {
            items.Add(field, qv::FromUtf8(value));
            ++added;
        }
    }
    return added;
}

bool TagParserFlac(const TagStream& stream, TagItemList& items)
{
    const auto first = FindFirstBlock(stream);
    if (!first)
        return false;

    for (std::uint64_t position = *first;;) {
        const qv::Bytes header = stream.Read(position, kBlockHeaderSize);
        qv::ByteReader in(header);
        const BYTE flagAndType = in.U8();
        // The top bit marks the last block: 0x84 is a final block of type 4.
        const int type = flagAndType & ~kLastBlock;
        const DWORD size = in.BigU24();
        // A stream that ends without a last block still counts as read.
        if (!in.Ok())
            return true;
        const std::uint64_t body = position + kBlockHeaderSize;
        position = body + size;
        if (position > stream.GetSize() || (type == kStreamInfo && size < kStreamInfoSize))
            return false;

        // Oversized comments are skipped, whereas a picture block is read up to twice the limit,
        // which leaves room for the texts before the image.
        if (type == kVorbisComment && size < tags::kLargestValue)
            TagParseVorbisComment(items, stream.Read(body, size));
        else if (type == kPicture)
            ReadPicture(qv::ByteReader(stream.Read(body, std::min<std::size_t>(size, 2 * tags::kLargestValue))), items);
        if (flagAndType & kLastBlock)
            return true;
    }
}
