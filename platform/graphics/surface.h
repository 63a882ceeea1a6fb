// An off-screen picture that can be drawn on both through a device context and pixel by pixel.
#pragma once

#include "platform/graphics/scoped.h"

#include <vector>

namespace qv {

class Surface {
public:
    Surface() = default;
    /// All bytes zero, rows unpadded. An empty or absurd size gives an invalid surface.
    explicit Surface(SIZE size, PixelFormat format = PixelFormat::Rgb565);

    bool IsValid() const { return !m_bytes.empty(); }
    SIZE Size() const { return Pixels().Size(); }
    /// Stays valid, also when the surface is moved, and needs no lock.
    PixelView Pixels() const;
    /// The surface's own context, made on first use; null for an invalid or Yv12 surface.
    HDC Dc();

private:
    std::vector<BYTE> m_bytes;
    SIZE m_size;
    PixelFormat m_format = PixelFormat::Rgb565;
    OwnedDC m_dc;
};

} // namespace qv
