/*
 * Reads the tags of WMA files from the ASF header. The asf functions decode single objects into
 * views of the caller's bytes; TagParserAsf walks the objects in a stream, loads the two kinds
 * that describe the content and turns their entries into items. The views in ContentDescription
 * and Descriptor own nothing, so the bytes must live until the items are added.
 */
#include "audio/lib/tags/asf.h"

#include "audio/lib/tags/tag_parsers.h"
#include "platform/text/case.h"
#include "platform/text/unicode.h"

namespace asf {

std::optional<ObjectHeader> ObjectHeader::Read(qv::ByteReader& in)
{
    const std::string_view guid = in.Chars(kGuidSize);
    const std::uint64_t size = in.U64();
    // The stored size counts these 24 bytes too, so a size of 100 means a body of 76, and the
    // check keeps the subtraction from wrapping.
    return size < kSize ? std::nullopt : std::optional(ObjectHeader{guid, size - kSize});
}

std::optional<ContentDescription> ContentDescription::Read(qv::ByteSpan body)
{
    enum { kTitle, kAuthor, kCopyright, kDescription };
    qv::ByteReader in(body);
    // All five byte lengths come before the texts. The reads rely on the braces, which evaluate
    // from left to right; the fifth length is read just to reach the title.
    const WORD sizes[] = {in.U16(), in.U16(), in.U16(), in.U16(), in.U16()};
    ContentDescription content{in.Take(sizes[kTitle]), in.Take(sizes[kAuthor])};
    in.Skip(sizes[kCopyright]);
    content.description = in.Take(sizes[kDescription]);
    return in.Ok() ? std::optional(content) : std::nullopt;
}

std::vector<Descriptor> Descriptor::ReadAll(qv::ByteSpan body)
{
    constexpr WORD kFirstNumberType = 2;
    std::vector<Descriptor> descriptors;
    qv::ByteReader in(body);
    for (int left = in.U16(); left > 0; --left) {
        // Braces fix the order of these reads: length and name, then type, then length and value.
        Descriptor descriptor{qv::ToUtf8(tags::WideText(in.Take(in.U16()))), in.U16() >= kFirstNumberType,
                              in.Take(in.U16())};
        if (!in.Ok())
            break;
        descriptors.push_back(std::move(descriptor));
    }
    return descriptors;
}

} // namespace asf

namespace {

/// More than the longest descriptors of any real file.
constexpr std::uint64_t kLargestObject = 4 * tags::kLargestValue;

constexpr tags::FieldName kDescriptors[] = {
    {"WM/AlbumTitle", TAG_FIELD_ALBUM}, {"WM/Year", TAG_FIELD_YEAR},
    {"WM/Track", TAG_FIELD_TRACK},      {"WM/TrackNumber", TAG_FIELD_TRACK},
    {"WM/Genre", TAG_FIELD_GENRE},      {"WM/ProviderCopyright", TAG_FIELD_COPYRIGHT},
    {"WM/Lyrics", TAG_FIELD_LYRICS},    {"WM/Picture", TAG_FIELD_PICTURE},
};

void SkipWideText(qv::ByteReader& in)
{
    while (in.U16() != 0) {
    }
}

void ReadPicture(qv::ByteReader in, TagItemList& items)
{
    in.U8(); // the picture's type
    const DWORD size = in.U32();
    SkipWideText(in); // the MIME type
    SkipWideText(in); // the description
    items.AddPicture(in.Take(size));
}

std::uint64_t NumberOf(qv::ByteSpan value)
{
    // Numbers come in different widths, so the little-endian bytes are filled up with zeros: 07 00
    // reads as 7. Bytes past the eighth are dropped.
    qv::Bytes padded(value.begin(), value.end());
    padded.resize(sizeof(std::uint64_t));
    return qv::ByteReader(padded).U64();
}

void ReadDescriptor(const asf::Descriptor& descriptor, TagItemList& items)
{
    const TAG_FIELD field = tags::FieldNamedNoCase(kDescriptors, descriptor.name);
    if (field == TAG_FIELD_PICTURE) {
        ReadPicture(qv::ByteReader(descriptor.value), items);
    } else if (field == TAG_FIELD_TRACK && descriptor.isNumber) {
        items.AddNumber(field, NumberOf(descriptor.value));
    } else if (field != TAG_FIELD_NONE) {
        items.AddAsStored(field, tags::WideText(descriptor.value));
    } else if (qv::EqualsNoCase(descriptor.name, "WM/GenreID")) {
        items.Add(TAG_FIELD_GENRE, tags::WideText(descriptor.value));
    } else if (qv::EqualsNoCase(descriptor.name, "ID3")) {
        // An embedded ID3v2 tag that yields anything replaces all items gathered so far;
        // descriptors after it still add to the list.
        TagItemList embedded;
        TagParserId3v2(TagMemoryStream(descriptor.value), embedded);
        if (!embedded.empty())
            items = std::move(embedded);
    }
}

bool ReadContentDescription(qv::ByteSpan body, TagItemList& items)
{
    const auto content = asf::ContentDescription::Read(body);
    if (!content)
        return false;
    for (const auto& [field, text] : {std::pair{TAG_FIELD_TITLE, content->title},
                                      {TAG_FIELD_ARTIST, content->author},
                                      {TAG_FIELD_COMMENT, content->description}}) {
        if (!text.empty())
            items.Add(field, tags::WideText(text));
    }
    return true;
}

} // namespace

bool TagParserAsf(const TagStream& stream, TagItemList& items)
{
    const qv::Bytes start = stream.Read(0, asf::kFileHeaderSize);
    qv::ByteReader in(start);
    const bool isAsf = in.Accept(asf::kHeader);
    const std::uint64_t end = in.U64();
    DWORD objectsLeft = in.U32();
    if (!isAsf || end < asf::kFileHeaderSize || end > stream.GetSize())
        return false;

    for (std::uint64_t position = asf::kFileHeaderSize; objectsLeft > 0; --objectsLeft) {
        const qv::Bytes header = stream.Read(position, asf::ObjectHeader::kSize);
        qv::ByteReader headerIn(header);
        const auto object = asf::ObjectHeader::Read(headerIn);
        const std::uint64_t body = position + asf::ObjectHeader::kSize;
        // body is compared with end first, so that end - body can't wrap, and comparing sizes
        // instead of adding them keeps a huge bodySize from overflowing. A damaged object just
        // ends the walk: what was read before it still counts.
        if (!object || body > end || object->bodySize > end - body)
            break;
        // Moved on before the continue below, or a skipped object would be read again.
        position = body + object->bodySize;

        if (object->guid != asf::kContentDescription && object->guid != asf::kExtendedDescription)
            continue;
        // A longer object is read in part; ReadAll then keeps the descriptors that are whole.
        const qv::Bytes bytes = stream.Read(body, std::min(object->bodySize, kLargestObject));
        if (object->guid == asf::kExtendedDescription) {
            for (const asf::Descriptor& descriptor : asf::Descriptor::ReadAll(bytes))
                ReadDescriptor(descriptor, items);
        } else if (!ReadContentDescription(bytes, items)) {
            return false;
        }
    }
    return true;
}
