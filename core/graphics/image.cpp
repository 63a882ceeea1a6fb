/*
 * Draws alpha bitmaps and resource images on a device context: as they are, stretched, turned,
 * along a line or as text made of glyph pictures. The methods work out which part goes where and
 * leave the pixels to the qv functions. What needs another size or angle is first made into a
 * bitmap of its own, which DrawAlphaBitmap then blends. Resource images come as shared pointers,
 * and each method holds its pointer until it has finished with the image.
 */
#include "core/graphics/image.h"

#include "core/graphics/bands.h"
#include "core/graphics/blend.h"
#include "core/graphics/resample.h"
#include "core/graphics/resource_images.h"
#include "core/util/log.h"
#include "platform/kernel/module.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kQuarterTurn = 90;

// Where a thing of that length starts between two edges.
int Align(int low, int high, int length, bool centred, bool atEnd)
{
    // Between 10 and 50, a centred length of 20 starts at 10 + (40 - 20) / 2 = 20. Centring wins
    // if both flags are set, and a length that is too large sticks out on both sides.
    return centred ? low + (high - low - length) / 2 : atEnd ? high - length : low;
}

} // namespace

bool CQV_Image::LoadImageFromRes(HDC dc, UINT id, const RECT& destination, HMODULE module, const RECT* source)
{
    const auto image = GetImageFromRes(id, module);
    if (!image || destination.IsEmpty())
        return false;
    // Clipped before the sizes are compared, so what exists of the requested part is scaled to the
    // whole destination.
    const RECT part = source ? source->Intersection(image->Data().Bounds()) : image->Data().Bounds();
    if (part.Size() == destination.Size())
        return DrawAlphaBitmap(dc, image->Data(), destination, &part);
    const auto scaled = qv::ScaledResourceImage(id, module, part, destination.Size());
    return scaled && DrawAlphaBitmap(dc, scaled->Data(), destination);
}

bool CQV_Image::FillImageFromRes(HDC dc, UINT id, const RECT& destination, HMODULE module, const RECT* source)
{
    const auto image = GetImageFromRes(id, module);
    return image && FillAlphaBitmap(dc, image->Data(), destination, source);
}

bool CQV_Image::CheckImageFromRes(UINT id, HMODULE module)
{
    // Looks for the resource without decoding it, so true does not promise that the image can be
    // drawn.
    return !FindResource(module, id).empty();
}

SIZE CQV_Image::GetImageSize(UINT id, HMODULE module)
{
    const auto image = GetImageFromRes(id, module);
    return image ? image->Data().Bounds().Size() : SIZE{};
}

std::shared_ptr<const CQV_IBitmap> CQV_Image::GetImageFromRes(UINT id, HMODULE module)
{
    return qv::ResourceImage(id, module);
}

bool CQV_Image::DrawAlphaBitmap(HDC dc, const BitmapData& bitmap, const RECT& destination, const RECT* source)
{
    return qv::BlendBitmap(dc, bitmap, destination, source, SURFACE_FILL_ONCE);
}

bool CQV_Image::FillAlphaBitmap(HDC dc, const BitmapData& bitmap, const RECT& destination, const RECT* source)
{
    return qv::BlendBitmap(dc, bitmap, destination, source, SURFACE_FILL_GROW);
}

bool CQV_Image::StretchAlphaBitmap(HDC dc, const BitmapData& bitmap, const RECT& destination, const RECT* source)
{
    const RECT part = source ? source->Intersection(bitmap.Bounds()) : bitmap.Bounds();
    // Equal sizes need no scaled copy.
    if (part.Size() == destination.Size())
        return DrawAlphaBitmap(dc, bitmap, destination, &part);
    return DrawAlphaBitmap(dc, qv::ScaleBitmap(bitmap, part, destination.Size()).Data(), destination);
}

bool CQV_Image::RotateAlphaBitmap(HDC dc, const BitmapData& bitmap, double degrees, POINT pivot, const RECT& area)
{
    if (!dc || !bitmap.IsValid())
        return false;

    CQV_IBitmap turned;
    RECT place;
    // Whole quarter turns about the centre have their own way: 180 degrees are 2 quarters, -90 are
    // -1 and 450 are 5, so TurnBitmapByQuarters has to take negative counts and those above 3.
    if (pivot == POINT{} && std::fmod(degrees, kQuarterTurn) == 0) {
        turned = qv::TurnBitmapByQuarters(bitmap, static_cast<int>(degrees / kQuarterTurn));
        place = area.Centered(turned.Data().Bounds().Size());
    } else {
        // A pivot of (0, 0) stands for the centre, so the top left corner itself cannot be chosen.
        turned = qv::TurnBitmap(bitmap, degrees, pivot == POINT{} ? bitmap.Bounds().Center() : pivot, place);
        // Until here `place` counts from the centre of the area.
        place = place.Offset(area.Center());
    }
    // A turned picture can outgrow the area: a square of 100 turned by 45 degrees is about 141
    // wide.
    const qv::ScopedClip clip(dc, area);
    return DrawAlphaBitmap(dc, turned.Data(), place);
}

bool CQV_Image::DrawLineFromAlphaBMP(HDC dc, POINT from, POINT to, const BitmapData& pen)
{
    const POINT delta = to - from;
    // One step for each pixel of the longer direction leaves no gaps. The 1 avoids a division by
    // zero when both points are the same.
    const int steps = std::max({std::abs(delta.x), std::abs(delta.y), 1});
    for (int step = 0; step <= steps; ++step) {
        // From (0, 0) to (4, 2) there are 4 steps, and y runs 0, 1, 1, 2, 2, as halves are rounded
        // up. The 1.0 comes first so that the product is already a double.
        const auto along = [&](int distance) { return static_cast<int>(std::lround(1.0 * distance * step / steps)); };
        const POINT at = from + POINT{along(delta.x), along(delta.y)};
        // Puts the centre of the pen on the point, not its corner.
        if (!DrawAlphaBitmap(dc, pen, pen.Bounds().Offset(at - pen.Bounds().Center())))
            return false;
    }
    return true;
}

bool CQV_Image::DrawTextFromImage(HDC dc, std::u16string_view text, const RECT& rect, const IMAGE_TXT_PARAM& font,
                                  UINT format)
{
    // A bitmap given by the caller wins over the resource. `resource` has to live as long as
    // `glyphs`, which may point into it.
    const auto resource = font.bitmap ? nullptr : GetImageFromRes(font.resId, font.module);
    const BitmapData* glyphs = resource ? &resource->Data() : font.bitmap;
    if (!dc || rect.IsEmpty() || !glyphs || !glyphs->IsValid() || font.characters.empty()) {
        qv::Log("CQV_Image::DrawTextFromImage: Wrong parameter, or image %d cannot be read!\r\n", font.resId);
        return false;
    }

    const int glyphCount = static_cast<int>(font.characters.size());
    const int length = static_cast<int>(text.size());
    // The width is shared out evenly: 200 for 4 characters gives cells of 50. An empty text counts
    // as one character here to avoid a division by zero.
    const SIZE cell{rect.Width() / std::max(length, 1), rect.Height()};
    const SIZE size = GetFittedSize(cell, glyphs->Frame(0, glyphCount).Size());
    // Aligns the text by its fitted size, which may be smaller than the cells together.
    RECT place = RECT::At({Align(rect.left, rect.right, size.cx * length, format & DT_CENTER, format & DT_RIGHT),
                           Align(rect.top, rect.bottom, size.cy, format & DT_VCENTER, format & DT_BOTTOM)},
                          size);
    for (const WCHAR character : text) {
        // The position of a character in font.characters is the number of its frame in the
        // picture. One that is not listed draws nothing but still takes up its place, like a
        // space.
        if (const std::size_t index = font.characters.find(character); index != std::u16string_view::npos) {
            const RECT glyph = glyphs->Frame(static_cast<int>(index), glyphCount);
            StretchAlphaBitmap(dc, *glyphs, place, &glyph);
        }
        place = place.Offset(size.cx, 0);
    }
    qv::RecordDrawnText(text);
    return true;
}

bool CQV_Image::DrawMask(HDC dc, const RECT& rect, COLORREF color, BYTE alpha)
{
    return qv::BlendColor(dc, rect, color, alpha);
}

void CQV_Image::BltAroundRect(HDC to, HDC from, const RECT& outer, const RECT& inner)
{
    // Bands are copied from the same coordinates in `from`, so both contexts must share one
    // layout.
    for (const RECT& band : qv::BandsAround(outer, inner)) {
        if (!band.IsEmpty())
            BitBlt(to, band.left, band.top, band.Width(), band.Height(), from, band.left, band.top);
    }
}

SIZE CQV_Image::GetFittedSize(SIZE box, SIZE picture, bool enlarge)
{
    return qv::FittedSize(box, picture, enlarge);
}
