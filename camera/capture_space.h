// What the free space of a storage allows: whether the next capture fits, how many pictures or how
// many seconds of video are left.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <optional>

/// A free figure of this much or more always passes the space check.
inline constexpr std::uint64_t kAlwaysEnoughSpace = std::uint64_t{1} << 32;
/// The free bytes that a recording counts with at most.
inline constexpr std::uint64_t kMostRecordingSpace = 0xFEB00000;

/// The bytes that the next photos (`pictures` of them) or the next video would take at the least;
/// none for a row that the tables lack.
std::optional<std::uint64_t> PhotoSpaceNeeded(DWORD dcMode, DWORD pictures);
std::optional<std::uint64_t> VideoSpaceNeeded(DWORD dvMode);

/// The pictures that fit into `free` bytes, at most `limit`.
DWORD LeftPictures(std::uint64_t free, DWORD dcMode, DWORD limit);
/// The seconds of video that fit; `longest` (0: no limit) is the longest recording.
DWORD LeftRecordingSeconds(std::uint64_t free, DWORD dvMode, bool forRecording, DWORD longest);
