// Alpha blending onto any device context, within its clip. False for a null context or bitmap.
#pragma once

#include "core/graphics/bitmap_data.h"

namespace qv {

// `source` is the part of the bitmap to use; null is all of it.
bool BlendBitmap(HDC dc, const BitmapData& bitmap, const RECT& destination, const RECT* source = nullptr,
                 SURFACE_FILLTYPE fill = SURFACE_FILL_ONCE);
bool BlendColor(HDC dc, const RECT& area, COLORREF color, BYTE alpha);
bool InvertColors(HDC dc, const RECT& area);

} // namespace qv
