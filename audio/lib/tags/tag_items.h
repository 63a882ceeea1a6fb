// What a tag parser finds, and the small services that all parsers use.
#pragma once

#include "platform/binary.h"

#include <algorithm>

enum TAG_TYPE {
    TAG_TYPE_ALL,
    TAG_TYPE_ID3V1,
    TAG_TYPE_ID3V2,
    TAG_TYPE_APE,
    TAG_TYPE_FLAC,
    TAG_TYPE_OGG,
    TAG_TYPE_ASF,
    TAG_TYPE_MP4,
    TAG_TYPE_REALMEDIA,
    TAG_TYPE_COUNT
};

enum TAG_FIELD {
    TAG_FIELD_NONE,
    TAG_FIELD_TITLE,
    TAG_FIELD_ARTIST,
    TAG_FIELD_ALBUM,
    TAG_FIELD_YEAR,
    TAG_FIELD_COMMENT,
    TAG_FIELD_TRACK,
    TAG_FIELD_GENRE,
    TAG_FIELD_COPYRIGHT,
    TAG_FIELD_LYRICS,
    TAG_FIELD_PICTURE,
};

struct TAG_ITEM {
    TAG_TYPE type = TAG_TYPE_ALL;
    TAG_FIELD field = TAG_FIELD_NONE;
    /// Without blanks at its ends.
    std::u16string text;
    /// The picture's file, for TAG_FIELD_PICTURE.
    qv::Bytes picture;
};

class TagItemList : public std::vector<TAG_ITEM> {
public:
    /// The text ends at its first NUL.
    void AddAsStored(TAG_FIELD field, std::u16string_view text);
    /// The same, with the numbers in a genre turned into names.
    void Add(TAG_FIELD field, std::u16string_view text);
    void AddNumber(TAG_FIELD field, std::uint64_t number);
    /// An empty one is none.
    void AddPicture(qv::ByteSpan file);
};

namespace tags {

/// Larger values are passed over.
inline constexpr std::size_t kLargestValue = 0x100000;

/// A row of a format's table of names.
struct FieldName {
    std::string_view name;
    TAG_FIELD field;
};

/// TAG_FIELD_NONE for a name that the table lacks.
TAG_FIELD FieldNamed(std::span<const FieldName> table, std::string_view name);
TAG_FIELD FieldNamedNoCase(std::span<const FieldName> table, std::string_view name);

/// Single-byte tag text is in the system's default code page.
std::u16string LocalText(std::string_view bytes);
/// Little-endian, up to the first NUL; an odd last byte is dropped.
std::u16string WideText(qv::ByteSpan bytes);

} // namespace tags
