/*
 * Copies, fills, samples and turns whole pictures. A copy takes the cheapest path that the two
 * pictures allow, and whatever needs converting or scaling goes row by row through Argb32.
 */
#include "platform/graphics/pixels.h"

#include "platform/graphics/pixel_rows.h"

#include <cstring>

namespace qv {
namespace {

std::size_t RowBytes(const PixelView& pixels)
{
    return std::size_t(pixels.width) * BytesPerPixel(pixels.format);
}

bool IsUnpadded(const PixelView& pixels)
{
    return std::size_t(pixels.pitch) == RowBytes(pixels);
}

} // namespace

void CopyPixels(const PixelView& to, const PixelView& from, Dither dither)
{
    if (to.IsEmpty() || from.IsEmpty())
        return;
    const bool alike = to.format == from.format && to.Size() == from.Size();
    // Without padding, one memcpy also takes the chroma planes of Yv12. The row loop below would
    // miss them, so a padded Yv12 picture goes through Scale. Dithering matters only there.
    if (alike && IsUnpadded(to) && IsUnpadded(from)) {
        std::memcpy(to.bits, from.bits, PictureBytes(to.Size(), to.format));
    } else if (alike && to.format != PixelFormat::Yv12) {
        for (int y = 0; y < to.height; ++y)
            std::memcpy(to.At(0, y), from.At(0, y), RowBytes(to));
    } else {
        platform::Scale({.picture = from, .source = from.Bounds(), .destination = to.Bounds(), .wanted = to.Bounds()},
                        [&](POINT at, std::span<DWORD> row) { platform::WriteRow(to, at, row, dither); });
    }
}

void FillPixels(const PixelView& pixels, COLORREF color)
{
    if (pixels.IsEmpty())
        return;
    const std::vector<DWORD> row(pixels.width, ToArgb(color));
    for (int y = 0; y < pixels.height; ++y) {
        // The first row is converted once and copied to the rest. Yv12 has each row written, since
        // its chroma lies in other planes.
        if (y == 0 || pixels.format == PixelFormat::Yv12)
            platform::WriteRow(pixels, {0, y}, row);
        else
            std::memcpy(pixels.At(0, y), pixels.bits, RowBytes(pixels));
    }
}

COLORREF ColorAt(const PixelView& pixels, int x, int y)
{
    // Stays 0, hence black, for a place outside the picture.
    DWORD argb = 0;
    if (!pixels.IsEmpty() && pixels.Bounds().Contains({x, y}))
        platform::ReadRow(pixels, {x, y}, {&argb, 1});
    return FromArgb(argb);
}

void CopyTurned(const BYTE* from, int fromPitch, SIZE size, int bytes, BYTE* to, int toPitch, const PixelTurn& turn)
{
    // Mirroring comes before turning. After an odd number of quarters the result is h wide and w
    // high, and toPitch must suit that. One quarter takes (0, 0) of a 3 by 2 picture to (1, 0),
    // the top right. The buffers must not overlap.
    const int w = size.cx, h = size.cy;
    const auto byteAt = [bytes](int x, int y, int pitch) {
        return std::ptrdiff_t{y} * pitch + std::ptrdiff_t{x} * bytes;
    };
    for (int y = 0; y < h; ++y) {
        const int my = turn.mirrorY ? h - 1 - y : y;
        for (int x = 0; x < w; ++x) {
            const int mx = turn.mirrorX ? w - 1 - x : x;
            // Where the mirrored pixel lands after the clockwise quarter turns.
            const POINT places[] = {{mx, my}, {h - 1 - my, mx}, {w - 1 - mx, h - 1 - my}, {my, w - 1 - mx}};
            const POINT at = places[turn.quarters & 3];
            std::memcpy(to + byteAt(at.x, at.y, toPitch), from + byteAt(x, y, fromPitch), bytes);
        }
    }
}

} // namespace qv
