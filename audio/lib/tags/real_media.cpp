/*
 * Reads the texts of RealMedia in its two forms: a bare audio header at the start, or a file
 * header followed by chunks. In the chunked form, the walk goes from chunk to chunk by size and
 * takes texts from CONT and MDPR until DATA or the end of the stream. Both forms end in the same
 * reader of four strings, which differ only in the width of their lengths. A chunk whose size
 * cannot be right makes the result false, but earlier items stay in the list.
 */
#include "audio/lib/tags/tag_parsers.h"

namespace {

constexpr std::string_view kFileMark = ".RMF";
constexpr std::string_view kAudioMark = ".ra\xFD";
constexpr std::size_t kChunkHeaderSize = 10;
constexpr WORD kOldestAudioVersion = 3;

/// A title with slashes is album, title and genre.
void AddTitle(std::u16string_view text, TagItemList& items)
{
    if (text.find(u'/') == text.npos) {
        items.AddAsStored(TAG_FIELD_TITLE, text);
        return;
    }
    // "A/B/C" gives album A, title B and genre C, and "A/B" stops after the title. Anything after
    // a third slash is dropped.
    for (const TAG_FIELD field : {TAG_FIELD_ALBUM, TAG_FIELD_TITLE, TAG_FIELD_GENRE}) {
        const std::size_t slash = text.find(u'/');
        items.AddAsStored(field, text.substr(0, slash));
        if (slash == text.npos)
            return;
        text.remove_prefix(slash + 1);
    }
}

void ReadFourStrings(qv::ByteReader& in, bool wideLengths, TagItemList& items)
{
    for (const TAG_FIELD field : {TAG_FIELD_TITLE, TAG_FIELD_ARTIST, TAG_FIELD_COPYRIGHT, TAG_FIELD_COMMENT}) {
        // The length is read even for an empty string, which keeps the following strings in step
        // with their fields.
        const std::string_view text = in.Chars(wideLengths ? in.BigU16() : in.U8());
        if (text.empty())
            continue;
        if (field == TAG_FIELD_TITLE)
            AddTitle(tags::LocalText(text), items);
        else
            items.AddAsStored(field, tags::LocalText(text));
    }
}

/// Steps over the fixed fields of an audio header; false for a version that is not known.
bool SkipAudioFields(qv::ByteReader& in, WORD version)
{
    constexpr std::size_t kFixedSize[] = {14, 48, 54};
    constexpr std::size_t kIdSize = 4, kBeforeStrings = 3;
    constexpr WORD kCountingVersion = kOldestAudioVersion + 1;
    constexpr std::size_t kCountedCodecGap = 3, kCodecGap = 4;
    // A version below 3 wraps to a huge value here, so the one comparison refuses versions that
    // are too old and too new.
    const std::size_t generation = version - kOldestAudioVersion;
    if (generation >= std::size(kFixedSize))
        return false;
    in.Skip(kFixedSize[generation]);
    // The oldest version has its strings directly after the fixed fields.
    if (version == kOldestAudioVersion)
        return true;

    // Version 4 counts its two ids, and version 5 has one more byte before the codec's data.
    const bool counted = version == kCountingVersion;
    // The ids must be passed one after the other, since in version 4 the length of the second is
    // known only once the first is behind.
    in.Skip(counted ? in.U8() : kIdSize);
    const std::string_view codec = in.Chars(counted ? in.U8() : kIdSize);
    // These two codecs carry extra data with a 32-bit length of its own, which has to be skipped
    // to reach the strings.
    if (codec == "raac" || codec == "racp") {
        in.Skip(counted ? kCountedCodecGap : kCodecGap);
        in.Skip(in.BigU32());
    }
    in.Skip(kBeforeStrings);
    return true;
}

// With onlyOldest set, a newer header is recognised but its strings are not read; a bare audio
// file passes false and takes them from every known version.
void ReadAudioHeader(qv::ByteReader in, bool onlyOldest, TagItemList& items)
{
    if (!in.Accept(kAudioMark))
        return;
    const WORD version = in.BigU16();
    in.U16(); // the header's size
    if ((version == kOldestAudioVersion || !onlyOldest) && SkipAudioFields(in, version))
        ReadFourStrings(in, false, items);
}

// Takes the chunk's content without its ten-byte header. Any id but CONT is read as a stream
// description, so the caller must filter the ids.
void ReadChunk(std::string_view id, qv::ByteReader in, TagItemList& items)
{
    constexpr std::size_t kStreamFieldsSize = 30;
    if (id == "CONT") {
        ReadFourStrings(in, true, items);
        return;
    }
    in.Skip(kStreamFieldsSize);
    in.Skip(in.U8()); // the stream's name
    in.Skip(in.U8()); // its MIME type
    in.U32();         // the size of what follows
    ReadAudioHeader(in, true, items);
}

} // namespace

bool TagParserRealMedia(const TagStream& stream, TagItemList& items)
{
    if (stream.GetSize() < kChunkHeaderSize)
        return false;
    if (stream.Holds(0, kAudioMark)) {
        ReadAudioHeader(qv::ByteReader(stream.Read(0, tags::kLargestValue)), false, items);
        return true;
    }
    const qv::Bytes fileHeader = stream.Read(0, kChunkHeaderSize);
    qv::ByteReader start(fileHeader);
    if (!start.Accept(kFileMark))
        return false;
    // The file's own header comes first, and may claim to be longer than the file.
    const DWORD headerSize = start.BigU32();
    if (headerSize < kChunkHeaderSize)
        return false;

    for (std::uint64_t position = headerSize;;) {
        const qv::Bytes header = stream.Read(position, kChunkHeaderSize);
        qv::ByteReader in(header);
        const std::string_view id = in.Chars(kFileMark.size());
        const DWORD size = in.BigU32();
        // Tested before the size, so the end of the stream or the start of the audio data is a
        // normal finish. A file header that claims to reach past the end also finishes here.
        if (header.size() < kChunkHeaderSize || id == "DATA")
            return true;
        // A full header was read, so position is inside the stream and the subtraction cannot
        // wrap. The lower bound keeps the content size below from wrapping and the walk moving.
        if (size < kChunkHeaderSize || size > stream.GetSize() - position)
            return false;

        if (id == "CONT" || id == "MDPR")
            ReadChunk(id,
                      qv::ByteReader(stream.Read(position + kChunkHeaderSize,
                                                 std::min(size - kChunkHeaderSize, tags::kLargestValue))),
                      items);
        position += size;
    }
}
