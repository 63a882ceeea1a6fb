/*
 * Turns raw values from the parsers into list items and offers the lookups and text conversions
 * they share. Every text, genre names and numbers included, passes through AddAsStored, so the
 * trimming rules live in one place. Items keep the order in which they were added.
 */
#include "audio/lib/tags/tag_items.h"

#include "audio/lib/tags/genres.h"
#include "core/state/core_param.h"
#include "platform/text/case.h"
#include "platform/text/code_page.h"
#include "platform/text/format.h"

// An empty result is still added as an item; callers that do not want one must test beforehand.
void TagItemList::AddAsStored(TAG_FIELD field, std::u16string_view text)
{
    text = text.substr(0, text.find(u'\0'));
    // For blanks alone the search gives npos, and adding 1 wraps to 0, which leaves an empty text.
    // The minimum in the next step covers that case.
    text = text.substr(0, text.find_last_not_of(u' ') + 1);
    text.remove_prefix(std::min(text.find_first_not_of(u' '), text.size()));
    push_back({.field = field, .text = std::u16string(text)});
}

void TagItemList::Add(TAG_FIELD field, std::u16string_view text)
{
    if (field == TAG_FIELD_GENRE)
        AddAsStored(field, TagTranslateGenre(text));
    else
        AddAsStored(field, text);
}

void TagItemList::AddNumber(TAG_FIELD field, std::uint64_t number)
{
    AddAsStored(field, qv::Format(u"%I64d", number));
}

void TagItemList::AddPicture(qv::ByteSpan file)
{
    if (!file.empty())
        push_back({.field = TAG_FIELD_PICTURE, .picture = qv::Bytes(file.begin(), file.end())});
}

namespace tags {

TAG_FIELD FieldNamed(std::span<const FieldName> table, std::string_view name)
{
    // The first row with the name wins, and case matters.
    const auto row = std::ranges::find(table, name, &FieldName::name);
    return row == table.end() ? TAG_FIELD_NONE : row->field;
}

TAG_FIELD FieldNamedNoCase(std::span<const FieldName> table, std::string_view name)
{
    const auto row =
        std::ranges::find_if(table, [name](const FieldName& known) { return qv::EqualsNoCase(known.name, name); });
    return row == table.end() ? TAG_FIELD_NONE : row->field;
}

std::u16string LocalText(std::string_view bytes)
{
    return MultiByteToWideChar(Core_GetDefCodePage(), bytes);
}

std::u16string WideText(qv::ByteSpan bytes)
{
    return qv::ByteReader(bytes).PaddedWide(bytes.size() / sizeof(WCHAR));
}

} // namespace tags
