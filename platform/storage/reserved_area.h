// The flash's reserved area, beside the user's disk: the sectors that hold the firmware image. It is
// cleared whole and then written sector by sector, and it fails as the rest of the storage does: its
// clearing counts as a delete and each write as a write for the storage fault, under the name below.
// A short write programs the first half of its sectors, whole, as flash programs nothing less.
#pragma once

#include "platform/binary.h"

#include <cstdint>
#include <string_view>

namespace qv::platform::reserved_area {

/// What the storage fault's filters see of the area ("write 2 under \MSFlash\Reserved").
inline constexpr std::u16string_view kName = u"\\MSFlash\\Reserved";
inline constexpr std::size_t kSectorSize = 512;
inline constexpr std::uint64_t kSectors = (128 << 20) / kSectorSize;

/// Empties the area. Until then it takes no writes, as flash does.
bool Clear();
/// Whole sectors from `firstSector` on.
bool Write(std::uint64_t firstSector, ByteSpan sectors);

} // namespace qv::platform::reserved_area
