// Small pictures written as text, a letter for each pixel, and a window to draw on.
#pragma once

#include "core/graphics/ibitmap.h"
#include "core/graphics/pixel_rows.h"
#include "platform/graphics/display.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {

using Rows = std::vector<std::string>;

// The last one is transparent.
inline constexpr std::string_view kLetters = "krgbwy.";
// In the order of kLetters, since both are read with one index. Transparent is 0 and differs from
// black only in its alpha.
inline constexpr Argb kLetterColors[] = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFF00, 0};

// The rows must not be empty, and all must be as long as the first. A letter outside kLetters has
// no index into the colours.
inline CQV_IBitmap Paint(const Rows& rows, PIXEL_LAYOUT layout = PIXEL_LAYOUT_ARGB8888)
{
    CQV_IBitmap bitmap;
    EXPECT_TRUE(bitmap.Create(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), layout));
    for (int y = 0; y < bitmap.Data().Height; ++y) {
        for (int x = 0; x < bitmap.Data().Width; ++x)
            WriteRow({&kLetterColors[kLetters.find(rows[y][x])], 1}, layout, bitmap.Data().At(x, y));
    }
    return bitmap;
}

// Colours without a letter come out as '?'.
inline Rows Letters(const BitmapData& bitmap)
{
    Rows rows(bitmap.Height, std::string(bitmap.Width, '?'));
    std::vector<Argb> row(bitmap.Width);
    for (int y = 0; y < bitmap.Height; ++y) {
        // Brings any layout to Argb first, so the comparison below is the same for all of them. A
        // colour must match exactly, alpha included.
        ReadRow(bitmap.At(0, y), bitmap.Layout, row);
        for (int x = 0; x < bitmap.Width; ++x) {
            for (std::size_t i = 0; i < kLetters.size(); ++i)
                rows[y][x] = row[x] == kLetterColors[i] ? kLetters[i] : rows[y][x];
        }
    }
    return rows;
}

inline Rows Letters(const PixelView& pixels)
{
    return Letters(BitmapOf(pixels));
}

// Covers the whole screen unless given a rectangle.
class ShownWindow : public CWnd {
public:
    explicit ShownWindow(const RECT& rect = RECT::Of(ScreenSize()))
    {
        // EXPECT rather than ASSERT, because the latter returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(CreateWindow(rect));
        ShowWindow(SW_SHOW);
    }
};

} // namespace qv::test
