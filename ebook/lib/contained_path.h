// The names inside a book come from strangers, and must not lead out of the folder that it is unpacked into.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// The same relative path with backslashes and without ".", ".." or empty components. Nothing when it climbs
/// above its starting point.
std::optional<std::u16string> ContainedPath(std::u16string_view relativePath);

} // namespace qv
