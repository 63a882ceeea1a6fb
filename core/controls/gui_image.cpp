/*
 * Draws control pictures, whether they are resource ids or loaded bitmaps. The functions reach the
 * pixels through WithPixels, which finds them, passes them to a callback and gives false when
 * there are none; the callbacks leave the drawing to CQV_Image.
 */
#include "core/controls/gui_image.h"

#include "core/graphics/image.h"
#include "core/state/core_param.h"

#include <algorithm>

namespace qv {
namespace {

HMODULE OrPublic(HMODULE module)
{
    return module ? module : Core_GetCallbacks().hResModule;
}

/// Calls `use` with the image's pixels, if it has any.
template <typename Use>
bool WithPixels(HMODULE module, GUI_IMAGE image, Use use)
{
    // A bitmap takes precedence over an id, and an invalid one fails without trying the id.
    if (image.bitmap)
        return image.bitmap->IsValid() && use(*image.bitmap);
    // The decoded image is held just until `use` returns, so a callback must not keep a reference
    // to the pixels.
    const auto decoded = image ? CQV_Image::GetImageFromRes(image.id, OrPublic(module)) : nullptr;
    return decoded && use(decoded->Data());
}

} // namespace

SIZE ImageSize(HMODULE module, GUI_IMAGE image)
{
    SIZE size;
    WithPixels(module, image, [&](const BitmapData& pixels) {
        size = pixels.Bounds().Size();
        return true;
    });
    return size;
}

bool FillImage(HDC dc, const RECT& area, HMODULE module, GUI_IMAGE image)
{
    return WithPixels(module, image,
                      [&](const BitmapData& pixels) { return CQV_Image::FillAlphaBitmap(dc, pixels, area); });
}

bool CenterImage(HDC dc, const RECT& area, HMODULE module, GUI_IMAGE image)
{
    // Once the area has the fitted size, an unscaled image passes as cell 0 and is copied as it
    // is, while one that had to shrink fails the height or width test and is stretched.
    const SIZE fitted = CQV_Image::GetFittedSize(area.Size(), ImageSize(module, image));
    return DrawImageCell(dc, area.Centered(fitted), module, image, 0);
}

bool DrawImageCell(HDC dc, const RECT& area, HMODULE module, GUI_IMAGE image, int index)
{
    return WithPixels(module, image, [&](const BitmapData& pixels) {
        // With an area of 48 x 48 and index 2 the cell spans x from 96 to 144, so the image must
        // be 48 high and at least 144 wide.
        const RECT cell = RECT::At({index * area.Width(), 0}, area.Size());
        if (pixels.Height == cell.bottom && pixels.Width >= cell.right)
            return CQV_Image::DrawAlphaBitmap(dc, pixels, area, &cell);
        return CQV_Image::StretchAlphaBitmap(dc, pixels, area);
    });
}

bool RotateImage(HDC dc, const RECT& area, HMODULE module, GUI_IMAGE image, double degrees, POINT pivot)
{
    return WithPixels(module, image, [&](const BitmapData& pixels) {
        return CQV_Image::RotateAlphaBitmap(dc, pixels, degrees, pivot, area);
    });
}

bool ImageFont::Write(HDC dc, std::u16string_view text, const RECT& area, UINT format) const
{
    // A space needs no glyph in `characters`.
    const auto hasGlyph = [&](WCHAR character) {
        return character == u' ' || characters.find(character) != characters.npos;
    };
    // The whole text is checked before the first glyph is drawn, so a line is not left half
    // written.
    return std::ranges::all_of(text, hasGlyph) && WithPixels(module, image, [&](const BitmapData& pixels) {
               return CQV_Image::DrawTextFromImage(dc, text, area, {.bitmap = &pixels, .characters = characters},
                                                   format);
           });
}

} // namespace qv
