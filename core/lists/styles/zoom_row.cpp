/*
 * Lays out a row of icons that swell around a focused one, and maps a touch back to an icon.
 * ZoomFrames turns the focus and its lean into a size index for each icon, ShrinkFrames and
 * ZoomInShortfalls supply the smaller stages of a zoom, and ZoomRow::Places turns the indices into
 * rectangles on a common baseline. ZoomRow::HitTest indexes those rectangles by item, so it needs
 * them complete and in the order Places builds.
 */
#include "core/lists/styles/zoom_row.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace qv {
namespace {

/// Icons on each side of the focus that take part in the zoom.
constexpr int kReach = 3;

/// Zoom in percent from three icons left of the focus to three right of it; each row leans further right.
constexpr std::array<std::array<int, 2 * kReach + 1>, kMaxZoomLean + 1> kZoomCurve{{
    {10, 40, 70, 100, 70, 40, 10},
    {5, 35, 65, 95, 73, 44, 15},
    {0, 30, 60, 90, 76, 48, 20},
    {0, 25, 55, 86, 78, 52, 25},
    {0, 20, 50, 82, 80, 55, 30},
}};

} // namespace

std::vector<int> ZoomFrames(int count, int frameCount, int focus, int lean)
{
    std::vector<int> frames(count, 0);
    if (focus < 0 || focus >= count)
        return frames;
    // With two frames the curve would round a neighbour's 70 percent up to frame 1 too, (70 * 1 +
    // 50) / 100, so here the focus alone is enlarged.
    if (frameCount <= 2 || count < 2) {
        frames[focus] = frameCount - 1;
        return frames;
    }
    for (int item = std::max(focus - kReach, 0); item <= std::min(focus + kReach, count - 1); ++item) {
        // A left lean reads the right-leaning row mirrored, so `lean` must stay within
        // kMaxZoomLean either way. With 11 frames and no lean the focus gets frame 10 and the
        // icons beside it 7, 4 and 1.
        const int percent = kZoomCurve[std::abs(lean)][kReach + (lean < 0 ? focus - item : item - focus)];
        frames[item] = (percent * (frameCount - 1) + 50) / 100;
    }
    return frames;
}

bool ShrinkFrames(std::vector<int>& frames, int steps)
{
    for (int& frame : frames)
        frame = std::max(frame - steps, 0);
    return std::ranges::any_of(frames, [](int frame) { return frame > 0; });
}

std::vector<int> ZoomInShortfalls(int frameCount, int step)
{
    std::vector<int> shortfalls;
    if (step <= 0 || step >= frameCount)
        return shortfalls;
    // With 11 frames and a step of 3 this gives 7 and 4; the 1 left over is less than a step and
    // joins the last jump to full size. A step of 10 still gives one entry, 0.
    int missing = frameCount - 1 - step;
    do {
        shortfalls.push_back(missing);
        missing -= step;
    } while (missing >= step);
    return shortfalls;
}

IconPlaces ZoomRow::Places(std::span<const int> frames, int focus) const
{
    const int count = static_cast<int>(frames.size());
    const auto frameOf = [&](int item) { return focus < 0 ? 0 : frames[item]; };

    int total = (count - 1) * iconGap;
    for (int item = 0; item < count; ++item)
        total += sizes[frameOf(item)].cx;

    const int spare = bar.cx - 2 * sideMargin - total;
    // An overlong row slides with the focus, from its left end at the margin to its right end
    // there. With spare -200, five icons, focus 2 and a margin of 10, x is 10 - 400 / 4 = -90. The
    // count check also keeps the divisor from being zero.
    int x = focus >= 0 && spare < 0 && count >= 2 ? sideMargin + spare * focus / (count - 1) : (bar.cx - total) / 2;

    IconPlaces places;
    const int bottom = bar.cy - bottomMargin;
    for (int item = 0; item < count; ++item) {
        const SIZE size = sizes[frameOf(item)];
        places.push_back({item, frameOf(item), RECT::At({x, bottom - size.cy}, size)});
        x += size.cx + iconGap;
    }
    if (focus >= 0 && spare < 0 && count >= 2)
        CentreBetweenBothEnds(places, focus);
    return places;
}

void ZoomRow::CentreBetweenBothEnds(IconPlaces& places, int focus) const
{
    // A sliding row that runs on under both margins shows only the icons wholly between them: those are
    // centred in the strip. One that shows its first or last icon keeps that icon at its margin.
    if (Shows(places.front(), focus) || Shows(places.back(), focus))
        return;
    int left = bar.cx;
    int right = 0;
    for (const IconPlace& place : places) {
        if (Shows(place, focus)) {
            left = std::min<int>(left, place.rect.left);
            right = std::max<int>(right, place.rect.right);
        }
    }
    const int shift = (bar.cx - left - right) / 2;
    for (IconPlace& place : places)
        place.rect = place.rect.Offset(shift, 0);
}

bool ZoomRow::Shows(const IconPlace& place, int focus) const
{
    return place.item == focus || (place.rect.left >= sideMargin && place.rect.right <= bar.cx - sideMargin);
}

ZoomRow::Hit ZoomRow::HitTest(const IconPlaces& places, POINT point, bool zoomed, bool strict) const
{
    if (places.empty() || sizes.front().cx == 0)
        return {};

    const int count = static_cast<int>(places.size());
    const int left = places.front().rect.left;
    const int right = places.back().rect.right;
    const int restingTop = bar.cy - sizes.front().cy - bottomMargin;
    if (point.x >= left - excursion.cx && point.x <= right + excursion.cx)
        point.x = std::clamp<int>(point.x, left, right - 1);
    if (point.y >= restingTop - excursion.cy)
        point.y = std::max<int>(point.y, restingTop);
    const bool aboveRow = point.y < restingTop;

    // The icons' own rectangles are tried first, since an enlarged icon rises above the resting
    // height, where other points miss.
    if (const int item = zoomed ? ItemAt(places, point) : -1; item >= 0) {
        const RECT& rect = places[item].rect;
        const int width = rect.Width();
        // A point 30 pixels right of the centre of a 100 pixel icon leans 30 * 5 / 100 = 1. The
        // clamp below keeps the end icons from leaning out of the row.
        const int lean = (point.x - width / 2 - rect.left) * (kMaxZoomLean + 1) / width;
        return {item, std::clamp(lean, item == 0 ? 0 : -kMaxZoomLean, item == count - 1 ? 0 : kMaxZoomLean)};
    }
    if (aboveRow)
        return {};
    if (point.x < left || point.x >= right)
        return strict ? Hit{} : Hit{point.x < left ? 0 : count - 1};
    if (zoomed)
        return {}; // between two icons
    // Each half of a gap belongs to the icon beside it: with 48 pixel icons and a gap of 8, offset
    // 51 gives 55 / 56 = 0 and offset 52 gives 1.
    return {(point.x - left + iconGap / 2) / (sizes.front().cx + iconGap)};
}

} // namespace qv
