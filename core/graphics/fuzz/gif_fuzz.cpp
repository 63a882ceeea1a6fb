/*
 * Opens arbitrary bytes as a GIF and renders a few of its frames.
 */
#include "core/graphics/gif_decoder.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const BYTE* data, std::size_t size)
{
    // Larger pictures take the same paths, only slowly.
    constexpr int kLargestSide = 512;
    constexpr int kMostFrames = 8;

    qv::GifDecoder gif;
    if (gif.Open({data, data + size}) && std::max(gif.Size().cx, gif.Size().cy) <= kLargestSide) {
        // Draws the earlier frames on the way; going back to 0 then restarts from a cleared
        // canvas.
        gif.Render(std::min(gif.FrameCount(), kMostFrames) - 1);
        gif.Render(0);
    }
    return 0;
}
