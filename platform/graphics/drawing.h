// Drawing on a device context. On a window or the screen it shows at once.
#pragma once

#include "platform/graphics/device_context.h"

#include <functional>
#include <span>

/// Copies a rectangle; source and destination may overlap. What the source lacks is left as it is.
/// Finer colours than the destination has are dithered.
bool BitBlt(HDC to, int x, int y, int width, int height, HDC from, int fromX, int fromY);
/// Copies a rectangle, scaled smoothly.
bool StretchBlt(HDC to, const RECT& toRect, HDC from, const RECT& fromRect);
/// Copies all of a rectangle but the pixels of the key colour.
bool TransparentBlt(HDC to, int x, int y, int width, int height, HDC from, int fromX, int fromY, COLORREF key);

bool FillRect(HDC dc, const RECT& rect, COLORREF color);

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
bool SetPixel(HDC dc, int x, int y, COLORREF color);
/// CLR_INVALID outside the screen or bitmap.
COLORREF GetPixel(HDC dc, int x, int y);

bool MoveToEx(HDC dc, int x, int y);
/// Draws with the selected pen from the current position, and moves there. A thin pen leaves out the last pixel.
bool LineTo(HDC dc, int x, int y);
bool Polyline(HDC dc, std::span<const POINT> points);

namespace qv {

/// Draws a whole picture, scaled smoothly to the rectangle; an Argb32 picture is blended by its alpha.
bool DrawPixels(HDC dc, const RECT& to, const PixelView& picture, Dither dither = Dither::No);

/// For drawing of the caller's own: hands it each visible piece of `area`, with the place of that piece
/// in the context's coordinates. The pixels are Rgb565 unless the context is on a surface, overlay or
/// bitmap of another format. `edit` may run under the screen's lock, so it must not wait for anything.
bool EditPixels(HDC dc, const RECT& area, const std::function<void(const PixelView& piece, POINT at)>& edit);

} // namespace qv
