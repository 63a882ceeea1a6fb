/*
 * Translates between bitmap records and the platform's pixel views through one table, handing over
 * the pixel pointer without copying.
 */
#include "core/graphics/bitmap_data.h"

#include <utility>

namespace qv {
namespace {

constexpr std::pair<PIXEL_LAYOUT, PixelFormat> kSameFormats[] = {
    {PIXEL_LAYOUT_ARGB8888, PixelFormat::Argb32},
    {PIXEL_LAYOUT_RGB565, PixelFormat::Rgb565},
    {PIXEL_LAYOUT_BGR888, PixelFormat::Rgb24},
    {PIXEL_LAYOUT_BMP_ROWS, PixelFormat::Rgb24},
};

} // namespace

PixelView ViewOf(const BitmapData& bitmap)
{
    for (const auto& [layout, format] : kSameFormats) {
        if (layout == bitmap.Layout)
            return {bitmap.Pixels, bitmap.Width, bitmap.Height, bitmap.Stride, format};
    }
    return {};
}

BitmapData BitmapOf(const PixelView& view)
{
    // Rgb24 stands in the table twice and the first match wins, so such a view becomes BGR888 even
    // if it came from BMP_ROWS.
    for (const auto& [layout, format] : kSameFormats) {
        if (format == view.format)
            return {view.width, view.height, view.pitch, layout, view.bits};
    }
    return {};
}

} // namespace qv
