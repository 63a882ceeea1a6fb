// What the geometry of the photo bar, the wheel and the zoom bar have in common.
#pragma once

#include "platform/types.h"

#include <span>
#include <vector>

namespace qv {

/// The size of an icon in each frame bitmap, smallest first; 0 x 0 for a frame that is not loaded.
using FrameSizes = std::span<const SIZE>;

/// One icon as it is to be drawn.
struct IconPlace {
    int item = 0;
    int frame = 0;
    RECT rect{}; ///< relative to the menu
};

using IconPlaces = std::vector<IconPlace>;

/// `value` modulo `count`, never negative.
constexpr int Wrap(int value, int count)
{
    return (value % count + count) % count;
}

/// The item of the first icon that holds the point, or -1.
inline int ItemAt(const IconPlaces& places, POINT point)
{
    for (const IconPlace& place : places) {
        if (place.rect.Contains(point))
            return place.item;
    }
    return -1;
}

} // namespace qv
