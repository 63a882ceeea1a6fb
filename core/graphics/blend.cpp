#include "core/graphics/blend.h"

#include "core/graphics/pixel_rows.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface.h"

#include <algorithm>
#include <vector>

namespace qv {
namespace {

// Calls `edit(row, at)` for each visible piece of a row of `area`, as RGB565 whatever the context holds.
template <typename Edit>
bool EditRows(HDC dc, const RECT& area, Edit edit)
{
    if (!dc)
        return false;
    EditPixels(dc, area, [&](const PixelView& piece, POINT at) {
        Surface converted;
        if (piece.format != PixelFormat::Rgb565) {
            converted = Surface(piece.Size());
            CopyPixels(converted.Pixels(), piece);
        }
        const PixelView pixels = converted.IsValid() ? converted.Pixels() : piece;
        for (int y = 0; y < pixels.height; ++y)
            edit(std::span(pixels.Row<WORD>(y), pixels.width), POINT{at.x, at.y + y});
        if (converted.IsValid())
            CopyPixels(piece, pixels);
    });
    return true;
}

bool BlendOnce(HDC dc, const BitmapData& bitmap, const RECT& destination, const RECT& source)
{
    const POINT shift = destination.TopLeft() - source.TopLeft();
    const RECT area = source.Intersection(bitmap.Bounds()).Offset(shift).Intersection(destination);

    // Bitmaps of 24 bits are photographs.
    if (const PixelView view = ViewOf(bitmap); view.format == PixelFormat::Rgb24 && !area.IsEmpty())
        return DrawPixels(dc, area, view.Crop(area.Offset(-shift)), Dither::Yes);

    return EditRows(dc, area, [&](std::span<WORD> row, POINT at) {
        BlendRow(row, bitmap.At(at.x - shift.x, at.y - shift.y), bitmap.Layout);
    });
}

// Where in a run of `from` pixels place `at` of a run of `to` comes from. The ends are kept; the
// centre pixel is repeated, or the middle left out.
int GrownSource(int at, int from, int to)
{
    const int head = std::min(from, to) / 2;
    return at < head ? at : std::max(from - (to - at), from / 2);
}

// Writes `part` of a row of `source` that is grown to `width`; the part's top says which row.
void WidenRow(BYTE* to, const BitmapData& bitmap, const RECT& source, int width, const RECT& part)
{
    const int pixelSize = BytesPerPixel(bitmap.Layout);
    const int centre = source.Width() / 2;
    const int centreEnd = std::min(width - (source.Width() - centre) + 1, part.right);
    int repeated = 0;
    for (int x = part.left, count = 0; x < part.right; x += count, to += count * pixelSize) {
        const int column = GrownSource(x, source.Width(), width);
        // The run of the centre pixel doubles by copying itself.
        const bool copiesItself = column == centre && repeated > 0;
        count = copiesItself ? std::min(repeated, centreEnd - x) : 1;
        std::copy_n(copiesItself ? to - count * pixelSize : bitmap.At(source.left + column, part.top),
                    count * pixelSize, to);
        repeated = column == centre ? repeated + count : 0;
    }
}

bool BlendGrown(HDC dc, const BitmapData& bitmap, const RECT& destination, const RECT& source)
{
    if (source.IsEmpty())
        return false;

    // Most rows repeat the one above, so a row is widened once and blended many times.
    const int pixelSize = BytesPerPixel(bitmap.Layout);
    std::vector<BYTE> widened;
    RECT widenedPart;
    return EditRows(dc, destination, [&](std::span<WORD> row, POINT at) {
        const int y = source.top + GrownSource(at.y - destination.top, source.Height(), destination.Height());
        const RECT part = RECT::At(at.x - destination.left, y, static_cast<int>(row.size()), 1);
        if (part != widenedPart) {
            widenedPart = part;
            widened.resize(row.size() * pixelSize);
            WidenRow(widened.data(), bitmap, source, destination.Width(), part);
        }
        BlendRow(row, widened.data(), bitmap.Layout);
    });
}

} // namespace

bool BlendBitmap(HDC dc, const BitmapData& bitmap, const RECT& destination, const RECT* source, SURFACE_FILLTYPE fill)
{
    if (!bitmap.IsValid())
        return false;
    const RECT part = source ? *source : bitmap.Bounds();
    if (fill == SURFACE_FILL_GROW)
        return BlendGrown(dc, bitmap, destination, part.Intersection(bitmap.Bounds()));
    return BlendOnce(dc, bitmap, destination, part);
}

bool BlendColor(HDC dc, const RECT& area, COLORREF color, BYTE alpha)
{
    return EditRows(dc, area,
                    [&](std::span<WORD> row, POINT) { MixRowWithColor(row, ToRgb565(color), WeightOfAlpha(alpha)); });
}

bool InvertColors(HDC dc, const RECT& area)
{
    return EditRows(dc, area, [](std::span<WORD> row, POINT) {
        for (WORD& pixel : row)
            pixel = static_cast<WORD>(~pixel);
    });
}

} // namespace qv
