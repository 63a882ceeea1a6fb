// The names that recordings are given: a prefix, four digits and ".mp3", the lowest number that is free.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int kMostRecordNames = 10000;

/// "Rec" gives the first of Rec0000.mp3 to Rec9999.mp3 that `taken` refuses; nothing when all are taken,
/// so that no recording overwrites another.
std::optional<std::u16string> FirstFreeRecordName(std::u16string_view prefix,
                                                  const std::function<bool(std::u16string_view name)>& taken);

} // namespace qv
