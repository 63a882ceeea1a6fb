// The names inside a book are bytes in whatever code page its maker used, and only some makers say which. A name
// in the archive and the href that leads to it must be decoded alike, or the chapter is not found.
#pragma once

#include <string>
#include <string_view>

namespace qv {

bool IsUtf8(std::string_view bytes);

/// As UTF-8 when the book says so and the bytes are that, else in the system's default code page, in which older
/// books name their files.
std::u16string DecodeName(std::string_view bytes, bool saidUtf8);

/// The file that an href leads to: a URL without its fragment, with its %-escapes decoded.
std::u16string DecodeHref(std::string_view href, bool utf8Document);

} // namespace qv
