// Drawing pictures from resources, files and alpha bitmaps onto any device context.
// A source rectangle given as null means the whole picture.
#pragma once

#include "core/graphics/bitmap_data.h"
#include "core/graphics/ibitmap.h"
#include "platform/graphics/gdi.h"

#include <memory>
#include <string_view>

class CQV_DDrawHDC;
struct ImageInfo;
namespace qv {
class Picture;
}

// A font made of one picture that holds its characters side by side, in equal widths.
struct IMAGE_TXT_PARAM {
    HMODULE module = nullptr;
    UINT resId = 0;
    const BitmapData* bitmap = nullptr; // in place of the resource
    std::u16string_view characters;
};

class CQV_Image {
public:
    // PNG resources. They are decoded and scaled once and then kept, so redrawing is cheap.

    // Blends the picture, stretched to the destination.
    static bool LoadImageFromRes(HDC dc, UINT id, const RECT& destination, HMODULE module,
                                 const RECT* source = nullptr);
    // Blends the picture, grown to the destination by repeating its centre row and column.
    static bool FillImageFromRes(HDC dc, UINT id, const RECT& destination, HMODULE module,
                                 const RECT* source = nullptr);
    static bool CheckImageFromRes(UINT id, HMODULE module);
    // 0 x 0, or null, when the resource is missing or damaged.
    static SIZE GetImageSize(UINT id, HMODULE module);
    static std::shared_ptr<const CQV_IBitmap> GetImageFromRes(UINT id, HMODULE module);

    // Picture files. To decode once and draw often, or for frames, open a qv::Picture.

    static bool LoadImageFromFile(HDC dc, const RECT& box, std::u16string_view path, ImageInfo* info = nullptr,
                                  IMAGE_FIT_MODE fit = IMAGE_FIT_DEFAULT);
    // Creates `target` at the picture's own size.
    static bool LoadImageFromFile(HWND window, CQV_DDrawHDC& target, std::u16string_view path,
                                  ImageInfo* info = nullptr);
    static bool DrawImage(HDC dc, qv::Picture& picture, const RECT& box, IMAGE_FIT_MODE fit = IMAGE_FIT_DEFAULT,
                          int frame = 0);
    // Marks in the log that the decoders are ready; they load with the platform, so none needs warming up.
    static void ImagingFactoryTest();

    // Alpha bitmaps.

    // Once, at its own size.
    static bool DrawAlphaBitmap(HDC dc, const BitmapData& bitmap, const RECT& destination,
                                const RECT* source = nullptr);
    // Grown to the destination by repeating its centre row and column.
    static bool FillAlphaBitmap(HDC dc, const BitmapData& bitmap, const RECT& destination,
                                const RECT* source = nullptr);
    // Scaled to the destination.
    static bool StretchAlphaBitmap(HDC dc, const BitmapData& bitmap, const RECT& destination,
                                   const RECT* source = nullptr);
    // Turned clockwise about its pixel `pivot`, which lands on the centre of `area`; cut to the area.
    // The pivot (0, 0) stands for the bitmap's own centre.
    static bool RotateAlphaBitmap(HDC dc, const BitmapData& bitmap, double degrees, POINT pivot, const RECT& area);
    // Stamps the bitmap, centred, on every point of the line.
    static bool DrawLineFromAlphaBMP(HDC dc, POINT from, POINT to, const BitmapData& pen);

    // Lays the text out on one line by DrawText's alignment bits, smaller if it would not fit.
    // A character that the font lacks leaves a gap.
    static bool DrawTextFromImage(HDC dc, std::u16string_view text, const RECT& rect, const IMAGE_TXT_PARAM& font,
                                  UINT format);

    // Colours and copies.

    static bool FillRect(HDC dc, const RECT& rect, COLORREF color) { return ::FillRect(dc, rect, color); }
    // Lays a colour of that opacity over the rectangle.
    static bool DrawMask(HDC dc, const RECT& rect, COLORREF color, BYTE alpha);
    // Copies, to the same place, what lies within `outer` and around `inner`.
    static void BltAroundRect(HDC to, HDC from, const RECT& outer, const RECT& inner);

    // The largest size of the picture's proportions inside the box; without `enlarge`, no larger
    // than the picture. 0 x 0 if either is empty.
    static SIZE GetFittedSize(SIZE box, SIZE picture, bool enlarge = false);

    // `bitsPerPixel` is 16 or 24. Takes the Pixels() of a drawing target.
    static bool SaveHBmpToBmpFile(const qv::PixelView& pixels, std::u16string_view path, int bitsPerPixel = 24);
    static bool SaveScreenAsBmpFile(std::u16string_view path);
};
