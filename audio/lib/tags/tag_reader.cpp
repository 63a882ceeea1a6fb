/*
 * Runs the parsers over one stream and keeps their items in a single list, marked with the format
 * they came from. Containers are tried until one recognises the stream, then every attachment
 * parser runs. Lookups treat the items of one type as a contiguous run, which holds because each
 * parser's items are appended together.
 */
#include "audio/lib/tags/tag_reader.h"

#include "audio/lib/tags/tag_parsers.h"

namespace {

struct Format {
    TAG_TYPE type;
    TagParser* parse;
};

/// A file is of at most one of these kinds.
constexpr Format kContainers[] = {
    {TAG_TYPE_REALMEDIA, TagParserRealMedia},
    {TAG_TYPE_MP4, TagParserMp4},
    {TAG_TYPE_ASF, TagParserAsf},
    {TAG_TYPE_OGG, TagParserOgg},
    {TAG_TYPE_FLAC, TagParserFlac},
};
/// Any file may have any of these attached.
constexpr Format kAttachments[] = {
    {TAG_TYPE_APE, TagParserApe}, {TAG_TYPE_ID3V2, TagParserId3v2}, {TAG_TYPE_ID3V1, TagParserId3v1}};

} // namespace

bool TagReader::Open(std::u16string_view path)
{
    return Open(TagFileStream(path));
}

bool TagReader::Open(const TagStream& stream)
{
    const auto parse = [&](const Format& format) {
        TagItemList found;
        // The result does not decide about the items: those of a parser that gives false are kept
        // too.
        const bool recognised = format.parse(stream, found);
        for (TAG_ITEM& item : found) {
            item.type = format.type;
            m_items.push_back(std::move(item));
        }
        return recognised;
    };

    Close();
    bool recognised = std::ranges::any_of(kContainers, parse);
    // The operator does not short-circuit, so each parser runs even after a success.
    for (const Format& format : kAttachments)
        recognised |= parse(format);
    return recognised;
}

std::span<const TAG_ITEM> TagReader::ItemsOf(TAG_TYPE type) const
{
    if (type == TAG_TYPE_ALL)
        return m_items;
    const auto first = std::ranges::find(m_items, type, &TAG_ITEM::type);
    // Without such a type, both ends are the list's end and the span is empty. The span is valid
    // until the list next changes.
    return {first, std::find_if(first, m_items.end(), [type](const TAG_ITEM& item) { return item.type != type; })};
}

std::size_t TagReader::GetCount(TAG_TYPE type) const
{
    return ItemsOf(type).size();
}

const TAG_ITEM* TagReader::GetItem(TAG_TYPE type, std::size_t index) const
{
    return index < GetCount(type) ? &ItemsOf(type)[index] : nullptr;
}

const TAG_ITEM* TagReader::FindItem(TAG_TYPE type, TAG_FIELD field) const
{
    const auto items = ItemsOf(type);
    // A missing field gives an index equal to the count, which GetItem turns into null.
    return GetItem(type, std::ranges::find(items, field, &TAG_ITEM::field) - items.begin());
}
