/*
 * Works out how a picture fits a box, and scales or turns bitmaps. Scaling of any layout passes
 * through ARGB surfaces: rows are read into one, CopyPixels resizes it, and rows are written out
 * in the target's layout. Quarter turns move whole pixels instead, while free turns compute each
 * result pixel from up to four source pixels. The functions that return a bitmap give back an
 * empty one when it cannot be created.
 */
#include "core/graphics/resample.h"

#include "core/graphics/pixel_rows.h"
#include "platform/graphics/pixels.h"
#include "platform/graphics/surface.h"
#include "platform/graphics/weighted_pixel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace qv {
namespace {

using platform::Unweigh;
using platform::Weigh;

std::span<Argb> ArgbRow(const Surface& surface, int y)
{
    return {surface.Pixels().Row<Argb>(y), static_cast<std::size_t>(surface.Size().cx)};
}

LONG ScaleRounded(LONG value, LONG numerator, LONG denominator)
{
    // Rounds to nearest but never below 1, so a very thin picture does not vanish: a 1000 x 1
    // picture fitted to a width of 100 keeps a height of 1.
    return std::max(static_cast<LONG>((std::int64_t{value} * numerator + denominator / 2) / denominator), 1);
}

} // namespace

SIZE FittedSize(SIZE box, SIZE picture, bool enlarge)
{
    if (RECT::Of(box).IsEmpty() || RECT::Of(picture).IsEmpty())
        return {};
    if (!enlarge && picture.cx <= box.cx && picture.cy <= box.cy)
        return picture;
    // Comparing cross products avoids division. If the picture is wider in proportion than the
    // box, the width is the limit: 1000 x 500 in 300 x 300 gives 300 x 150. Otherwise the height
    // is.
    if (std::int64_t{picture.cx} * box.cy > std::int64_t{picture.cy} * box.cx)
        return {box.cx, ScaleRounded(picture.cy, box.cx, picture.cx)};
    return {ScaleRounded(picture.cx, box.cy, picture.cy), box.cy};
}

Fitting FitPicture(const RECT& box, SIZE picture, IMAGE_FIT_MODE mode)
{
    const RECT whole = RECT::Of(picture);
    if (mode == IMAGE_FIT_STRETCH)
        return {whole, box};
    // The roles are exchanged here: the box's proportions are fitted into the picture, which gives
    // the largest centred part that fills the box without distortion.
    if (mode == IMAGE_FIT_COVER)
        return {whole.Centered(FittedSize(picture, box.Size(), true)), box};
    return {whole, box.Centered(FittedSize(box.Size(), picture, mode != IMAGE_FIT_SHRINK_ONLY))};
}

void ResampleBitmap(const BitmapData& target, const RECT& to, const BitmapData& source, const RECT& from)
{
    if (to.IsEmpty() || from.IsEmpty())
        return;

    // The source rectangle is read completely before anything is written, so source and target may
    // be the same bitmap.
    Surface picture(from.Size(), PixelFormat::Argb32);
    for (int y = 0; y < picture.Size().cy; ++y)
        ReadRow(source.At(from.left, from.top + y), source.Layout, ArgbRow(picture, y));
    // At equal sizes the resize is skipped and the pixels are only converted between layouts.
    if (picture.IsValid() && to.Size() != from.Size()) {
        Surface scaled(to.Size(), PixelFormat::Argb32);
        CopyPixels(scaled.Pixels(), picture.Pixels());
        picture = std::move(scaled);
    }
    for (int y = 0; y < picture.Size().cy; ++y)
        WriteRow(ArgbRow(picture, y), target.Layout, target.At(to.left, to.top + y));
}

CQV_IBitmap ScaleBitmap(const BitmapData& source, const RECT& part, SIZE size)
{
    // A part reaching beyond the bitmap is cut to it, and what remains is still stretched to the
    // full `size`.
    const RECT from = part.Intersection(source.Bounds());
    CQV_IBitmap scaled;
    if (source.IsValid() && !from.IsEmpty() && scaled.Create(size.cx, size.cy, PIXEL_LAYOUT_ARGB8888))
        ResampleBitmap(scaled.Data(), RECT::Of(size), source, from);
    return scaled;
}

CQV_IBitmap TurnBitmapByQuarters(const BitmapData& source, int quarters)
{
    const SIZE size{source.Width, source.Height};
    const SIZE turnedSize = TurnedSize(size, quarters);
    CQV_IBitmap turned;
    if (!turned.Create(turnedSize.cx, turnedSize.cy, source.Layout))
        return turned;
    // Pixels move as blocks of bytes in the source's own layout, so no colour is converted or
    // mixed.
    CopyTurned(source.Pixels, source.Stride, size, BytesPerPixel(source.Layout), turned.Data().Pixels,
               turned.Data().Stride, {.quarters = quarters});
    return turned;
}

CQV_IBitmap TurnBitmap(const BitmapData& source, double degrees, POINT pivot, RECT& bounds)
{
    const auto sine = float(std::sin(degrees * std::numbers::pi / 180));
    const auto cosine = float(std::cos(degrees * std::numbers::pi / 180));

    bounds = {};
    // The bitmap's rectangle as seen from the pivot, with one more pixel on every side to leave
    // room for the smooth edge.
    const RECT around = source.Bounds().Offset(-pivot).Inflated(1, 1);
    for (const auto x : {float(around.left), float(around.right)}) {
        for (const auto y : {float(around.top), float(around.bottom)}) {
            // A turned corner rarely falls on a whole pixel, so the 2 x 2 square from its
            // rounded-down position is included: 10.3 takes in columns 10 and 11.
            const POINT corner{int(std::floor(x * cosine - y * sine)), int(std::floor(x * sine + y * cosine))};
            bounds = bounds.Union(RECT::At(corner, {2, 2}));
        }
    }

    CQV_IBitmap turned;
    if (!turned.Create(bounds.Width(), bounds.Height(), PIXEL_LAYOUT_ARGB8888))
        return turned;

    const auto sample = [&](int x, int y) {
        Argb pixel = 0;
        // Positions outside the bitmap stay transparent, which makes the edges fade out.
        if (source.Bounds().Contains({x, y}))
            ReadRow(source.At(x, y), source.Layout, {&pixel, 1});
        return Weigh(pixel);
    };
    std::vector<Argb> row(bounds.Width());
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) {
            // Goes backwards from each result pixel to its place in the source, so the result has
            // no holes. At 90 degrees the pixel 3 below the pivot comes from 3 to its right, which
            // is a clockwise turn.
            const float u = float(pivot.x) + float(x) * cosine + float(y) * sine;
            const float v = float(pivot.y) - float(x) * sine + float(y) * cosine;
            const int left = int(std::floor(u));
            const int top = int(std::floor(v));
            // The row is reused, so each pixel is cleared before the test below can skip it.
            Argb& pixel = row[x - bounds.left] = 0;
            // -1 is let through because the neighbour at 0 still contributes.
            if (left < -1 || left >= source.Width || top < -1 || top >= source.Height)
                continue;
            const float right = u - float(left);
            const float down = v - float(top);
            // Mixes the four neighbours by distance: at u = 2.25, column 2 counts for 0.75 and
            // column 3 for 0.25, and the rows are weighted likewise.
            pixel = Unweigh((sample(left, top) * (1 - right) + sample(left + 1, top) * right) * (1 - down)
                            + (sample(left, top + 1) * (1 - right) + sample(left + 1, top + 1) * right) * down);
        }
        WriteRow(row, PIXEL_LAYOUT_ARGB8888, turned.Data().At(0, y - bounds.top));
    }
    return turned;
}

} // namespace qv
