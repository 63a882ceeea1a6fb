// Pixels in memory: their formats, a view of a picture, and copying between formats and sizes.
#pragma once

#include "platform/types.h"

namespace qv {

enum class PixelFormat : BYTE {
    Rgb565, ///< One WORD; the screen's format.
    Rgb24,  ///< Three bytes: blue, green, red.
    Argb32, ///< One DWORD, 0xAARRGGBB, with straight alpha.
    Yv12,   ///< Full-range BT.601: the Y plane, then V and U at half the width and height (rounded up).
};

/// For Yv12, the bytes of a pixel in its first plane.
constexpr int BytesPerPixel(PixelFormat format)
{
    constexpr int kBytes[] = {2, 3, 4, 1};
    return kBytes[static_cast<int>(format)];
}

/// What a picture needs when its rows are not padded.
constexpr std::size_t PictureBytes(SIZE size, PixelFormat format)
{
    const std::size_t width = size.cx, height = size.cy;
    const std::size_t chroma = format == PixelFormat::Yv12 ? 2 * ((width + 1) / 2) * ((height + 1) / 2) : 0;
    return width * height * BytesPerPixel(format) + chroma;
}

constexpr WORD ToRgb565(COLORREF color)
{
    return static_cast<WORD>((GetRValue(color) >> 3) << 11 | (GetGValue(color) >> 2) << 5 | GetBValue(color) >> 3);
}
constexpr COLORREF FromRgb565(WORD pixel)
{
    const int red = pixel >> 11, green = pixel >> 5 & 0x3F, blue = pixel & 0x1F;
    return RGB(red << 3 | red >> 2, green << 2 | green >> 4, blue << 3 | blue >> 2);
}
/// What reads back from the screen after drawing in that colour.
constexpr COLORREF ScreenColor(COLORREF color)
{
    return FromRgb565(ToRgb565(color));
}

constexpr DWORD ToArgb(COLORREF color, BYTE alpha = 0xFF)
{
    return DWORD{alpha} << 24 | GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
}
constexpr COLORREF FromArgb(DWORD pixel)
{
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

/// A picture in memory that someone else owns, top row first.
struct PixelView {
    BYTE* bits = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0; ///< Bytes from one row to the next.
    PixelFormat format = PixelFormat::Rgb565;

    static PixelView Unpadded(void* bits, SIZE size, PixelFormat format)
    {
        return {static_cast<BYTE*>(bits), size.cx, size.cy, size.cx * BytesPerPixel(format), format};
    }

    bool IsEmpty() const { return !bits || width <= 0 || height <= 0; }
    SIZE Size() const { return {width, height}; }
    RECT Bounds() const { return {0, 0, width, height}; }
    BYTE* At(int x, int y) const { return bits + std::ptrdiff_t{y} * pitch + x * BytesPerPixel(format); }
    template <typename Pixel>
    Pixel* Row(int y) const
    {
        return reinterpret_cast<Pixel*>(At(0, y));
    }
    /// What the picture has of a rectangle. A Yv12 picture cannot be cropped.
    PixelView Crop(const RECT& rect) const
    {
        const RECT part = rect.Intersection(Bounds());
        return {At(part.left, part.top), part.Width(), part.Height(), pitch, format};
    }
};

/// Dithering hides the steps that RGB565 would put into a photograph's gradients.
enum class Dither : bool { No, Yes };

/// Fills all of `to` with all of `from`, converting the format and scaling smoothly. Alpha is carried
/// over, not applied. The two must not overlap.
void CopyPixels(const PixelView& to, const PixelView& from, Dither dither = Dither::No);
void FillPixels(const PixelView& pixels, COLORREF color);
/// Black outside the picture.
COLORREF ColorAt(const PixelView& pixels, int x, int y);

/// How a grid of pixels is turned: mirrored first, then turned clockwise by quarter turns (any number,
/// also a negative one).
struct PixelTurn {
    bool mirrorX = false;
    bool mirrorY = false;
    int quarters = 0;
};
/// The size of a grid once turned.
constexpr SIZE TurnedSize(SIZE size, int quarters)
{
    return quarters % 2 == 0 ? size : SIZE{size.cy, size.cx};
}
/// Copies a grid of `size` pixels of `bytes` each, turned, into `to`, which has room for TurnedSize. Rows
/// lie `fromPitch` and `toPitch` bytes apart; the two must not overlap.
void CopyTurned(const BYTE* from, int fromPitch, SIZE size, int bytes, BYTE* to, int toPitch, const PixelTurn& turn);

} // namespace qv
