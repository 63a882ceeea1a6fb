// The alpha bitmap of the whole system: a plain record that may lie in shared memory and does not
// own its pixels. See alpha_bitmap.h for its files and ibitmap.h for a class that owns one.
#pragma once

#include "platform/graphics/pixels.h"

#include <cstdlib>

// Alpha is straight, not premultiplied. Rows run from the top.
enum PIXEL_LAYOUT : DWORD {
    PIXEL_LAYOUT_ARGB8888 = 0,     // blue, green, red, alpha
    PIXEL_LAYOUT_RGB565_ALPHA = 1, // two bytes of RGB565, then alpha
    PIXEL_LAYOUT_ARGB1555 = 2,     // one bit of alpha
    PIXEL_LAYOUT_RGB565 = 3,
    PIXEL_LAYOUT_BMP_ROWS = 4, // blue, green, red; rows padded to four bytes
    PIXEL_LAYOUT_BGR888 = 5,   // blue, green, red
    PIXEL_LAYOUT_COUNT
};

constexpr int BytesPerPixel(PIXEL_LAYOUT layout)
{
    constexpr int kBytes[PIXEL_LAYOUT_COUNT] = {4, 3, 2, 2, 3, 3};
    return kBytes[layout];
}

// A BMP file pads its rows to four bytes.
constexpr int BmpStride(int rowSize)
{
    return (rowSize + 3) / 4 * 4;
}

inline constexpr int kMaxBitmapSide = 32767;

struct BitmapData {
    int Width = 0;
    int Height = 0;
    int Stride = 0; // bytes from one row to the next
    PIXEL_LAYOUT Layout = PIXEL_LAYOUT_ARGB8888;
    BYTE* Pixels = nullptr; // null while nothing is loaded

    bool IsValid() const { return Pixels && Width > 0 && Height > 0 && Layout < PIXEL_LAYOUT_COUNT; }
    RECT Bounds() const { return {0, 0, Width, Height}; }
    std::size_t ByteCount() const { return static_cast<std::size_t>(Stride) * Height; }

    BYTE* At(int x, int y) const { return Pixels + std::ptrdiff_t{Stride} * y + x * BytesPerPixel(Layout); }

    // Frame `index` of a strip of `count` equally wide pictures.
    RECT Frame(int index, int count) const
    {
        const int width = count > 0 ? Width / count : Width;
        return {index * width, 0, (index + 1) * width, Height};
    }
};

// Where pixels live: the heap (std::malloc), the shared pool (PubMem_Malloc) or Core_NvtAllocate.
using PixelAllocator = void* (*)(std::size_t);
using PixelDeallocator = void (*)(void*);

namespace qv {

// The same pixels as the platform describes them, and back. Both are empty for a format that the
// other side lacks.
PixelView ViewOf(const BitmapData& bitmap);
BitmapData BitmapOf(const PixelView& view);

} // namespace qv

enum SURFACE_FILLTYPE {
    SURFACE_FILL_ONCE = 0, // at its own size, from the destination's top left corner, cut to fit
    SURFACE_FILL_GROW = 1, // grown by repeating its centre row and column; corners keep their size
};

// How a picture is sized into a box. All but the stretch keep its proportions and centre it.
enum IMAGE_FIT_MODE {
    IMAGE_FIT_DEFAULT = 0, // as IMAGE_FIT_INSIDE
    IMAGE_FIT_STRETCH = 1,
    IMAGE_FIT_COVER = 2, // fills the box; what sticks out is cut
    IMAGE_FIT_INSIDE = 3,
    IMAGE_FIT_SHRINK_ONLY = 6,
};
