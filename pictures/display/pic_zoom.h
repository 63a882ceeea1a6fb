// Where a zoomed picture lies on the display, and which part of it is seen. The view stops at the
// picture's edges however far it is panned.
#pragma once

#include "platform/types.h"

namespace qv::pictures {

struct ZoomView {
    RECT source{};      ///< in decoded pixels
    RECT destination{}; ///< on the display
    POINT centre{};     ///< of the part seen, in decoded pixels
};

/// The display's overlay steps: sizes are multiples of `size`, and places of `position` across and of
/// `top` down. 1 is no step.
struct ZoomAlignment {
    LONG size = 1;
    LONG position = 1;
    LONG top = 1;
};

/// A picture decoded at `decoded` and shown fitted at `shown`, enlarged by `factor` (1 or more).
/// `pan` moves it with the finger, in display pixels: a positive x shows more of its left side.
/// With `recentre` the view starts from the middle and the pan is ignored.
ZoomView ZoomPicture(SIZE decoded, const RECT& shown, SIZE display, double factor, POINT centre, bool recentre,
                     POINT pan, const ZoomAlignment& align = {});

/// The factor of a zoom step: one tenth more for each.
double ZoomFactor(int step);
/// The same as a whole percentage of the fitted size.
int ZoomPercent(int step);

/// The decoded picture fitted into the display without being enlarged, in its middle.
RECT FittedRect(SIZE decoded, SIZE display);

} // namespace qv::pictures
