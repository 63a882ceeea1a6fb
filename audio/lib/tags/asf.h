// The layouts of the ASF header, in which WMA files keep their tags.
#pragma once

#include "platform/binary.h"

#include <optional>

namespace asf {

inline constexpr std::size_t kGuidSize = 16;
inline constexpr std::string_view kHeader{"\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C",
                                          kGuidSize};
inline constexpr std::string_view kContentDescription{
    "\x33\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", kGuidSize};
inline constexpr std::string_view kExtendedDescription{
    "\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50", kGuidSize};

/// The header object's own fields: those of every object, a count and two reserved bytes.
inline constexpr std::size_t kFileHeaderSize = 30;

struct ObjectHeader {
    static constexpr std::size_t kSize = 24;

    std::string_view guid;
    std::uint64_t bodySize = 0;

    /// Nothing when it is cut, or claims to be smaller than itself.
    static std::optional<ObjectHeader> Read(qv::ByteReader& in);
};

struct ContentDescription {
    qv::ByteSpan title;
    qv::ByteSpan author;
    qv::ByteSpan description;

    static std::optional<ContentDescription> Read(qv::ByteSpan body);
};

struct Descriptor {
    std::string name;
    bool isNumber = false;
    qv::ByteSpan value;

    /// As many as are whole.
    static std::vector<Descriptor> ReadAll(qv::ByteSpan body);
};

} // namespace asf
