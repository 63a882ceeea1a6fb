// The layouts of ID3, for its own parsers and for those that step over it.
#pragma once

#include "audio/lib/tags/tag_stream.h"

namespace id3 {

/// The last bytes of a file. The texts are the whole fields, with their padding.
struct Version1 {
    static constexpr std::size_t kSize = 128;

    std::string title;
    std::string artist;
    std::string album;
    std::string year;
    std::string comment;
    BYTE genre = 0;

    static std::optional<Version1> Read(const TagStream& stream);
};

struct Header {
    static constexpr std::size_t kSize = 10;

    BYTE version = 0;
    DWORD bodySize = 0;

    static std::optional<Header> Read(const TagStream& stream, std::uint64_t position);
};

struct FrameHeader {
    std::string_view id;
    DWORD size = 0;

    static std::size_t SizeIn(BYTE version);
    static FrameHeader Read(qv::ByteReader& in, BYTE version);
};

/// Where what follows a tag begins, after its padding.
std::uint64_t SkipTag(const TagStream& stream, std::uint64_t position, const Header& header);

/// Where the first of the marks stands, shortly after the tags at the start of the stream.
std::optional<std::uint64_t> FindAfterTags(const TagStream& stream, std::initializer_list<std::string_view> marks);

/// UTF-16 text in either byte order; nothing without a byte-order mark.
std::optional<std::u16string> MarkedText(qv::ByteSpan bytes);

} // namespace id3
