// The row of the zoom bar: how large each icon is drawn, and where.
#pragma once

#include "core/lists/styles/icon_place.h"

namespace qv {

/// How far the zoom can lean towards a neighbour of the focused icon, in fifths of an icon.
inline constexpr int kMaxZoomLean = 4;

/// The frame of each of `count` items with the zoom on `focus`, leaning left (negative) or right.
std::vector<int> ZoomFrames(int count, int frameCount, int focus, int lean = 0);

/// Takes `steps` sizes off every icon. False when that leaves them all at the smallest.
bool ShrinkFrames(std::vector<int>& frames, int steps);

/// How many sizes the icons still lack at each step of a zoom in that grows them `step` sizes at a time,
/// before the full zoom is shown. A zoom with steps shows at least one of them.
std::vector<int> ZoomInShortfalls(int frameCount, int step);

struct ZoomRow {
    SIZE bar{};
    int sideMargin = 0;
    int iconGap = 0;
    int bottomMargin = 0;
    SIZE excursion{}; ///< how far beside and above the icons a touch still counts
    FrameSizes sizes;

    struct Hit {
        int item = -1;
        int lean = 0;
    };

    /// `focus` is -1 for a row at rest.
    IconPlaces Places(std::span<const int> frames, int focus) const;
    /// Whether the icon is drawn: a row longer than the bar shows only the icons wholly between its side
    /// margins, and the focused one, so that none stands cut at an end.
    bool Shows(const IconPlace& place, int focus) const;
    /// Unless `strict`, a point beside the row hits the icon at that end.
    Hit HitTest(const IconPlaces& places, POINT point, bool zoomed, bool strict) const;

private:
    void CentreBetweenBothEnds(IconPlaces& places, int focus) const;
};

} // namespace qv
