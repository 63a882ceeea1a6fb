#include "camera/capture_space.h"

#include "platform/engines/camera/ntcam.h"

#include <algorithm>
#include <iterator>

namespace {

/// A picture takes up to three times what its size figure says.
constexpr std::uint64_t kBytesPerPhotoKilobyte = 3072;
/// Room for ten seconds of the bit rate.
constexpr std::uint64_t kBytesPerVideoKilobit = 10240;
/// Bytes to kilobits per second, as the free space counts them.
constexpr std::uint64_t kBytesPerKilobitSecond = 128;
constexpr std::uint64_t kBytesPerKilobyte = 1024;

} // namespace

std::optional<std::uint64_t> PhotoSpaceNeeded(DWORD dcMode, DWORD pictures)
{
    if (dcMode >= std::size(s_DCModeInfo))
        return std::nullopt;
    return std::uint64_t{pictures} * s_DCModeInfo[dcMode].kilobytes * kBytesPerPhotoKilobyte;
}

std::optional<std::uint64_t> VideoSpaceNeeded(DWORD dvMode)
{
    if (dvMode >= std::size(s_DVModeInfo))
        return std::nullopt;
    return std::uint64_t{s_DVModeInfo[dvMode].kilobitsPerSecond} * kBytesPerVideoKilobit;
}

DWORD LeftPictures(std::uint64_t free, DWORD dcMode, DWORD limit)
{
    if (dcMode >= std::size(s_DCModeInfo) || s_DCModeInfo[dcMode].kilobytes == 0)
        return 0;
    return static_cast<DWORD>(
        std::min<std::uint64_t>(free / kBytesPerKilobyte / s_DCModeInfo[dcMode].kilobytes, limit));
}

DWORD LeftRecordingSeconds(std::uint64_t free, DWORD dvMode, bool forRecording, DWORD longest)
{
    if (dvMode >= std::size(s_DVModeInfo) || s_DVModeInfo[dvMode].kilobitsPerSecond == 0)
        return 0;
    if (forRecording)
        free = std::min(free, kMostRecordingSpace);
    auto seconds = free / kBytesPerKilobitSecond / s_DVModeInfo[dvMode].kilobitsPerSecond;
    if (forRecording && longest != 0)
        seconds = std::min<std::uint64_t>(seconds, longest);
    return static_cast<DWORD>(std::min<std::uint64_t>(seconds, UINT32_MAX));
}
