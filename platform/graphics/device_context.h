// Device contexts, and the bitmaps, fonts and pens that are selected into them.
//
// Every call may come from any thread. A null or stale handle does nothing and gives zero. An object
// may be deleted while it is selected: the context keeps what it needs. See scoped.h for owners.
#pragma once

#include "platform/graphics/pixels.h"

#include <string_view>

namespace qv::platform {
struct Bitmap;
struct Font;
struct Pen;
} // namespace qv::platform
using HBITMAP = qv::platform::Bitmap*;
using HFONT = qv::platform::Font*;
using HPEN = qv::platform::Pen*;

/// Draws on what is visible of the window at the time of each call, in the window's coordinates.
/// Reading gives the screen's pixels, whoever drew them. Window 0 is the whole screen.
HDC GetDC(HWND window);
bool ReleaseDC(HWND window, HDC dc);

/// "DISPLAY" is the whole screen, above all windows; there is no other device.
HDC CreateDC(std::u16string_view device = u"DISPLAY");
/// A memory context. It measures text at once, and draws once a bitmap is selected.
HDC CreateCompatibleDC(HDC like = nullptr);
/// A context on the caller's pixels (not Yv12), which must outlive it.
HDC CreateSurfaceDC(const qv::PixelView& pixels);
bool DeleteDC(HDC dc);

/// A black bitmap; null for an empty or absurd size.
HBITMAP CreateBitmap(int width, int height, qv::PixelFormat format = qv::PixelFormat::Rgb565);
HBITMAP CreateCompatibleBitmap(HDC like, int width, int height);
/// The bitmap's size and its pixels, which may be read and written for as long as it lives.
qv::PixelView GetBitmapPixels(HBITMAP bitmap);

inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_MEDIUM = 500; ///< For titles. Every heavier weight looks the same.
inline constexpr LONG FW_BOLD = 700;

/// The device has one family of type, so a font is a size and a weight.
struct LOGFONT {
    LONG lfHeight = 0; ///< The em in pixels, whatever its sign; 0 is the default, 20.
    LONG lfWeight = FW_NORMAL;
};
HFONT CreateFontIndirect(const LOGFONT& font);

enum PenStyle { PS_SOLID, PS_DASH };
/// Pens wider than one pixel have smooth edges and round ends, and are always solid.
HPEN CreatePen(PenStyle style, int width, COLORREF color);

/// Each gives the object that was selected before. A new context has the default font and a thin black pen.
HBITMAP SelectObject(HDC memoryDc, HBITMAP bitmap);
HFONT SelectObject(HDC dc, HFONT font);
HPEN SelectObject(HDC dc, HPEN pen);

bool DeleteObject(HBITMAP bitmap);
bool DeleteObject(HFONT font);
bool DeleteObject(HPEN pen);

/// The size of the window, screen or bitmap that the context draws on.
SIZE GetDCSize(HDC dc);

/// Drawing stays inside the clip rectangle; in a new context that is no limit. Gives the one before.
RECT SetClipRect(HDC dc, const RECT& clip);
