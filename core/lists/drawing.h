// Small things that all lists and menus draw with.
#pragma once

#include "core/graphics/ddraw_hdc.h"

namespace qv {

/// The pace of animations that have no delay of their own. Drawing is far quicker than the display.
inline constexpr DWORD kFrameTimeMs = 16;

/// Copies to `area` what `background` has from `from` on; without a background that is colour 0.
inline void CopyBackground(HDC dc, const RECT& area, HDC background, POINT from)
{
    if (background)
        BitBlt(dc, area.left, area.top, area.Width(), area.Height(), background, from.x, from.y);
    else
        FillRect(dc, area, 0);
}

/// Copies `area` of a surface to `dc` at `to`.
inline void CopyOut(HDC dc, POINT to, const CQV_DDrawHDC& surface, const RECT& area)
{
    BitBlt(dc, to.x, to.y, area.Width(), area.Height(), surface.GetHdc(), area.left, area.top);
}

} // namespace qv
