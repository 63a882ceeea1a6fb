#include "pictures/display/pic_zoom.h"

#include "core/graphics/image.h"

#include <algorithm>
#include <cmath>

namespace qv::pictures {

namespace {

struct Span {
    LONG sourceFrom = 0;
    LONG sourceTo = 0;
    LONG destinationFrom = 0;
    LONG destinationTo = 0;
    LONG centre = 0;
};

LONG Down(LONG value, LONG step)
{
    return step > 1 ? value - value % step : value;
}

/// One axis: `decoded` pixels of picture, enlarged to `zoomed` on a display `display` wide. `step` places
/// the destination when the picture fits.
Span ZoomAxis(LONG decoded, LONG zoomed, LONG display, LONG centre, bool recentre, LONG pan, const ZoomAlignment& align,
              LONG step)
{
    zoomed = std::max(Down(zoomed, align.size), std::min(align.size, zoomed));
    if (zoomed <= display || decoded <= 0) {
        const LONG from = std::max<LONG>(Down((display - zoomed) / 2, step), 0);
        return {0, decoded, from, from + zoomed, decoded / 2};
    }
    LONG visible = std::clamp<LONG>(static_cast<LONG>(static_cast<double>(display) * decoded / zoomed), 1, decoded);
    visible = std::max(Down(visible, align.size), std::min(align.size, visible));
    if (recentre)
        centre = decoded / 2;
    else
        centre -= static_cast<LONG>(static_cast<double>(pan) * visible / display);
    centre = std::clamp(centre, visible / 2, decoded - (visible - visible / 2));
    const LONG from = std::max<LONG>(Down(centre - visible / 2, align.position), 0);
    return {from, from + visible, 0, display, centre};
}

} // namespace

double ZoomFactor(int step)
{
    constexpr double kPerStep = 0.1;
    return 1 + std::max(step, 0) * kPerStep;
}

int ZoomPercent(int step)
{
    constexpr double kPercent = 100;
    return static_cast<int>(std::lround(ZoomFactor(step) * kPercent));
}

RECT FittedRect(SIZE decoded, SIZE display)
{
    const SIZE fitted = CQV_Image::GetFittedSize(display, decoded, false);
    return RECT::Of(display).Centered(fitted);
}

ZoomView ZoomPicture(SIZE decoded, const RECT& shown, SIZE display, double factor, POINT centre, bool recentre,
                     POINT pan, const ZoomAlignment& align)
{
    const auto zoomed = [factor](LONG side) { return static_cast<LONG>(side * factor); };
    const Span x =
        ZoomAxis(decoded.cx, zoomed(shown.Width()), display.cx, centre.x, recentre, pan.x, align, align.position);
    const Span y =
        ZoomAxis(decoded.cy, zoomed(shown.Height()), display.cy, centre.y, recentre, pan.y, align, align.top);
    return {{x.sourceFrom, y.sourceFrom, x.sourceTo, y.sourceTo},
            {x.destinationFrom, y.destinationFrom, x.destinationTo, y.destinationTo},
            {x.centre, y.centre}};
}

} // namespace qv::pictures
