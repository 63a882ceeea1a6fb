// Lines: thin ones pixel by pixel, wide ones as smooth strokes with round ends.
#include "platform/graphics/canvas.h"
#include "platform/graphics/drawing.h"

#include <algorithm>
#include <cmath>

using namespace qv::platform;

namespace {

// Dashes repeat every 12 steps: 8 drawn, then 4 left out.
constexpr int kDashLength = 8;
constexpr int kGapLength = 4;

/// The pixels that a stroke between two points can touch.
RECT Reach(POINT from, POINT to, const Pen& pen)
{
    const RECT ends = RECT::At(from, {1, 1}).Union(RECT::At(to, {1, 1}));
    return ends.Inflated(pen.width / 2, pen.width / 2);
}

void CoverThin(Coverage& coverage, POINT from, POINT to, const Pen& pen)
{
    const POINT run = to - from;
    // One pixel for each step along the longer side leaves no holes. From (0, 0) to (4, 2) there
    // are 4 steps, which draw (0, 0), (1, 1), (2, 1) and (3, 2). The end point is never reached,
    // and a line of no length draws nothing.
    const int steps = std::max(std::abs(run.x), std::abs(run.y));
    for (int step = 0; step < steps; ++step) {
        const auto along = [&](int length) { return static_cast<LONG>(std::lround(double(length) * step / steps)); };
        const POINT at = from + POINT{along(run.x), along(run.y)};
        // Steps count from the start of this segment, so each segment of a polyline begins with a
        // full dash.
        const bool inGap = pen.style == PS_DASH && step % (kDashLength + kGapLength) >= kDashLength;
        if (!inGap && coverage.Bounds().Contains(at))
            *coverage.At(at.x, at.y) = 0xFF;
    }
}

void CoverWide(Coverage& coverage, POINT from, POINT to, const Pen& pen)
{
    // An even width is centred between pixels, so that upright and level strokes have sharp edges.
    const double centring = pen.width % 2 == 0 ? 0.5 : 0.0;
    const double runX = to.x - from.x, runY = to.y - from.y;
    // At least 1, so that a stroke of no length becomes a dot instead of a division by zero.
    const double lengthSquared = std::max(runX * runX + runY * runY, 1.0);
    const RECT area = Reach(from, to, pen).Intersection(coverage.Bounds());
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            // With width 2, an upright stroke at x 10 has columns 9 and 10 both half a pixel from
            // its middle, and both are covered fully.
            const double fromX = x + centring - from.x, fromY = y + centring - from.y;
            // Where the closest point of the stroke lies, from 0 at its start to 1 at its end. The
            // clamp is what makes the ends round.
            const double nearest = std::clamp((fromX * runX + fromY * runY) / lengthSquared, 0.0, 1.0);
            const double awayX = fromX - nearest * runX, awayY = fromY - nearest * runY;
            // The edge fades over one pixel. For width 3, a distance of 1 gives full cover, 1.5
            // gives half and 2 gives none.
            const double inside = (pen.width + 1) / 2.0 - std::sqrt(awayX * awayX + awayY * awayY);
            BYTE& covered = *coverage.At(x, y);
            covered = std::max(covered, static_cast<BYTE>(std::lround(std::clamp(inside, 0.0, 1.0) * 255)));
        }
    }
}

/// Points come from stored files too; none on any screen is further out than this.
POINT Tamed(POINT point)
{
    // Keeps the differences and the widened rectangles of later steps far from overflowing a LONG.
    constexpr LONG kFurthest = 1 << 16;
    return {std::clamp(point.x, -kFurthest, kFurthest), std::clamp(point.y, -kFurthest, kFurthest)};
}

} // namespace

bool MoveToEx(HDC dc, int x, int y)
{
    return ChangeContext(dc, [&](DeviceContext& context) { context.position = {x, y}; });
}

bool LineTo(HDC dc, int x, int y)
{
    // The old position is fetched as the new one is stored, so the position moves whether or not
    // the line can be drawn.
    const POINT ends[] = {ExchangeInContext(dc, &DeviceContext::position, POINT{x, y}), {x, y}};
    return Polyline(dc, ends);
}

bool Polyline(HDC dc, std::span<const POINT> points)
{
    Canvas canvas(dc);
    if (!canvas || points.size() < 2)
        return false;
    const Pen& pen = *canvas.Context().pen;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const POINT from = Tamed(points[i - 1]), to = Tamed(points[i]);
        // Only the part that can be written gets a coverage map, however far out the ends lie.
        Coverage coverage(canvas.Writable(Reach(from, to, pen)));
        (pen.width == 1 ? CoverThin : CoverWide)(coverage, from, to, pen);
        canvas.Tint(coverage, pen.color);
    }
    return true;
}
