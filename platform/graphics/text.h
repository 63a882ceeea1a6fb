// Measuring and drawing text. Every character advances by whole pixels and nothing is kerned, so a
// string is exactly as wide as its characters together. A line is about 1.2 times the font's height.
#pragma once

#include "platform/graphics/device_context.h"

#include <string_view>

inline constexpr UINT DT_TOP = 0;
inline constexpr UINT DT_LEFT = 0;
inline constexpr UINT DT_CENTER = 0x1;
inline constexpr UINT DT_RIGHT = 0x2;
inline constexpr UINT DT_VCENTER = 0x4; ///< Like DT_BOTTOM, it also places several lines.
inline constexpr UINT DT_BOTTOM = 0x8;
inline constexpr UINT DT_WORDBREAK = 0x10; ///< A word that is wider than the rectangle is split.
inline constexpr UINT DT_SINGLELINE = 0x20;
inline constexpr UINT DT_NOCLIP = 0x100;
inline constexpr UINT DT_CALCRECT = 0x400;
inline constexpr UINT DT_NOPREFIX = 0x800;      ///< Always so: '&' is an ordinary character.
inline constexpr UINT DT_EDITCONTROL = 0x2000;  ///< Leaves out a last line that would be cut.
inline constexpr UINT DT_END_ELLIPSIS = 0x8000; ///< Ends what does not fit, across or down, with an ellipsis.

/// Draws in the context's font and text colour, and gives the text's height. With DT_CALCRECT it
/// draws nothing and moves the rectangle's right and bottom edges to fit the text.
int DrawText(HDC dc, std::u16string_view text, RECT* rect, UINT format);
int DrawText(HDC dc, std::u16string_view text, const RECT& rect, UINT format);

/// The width and height of one line in the context's font.
SIZE GetTextExtent(HDC dc, std::u16string_view text);

enum BackgroundMode { TRANSPARENT = 1, OPAQUE = 2 };

/// Each gives the value before. A new context draws black text and is TRANSPARENT; OPAQUE fills each
/// line with the background colour (white) first.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
BackgroundMode SetBkMode(HDC dc, BackgroundMode mode);

namespace qv {

/// The same measure without a context.
SIZE MeasureText(const LOGFONT& font, std::u16string_view text);

/// Adds to what `qvsim texts` lists. DrawText does so itself; this is for text that is made of pictures.
void RecordDrawnText(std::u16string_view text);

} // namespace qv
