// The file manager's buttons that change files, and a look at whether one is drawn as able to act.
#pragma once

#include "host/simulator/fixture/device.h"

#include <string_view>

namespace qv::filemng_test {

struct BarButton {
    std::string_view name;
    POINT centre;
};

inline constexpr BarButton kChangingButtons[] = {{"copy", {548, 72}}, {"cut", {604, 72}}, {"delete", {716, 72}}};

/// How many pixels as bright as the text lie along a cross through the glyph, which meets the strokes of each
/// of the buttons; a greyed button has none.
inline int BrightPixels(DeviceFixture& device, POINT centre)
{
    constexpr int kHalf = 14, kBright = 0xC0;
    const auto bright = [&](int x, int y) {
        const COLORREF pixel = device.Pixel(x, y);
        return GetRValue(pixel) > kBright && GetGValue(pixel) > kBright && GetBValue(pixel) > kBright ? 1 : 0;
    };
    int count = 0;
    for (int step = -kHalf; step < kHalf; ++step)
        count += bright(centre.x + step, centre.y) + bright(centre.x, centre.y + step);
    return count;
}

} // namespace qv::filemng_test
