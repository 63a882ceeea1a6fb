/*
 * Reads an APE tag from the end of a stream. TagParserApe finds the footer, steps back by the size
 * it gives to the first header, and lets ReadItems add the known fields behind each header to the
 * list. It gives false when the footer is absent or unsound, is marked as a header, or claims more
 * than the file holds; a sound footer without readable items still gives true.
 */
#include "audio/lib/tags/id3.h"
#include "audio/lib/tags/tag_parsers.h"
#include "platform/text/unicode.h"

namespace {

constexpr tags::FieldName kKeys[] = {
    {"Title", TAG_FIELD_TITLE}, {"Artist", TAG_FIELD_ARTIST},       {"Album", TAG_FIELD_ALBUM},
    {"Year", TAG_FIELD_YEAR},   {"Comment", TAG_FIELD_COMMENT},     {"Track", TAG_FIELD_TRACK},
    {"Genre", TAG_FIELD_GENRE}, {"Copyright", TAG_FIELD_COPYRIGHT}, {"Lyrics", TAG_FIELD_LYRICS},
};

/// A tag's header or its footer.
struct Block {
    static constexpr std::size_t kSize = 32;
    static constexpr DWORD kUtf8Version = 2000;
    static constexpr DWORD kHasHeader = 1u << 31;
    static constexpr DWORD kIsHeader = 1u << 29;

    DWORD version;
    /// Of the items and the footer.
    DWORD tagSize;
    DWORD itemCount;
    DWORD flags;

    static std::optional<Block> Read(const TagStream& stream, std::uint64_t position)
    {
        constexpr DWORD kMostItemBytes = 0x1000000, kMostItems = 0x10000;
        const qv::Bytes bytes = stream.Read(position, kSize);
        qv::ByteReader in(bytes);
        if (bytes.size() < kSize || !in.Accept("APETAGEX"))
            return std::nullopt;
        const Block block{in.U32(), in.U32(), in.U32(), in.U32()};
        // tagSize must be checked against kSize before the subtraction, which would wrap for a
        // smaller value.
        const bool sound = block.version <= kUtf8Version && block.tagSize >= kSize
                           && block.tagSize - kSize <= kMostItemBytes && block.itemCount <= kMostItems;
        return sound ? std::optional(block) : std::nullopt;
    }
};

void ReadItems(qv::ByteReader in, const Block& header, TagItemList& items)
{
    constexpr std::size_t kFlagsSize = 4, kKeyLimit = 30;
    for (DWORD item = 0; item < header.itemCount; ++item) {
        const DWORD size = in.U32();
        in.Skip(kFlagsSize);
        std::string key;
        while (const BYTE character = in.U8())
            key += static_cast<char>(character);
        const std::string_view value = in.Chars(size);
        // A cut item or an overlong key ends the reading, but the items already added stay.
        if (!in.Ok() || key.size() >= kKeyLimit)
            return;

        const TAG_FIELD field = tags::FieldNamedNoCase(kKeys, key.erase(key.find_last_not_of(' ') + 1));
        // An unknown or oversized item can simply be passed over, since the reader already stands
        // at the next one.
        if (field != TAG_FIELD_NONE && size < tags::kLargestValue)
            items.Add(field, header.version == Block::kUtf8Version ? qv::FromUtf8(value) : tags::LocalText(value));
    }
}

} // namespace

bool TagParserApe(const TagStream& stream, TagItemList& items)
{
    const std::uint64_t end = stream.GetSize() - (id3::Version1::Read(stream) ? id3::Version1::kSize : 0);
    const auto footer = end >= Block::kSize ? Block::Read(stream, end - Block::kSize) : std::nullopt;
    if (!footer || footer->flags & Block::kIsHeader)
        return false;
    // tagSize leaves out the header. With end 1000, tagSize 232 and a header, length is 264 and
    // the walk starts at 736; the items lie from 768 to 968, where the footer begins and the loop
    // stops, as 968 + 32 is not below 1000.
    const std::uint64_t length = footer->tagSize + (footer->flags & Block::kHasHeader ? Block::kSize : 0);
    if (length > end)
        return false;

    // Items are only read behind a header, and one header's items may be followed by the next.
    for (std::uint64_t position = end - length; position + Block::kSize < end;) {
        const auto header = Block::Read(stream, position);
        if (!header || !(header->flags & Block::kHasHeader))
            break;
        ReadItems(qv::ByteReader(stream.Read(position + Block::kSize, header->tagSize - Block::kSize)), *header, items);
        position += header->tagSize;
    }
    return true;
}
