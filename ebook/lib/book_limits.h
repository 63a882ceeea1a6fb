// How much of a book the library reads. What lies beyond it is never unpacked, as nothing could read it.
#pragma once

#include <cstdint>

namespace qv {

/// Of any one file of a book: several times the markup of the longest text that the reader shows.
inline constexpr std::uint64_t kLargestBookFile = 64 << 20;

/// Of a whole book unpacked: thirty-two times the largest archive that the reader opens. Text and markup deflate
/// to a third or a fifth; only data made to fill the flash deflates to less than a thirtieth.
inline constexpr std::uint64_t kLargestUnpackedBook = 128 << 20;

} // namespace qv
