// The name of the radio's next recording.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace qv::radio {

inline constexpr int kMostRecordings = 10000;

/// The first of ReFM0000.mp3 to ReFM9999.mp3 in the folder that `exists` does not know; nothing when all are taken.
std::optional<std::u16string> NextRecordPath(std::u16string_view folder,
                                             const std::function<bool(std::u16string_view path)>& exists);

} // namespace qv::radio
