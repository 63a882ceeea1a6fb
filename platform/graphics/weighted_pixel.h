// A pixel as filtering needs it: blue, green, red and alpha as one value that the processor handles at
// once, each colour weighted by the alpha. Without the weight the invisible colours of transparent pixels
// would bleed into the edges of what is scaled or turned.
#pragma once

#include "platform/types.h"

#include <cmath>

namespace qv::platform {

using WeightedPixel = float __attribute__((vector_size(16)));

inline WeightedPixel Weigh(DWORD argb)
{
    using Whole = int __attribute__((vector_size(16)));
    const auto bits = static_cast<int>(argb), alpha = static_cast<int>(argb >> 24);
    const Whole inPlace = Whole{bits, bits, bits, 1} & Whole{0xFF, 0xFF00, 0xFF0000, 1};
    return __builtin_convertvector(inPlace, WeightedPixel) * WeightedPixel{1, 1.0F / 0x100, 1.0F / 0x10000, 1}
           * static_cast<float>(alpha);
}

/// A weighted sum back to a pixel; what is all but transparent becomes wholly so.
inline DWORD Unweigh(WeightedPixel sum)
{
    using Whole = int __attribute__((vector_size(16)));
    const float alpha = sum[3];
    if (alpha < 0.5F)
        return 0;
    const Whole color = __builtin_convertvector(sum / alpha + 0.5F, Whole);
    return static_cast<DWORD>(std::lround(alpha)) << 24 | color[2] << 16 | color[1] << 8 | color[0];
}

} // namespace qv::platform
