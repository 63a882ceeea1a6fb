// A rectangle with a hole, as rectangles.
#pragma once

#include "platform/types.h"

#include <array>

namespace qv {

// What lies within `outer` above, left of, right of and below `inner`. Some may be empty.
constexpr std::array<RECT, 4> BandsAround(const RECT& outer, const RECT& inner)
{
    const RECT hole = inner.Intersection(outer);
    if (hole.IsEmpty())
        return {outer};
    return {RECT{outer.left, outer.top, outer.right, hole.top}, RECT{outer.left, hole.top, hole.left, hole.bottom},
            RECT{hole.right, hole.top, outer.right, hole.bottom},
            RECT{outer.left, hole.bottom, outer.right, outer.bottom}};
}

} // namespace qv
