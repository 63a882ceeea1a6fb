// Scaling and turning bitmaps.
#pragma once

#include "core/graphics/bitmap_data.h"
#include "core/graphics/ibitmap.h"

namespace qv {

// The largest size of the picture's proportions inside the box, and at least 1 x 1.
SIZE FittedSize(SIZE box, SIZE picture, bool enlarge);

// Which part of a picture goes where in a box.
struct Fitting {
    RECT source;
    RECT destination;
};
Fitting FitPicture(const RECT& box, SIZE picture, IMAGE_FIT_MODE mode);

// Replaces the rectangle `to` of `target` with the rectangle `from` of `source`, smoothly scaled and
// in the target's layout. Both rectangles must lie inside their bitmaps.
void ResampleBitmap(const BitmapData& target, const RECT& to, const BitmapData& source, const RECT& from);

// A part of the bitmap at another size, as ARGB; empty if any of the three is.
CQV_IBitmap ScaleBitmap(const BitmapData& source, const RECT& part, SIZE size);

// The bitmap turned clockwise by quarter turns, pixel for pixel.
CQV_IBitmap TurnBitmapByQuarters(const BitmapData& source, int quarters);

// The bitmap turned clockwise about its pixel `pivot`, with smooth edges. `bounds` receives the
// result's place relative to the pivot.
CQV_IBitmap TurnBitmap(const BitmapData& source, double degrees, POINT pivot, RECT& bounds);

} // namespace qv
