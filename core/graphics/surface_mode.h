// What kind of surface or overlay to make.
#pragma once

#include "platform/graphics/pixels.h"

#include <optional>

// A mode is a pixel format in the low byte, a kind of memory in bits 8 to 11 and flags above. All
// kinds of memory are alike on this display, so every mode argument has a default.
inline constexpr UINT SURFACE_YV12 = 1;
inline constexpr UINT SURFACE_RGB24 = 7;
inline constexpr UINT SURFACE_RGB565 = 9;

inline constexpr UINT SURFACE_MEMORY_VIDEO = 0x100;
inline constexpr UINT SURFACE_MEMORY_NVT = 0x200;
inline constexpr UINT SURFACE_MEMORY_RESV = 0x300;
// Overlays only: widened to the display's alignment step.
inline constexpr UINT SURFACE_ALIGN_WIDTH = 0x1000;

inline constexpr UINT SURFACE_RGB565_NVT = SURFACE_RGB565 | SURFACE_MEMORY_NVT;
inline constexpr UINT SURFACE_RGB565_RESV = SURFACE_RGB565 | SURFACE_MEMORY_RESV;

namespace qv {

// Nothing for a format that the display lacks.
constexpr std::optional<PixelFormat> FormatOfSurfaceMode(UINT mode)
{
    switch (LOBYTE(mode)) {
    case SURFACE_YV12:
        return PixelFormat::Yv12;
    case SURFACE_RGB24:
        return PixelFormat::Rgb24;
    case SURFACE_RGB565:
        return PixelFormat::Rgb565;
    default:
        return std::nullopt;
    }
}

} // namespace qv
