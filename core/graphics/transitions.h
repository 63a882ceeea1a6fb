// What the frames of the twelve screen transitions look like.
#pragma once

#include "core/graphics/slide_types.h"
#include "platform/graphics/pixels.h"

#include <span>

namespace qv {

// Three RGB565 pictures of one size.
struct TransitionScene {
    PixelView frame;
    PixelView before;
    PixelView after;
};

// Empty for what is not an effect.
std::span<const SLIDE_DIR> TransitionDirections(SLIDE_ID id);

// Draws the frame for a progress from 0 (the picture before) to 1 (the picture after).
void RenderTransition(const TransitionScene& scene, SLIDE_ID id, SLIDE_DIR direction, double progress);

} // namespace qv
