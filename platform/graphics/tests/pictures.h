// Small pictures as text, one letter for each pixel, so that a test shows what it expects.
#pragma once

#include "platform/graphics/gdi.h"
#include "platform/graphics/surface.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::test {

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

// Painted and Spelled pair the two tables by index, so a new letter needs its colour at the same
// place: 'G' is at 2, and so is kGreen.
inline constexpr std::string_view kLetters = ".RGBW";
inline constexpr COLORREF kLetterColors[] = {kBlack, kRed, kGreen, kBlue, kWhite};

using Rows = std::vector<std::string>;

inline Surface Painted(const Rows& rows, PixelFormat format = PixelFormat::Rgb565)
{
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first. Each character must be in kLetters to have a colour.
    Surface picture({static_cast<LONG>(rows[0].size()), static_cast<LONG>(rows.size())}, format);
    for (int y = 0; y < picture.Size().cy; ++y) {
        for (int x = 0; x < picture.Size().cx; ++x)
            FillPixels(picture.Pixels().Crop(RECT::At(x, y, 1, 1)), kLetterColors[kLetters.find(rows[y][x])]);
    }
    return picture;
}

/// Any other colour is '?'.
inline Rows Spelled(const PixelView& picture)
{
    Rows rows(picture.height, std::string(picture.width, '?'));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            for (std::size_t i = 0; i < kLetters.size(); ++i) {
                // The match is exact, so a smoothed or rounded colour stays '?'.
                if (ColorAt(picture, x, y) == kLetterColors[i])
                    rows[y][x] = kLetters[i];
            }
        }
    }
    return rows;
}

inline bool IsNear(COLORREF a, COLORREF b, int tolerance)
{
    // Both differences are tested in place of an absolute value, and the limit itself counts as
    // near: 243 and 255 pass at 12.
    const auto near = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return near(GetRValue(a), GetRValue(b)) && near(GetGValue(a), GetGValue(b)) && near(GetBValue(a), GetBValue(b));
}

struct ShownWindow : CWnd {
    explicit ShownWindow(const RECT& rect)
    {
        // A failure is recorded but does not stop the constructor, as gtest's ASSERT macros cannot
        // be used in one.
        EXPECT_TRUE(CreateWindow(rect));
        ShowWindow(SW_SHOW);
    }
};

} // namespace qv::test
