/*
 * Draws tiny pictures through surfaces, windows and overlays and compares the resulting pixels as
 * rows of letters, one letter a pixel. Paint turns letters into a bitmap and Letters turns pixels
 * back; '.' is a transparent pixel and 'w' the white that WhiteTarget starts from. Tests of
 * windows and overlays read the composed screen instead, because stacking and covering show up
 * there and not in a single surface.
 */
#include "core/graphics/dd_overlay.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/graphics/image.h"
#include "core/graphics/mem_hdc.h"
#include "core/graphics/tests/support.h"
#include "platform/graphics/monitor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv::test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

CQV_DDrawHDC WhiteTarget(int width, int height)
{
    // Create refuses window 0, so a target that is never shown still needs some other handle.
    constexpr HWND kAnyWindow = 1;
    CQV_DDrawHDC target;
    EXPECT_TRUE(target.Create(kAnyWindow, width, height));
    target.Clean(kWhite);
    return target;
}

Rows Screen(const RECT& part)
{
    return Letters(platform::ComposeScreen().Pixels().Crop(part));
}

TEST(Blending, DrawsEveryLayoutCutToSourceDestinationAndSurface)
{
    for (DWORD layout = 0; layout < PIXEL_LAYOUT_COUNT; ++layout) {
        const CQV_IBitmap bitmap = Paint({"rgb.", "gbr.", "yyyy"}, PIXEL_LAYOUT{layout});
        CQV_DDrawHDC target = WhiteTarget(7, 3);
        // The picture starts one pixel above and left of the surface and ends at its row 1, so
        // what lands in row 0 is "br." from the bitmap's second row.
        target.DrawAlphaBitmap(bitmap.Data(), {-1, -1, 50, 1});
        const RECT beyondTheBitmap{2, 0, 9, 9};
        // The source is cut to columns 2 and 3. Its third row, "yy", would fall on row 3 of a
        // surface with rows 0 to 2, so a 'y' in the result means that a cut was missed.
        target.DrawAlphaBitmap(bitmap.Data(), {4, 1, 50, 50}, &beyondTheBitmap);

        // Layouts from PIXEL_LAYOUT_RGB565 on have no alpha, so the transparent pixel comes out
        // black there instead of leaving white.
        const Rows expected = layout < PIXEL_LAYOUT_RGB565 ? Rows{"brwwwww", "wwwwbww", "wwwwrww"}
                                                           : Rows{"brkwwww", "wwwwbkw", "wwwwrkw"};
        EXPECT_EQ(Letters(target.Pixels()), expected) << "layout " << layout;
    }
}

TEST(Blending, StaysWithinOneStepOfTheExactMixAtEveryAlpha)
{
    // Both colours go through ScreenColor first, so that the two ends of the ramp can be compared
    // exactly below.
    constexpr COLORREF kUnder = ScreenColor(RGB(250, 10, 130));
    constexpr COLORREF kOver = ScreenColor(RGB(10, 250, 60));
    // The pixel at column x has alpha x, so one row covers all 256 values.
    std::vector<Argb> ramp(256);
    for (int alpha = 0; alpha < 256; ++alpha)
        ramp[alpha] = ToArgb(kOver, static_cast<BYTE>(alpha));

    for (const PIXEL_LAYOUT layout : {PIXEL_LAYOUT_ARGB8888, PIXEL_LAYOUT_RGB565_ALPHA}) {
        CQV_IBitmap bitmap;
        ASSERT_TRUE(bitmap.Create(256, 1, layout));
        WriteRow(ramp, layout, bitmap.Data().Pixels);
        CQV_DDrawHDC target = WhiteTarget(256, 2);
        target.Clean(kUnder);
        target.DrawAlphaBitmap(bitmap.Data(), target.Bounds());
        for (int alpha = 0; alpha < 256; ++alpha) {
            const RECT below = RECT::At(alpha, 1, 1, 1);
            // Row 1 gets the same colour and alpha through DrawMask. The bitmap is one row high
            // and left this row untouched, and both ways of blending must agree exactly.
            target.DrawMask(kOver, static_cast<BYTE>(alpha), &below);
            const COLORREF mixed = ColorAt(target.Pixels(), alpha, 0);
            ASSERT_EQ(ColorAt(target.Pixels(), alpha, 1), mixed);
            // Red and blue have five bits on the screen, in steps of 255 / 31, about 8.2, so a
            // tolerance of 6 is less than one of their steps.
            for (const auto channel : {GetRValue, GetGValue, GetBValue})
                ASSERT_NEAR(channel(mixed), std::lerp(channel(kUnder), channel(kOver), alpha / 255.0), 6) << alpha;
        }
        EXPECT_EQ(ColorAt(target.Pixels(), 0, 0), kUnder);
        EXPECT_EQ(ColorAt(target.Pixels(), 255, 0), kOver);
    }
}

TEST(Blending, GrowsATileFromItsCentreAndShrinksItFromTheMiddle)
{
    const CQV_IBitmap tile = Paint({".ry", "gbg", "yr."}, PIXEL_LAYOUT_RGB565_ALPHA);
    CQV_DDrawHDC target = WhiteTarget(8, 4);
    // The corners keep their size and the middle row and column repeat: ".ry" becomes ".rrry" at
    // width 5, and "gbg" fills two rows.
    target.FillAlphaBitmap(tile.Data(), {0, 0, 5, 4});
    // At two by two there is no room for the middle, so just the four corners remain: ".y" above
    // "y.".
    target.FillAlphaBitmap(tile.Data(), {6, 0, 8, 2});
    EXPECT_EQ(Letters(target.Pixels()), (Rows{"wrrrywwy", "gbbbgwyw", "gbbbgwww", "yrrrwwww"}));
}

TEST(Blending, LeavesAloneWhatAnotherWindowCovers)
{
    const ShownWindow below({10, 10, 16, 13});
    const ShownWindow above({12, 11, 14, 12});
    FillRect(WindowDC(above.GetSafeHwnd()), {0, 0, 2, 1}, kWhite);
    CQV_Image::FillAlphaBitmap(WindowDC(below.GetSafeHwnd()), Paint({"rgy", "rgb", "ygb"}).Data(), {0, 0, 6, 3});
    // Columns 2 and 3 of the middle row belong to the upper window and stay white, though the tile
    // was drawn across them.
    EXPECT_EQ(Screen({10, 10, 16, 13}), (Rows{"rggggy", "rgwwgb", "yggggb"}));
}

TEST(Rotation, TurnsClockwiseAboutTheCentreOrAPivot)
{
    const std::pair<int, Rows> cases[] = {
        {90, {"yr", "kg", "kb"}}, {180, {"kky", "bgr"}}, {270, {"bk", "gk", "ry"}}, {-90, {"bk", "gk", "ry"}}};
    for (const auto& [degrees, expected] : cases) {
        // The target takes the size of the expected rows, since a quarter turn makes two by three
        // out of three by two.
        CQV_DDrawHDC target = WhiteTarget(static_cast<int>(expected[0].size()), static_cast<int>(expected.size()));
        target.RotateAlphaBitmap(Paint({"rgb", "ykk"}, PIXEL_LAYOUT_BMP_ROWS).Data(), degrees);
        EXPECT_EQ(Letters(target.Pixels()), expected) << degrees;
    }

    const CQV_IBitmap hand = Paint({".r.", ".g.", ".b."});
    CQV_DDrawHDC dial = WhiteTarget(5, 5);
    // The pivot (1, 2) is the blue end of the hand. It lands on the centre of the dial, (2, 2),
    // and a quarter turn makes the hand point right.
    dial.RotateAlphaBitmap(hand.Data(), 90, {1, 2});
    EXPECT_EQ(Letters(dial.Pixels()), (Rows{"wwwww", "wwwww", "wwbgr", "wwwww", "wwwww"}));
}

TEST(Image, FitsASizeIntoABox)
{
    const struct {
        SIZE box, picture;
        bool enlarge;
        SIZE fitted;
    } cases[] = {
        {{800, 480}, {3000, 2000}, false, {720, 480}}, {{100, 100}, {300, 200}, false, {100, 67}},
        {{800, 480}, {40, 30}, false, {40, 30}},       {{800, 480}, {40, 30}, true, {640, 480}},
        {{100, 100}, {30000, 1}, false, {100, 1}},     {{100, 100}, {0, 5}, true, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CQV_Image::GetFittedSize(c.box, c.picture, c.enlarge), c.fitted) << c.picture.cx;
}

TEST(Image, SetsTextInGlyphsCutFromAPicture)
{
    const CQV_IBitmap glyphs = Paint({"r.g.bb"});
    // The six columns are shared out among three characters, two each: '0' is "r.", '1' is "g."
    // and '2' is "bb".
    const IMAGE_TXT_PARAM font{.bitmap = &glyphs.Data(), .characters = u"012"};
    CQV_DDrawHDC target = WhiteTarget(10, 3);
    // The font lacks 'x', which still takes the width of a glyph. The text is thus 6 wide and
    // starts at column (10 - 6) / 2 = 2.
    CQV_Image::DrawTextFromImage(target.GetHdc(), u"2x0", target.Bounds(), font, DT_CENTER | DT_VCENTER);
    CQV_Image::DrawTextFromImage(target.GetHdc(), u"1", target.Bounds(), font, DT_RIGHT | DT_BOTTOM);
    EXPECT_EQ(Letters(target.Pixels()), (Rows{"wwwwwwwwww", "wwbbwwrwww", "wwwwwwwwgw"}));
    EXPECT_FALSE(CQV_Image::DrawTextFromImage(target.GetHdc(), u"1", target.Bounds(), {.characters = u"1"}, 0));
}

TEST(Image, StampsLinesCopiesFramesAndInverts)
{
    CQV_MemHDC red;
    ASSERT_TRUE(red.Create(5, 4));
    red.Clean(kRed);
    CQV_DDrawHDC target = WhiteTarget(5, 4);
    // The hole reaches past the right edge of the frame, so the frame has a top, a left and a
    // bottom side but no right one.
    CQV_Image::BltAroundRect(target.GetHdc(), red.GetHdc(), {0, 0, 4, 4}, {1, 1, 9, 3});
    CQV_Image::DrawLineFromAlphaBMP(target.GetHdc(), {3, 3}, {1, 1}, Paint({"b"}).Data());
    // Inverts row 2 from column 2 on: the blue pixel of the diagonal line turns yellow and the
    // white ones black.
    target.ReverseColor({2, 2, 9, 3});
    EXPECT_EQ(Letters(target.Pixels()), (Rows{"rrrrw", "rbwww", "rwykk", "rrrbw"}));
}

TEST(Surface, KeepsItsPixelsUnlessSomethingDiffersAndShowsThemOnItsWindow)
{
    const ShownWindow window({20, 30, 24, 31});
    CQV_DDrawHDC target;
    EXPECT_FALSE(target.Create(0, 2, 1));
    EXPECT_FALSE(target.Create(window.GetSafeHwnd(), 2, 1, "test", 11));
    EXPECT_FALSE(target.DrawMask(kRed, 255));

    ASSERT_TRUE(target.Create(window.GetSafeHwnd(), 2, 1, "test", SURFACE_RGB565_NVT));
    target.DrawAlphaBitmap(Paint({"gb"}).Data(), target.Bounds());
    // The same arguments again must keep the surface and its pixels; the "gb" drawn before is what
    // reaches the screen.
    ASSERT_TRUE(target.Create(window.GetSafeHwnd(), 2, 1, "test", SURFACE_RGB565_NVT));
    target.Show(0, 0, 2, 1);

    CQV_DDSURFACE surface;
    ASSERT_TRUE(surface.Init(window.GetSafeHwnd(), 2, 1));
    surface.Clean(kRed);
    // This takes screen coordinates, while the Show above counts from the window's corner at (20,
    // 30). The two pictures end up side by side.
    surface.Show({22, 30, 24, 31});
    EXPECT_EQ(Screen({20, 30, 24, 31}), Rows{"gbrr"});
}

TEST(Overlay, KeyedOneStaysAboveALaterPictureAndFadesToItsAlpha)
{
    const ShownWindow window;
    CQV_DDOVERLAY console;
    ASSERT_TRUE(console.Init(window.GetSafeHwnd(), 1, 1));
    EXPECT_EQ(console.Bounds(), (RECT{0, 0, 8, 8}));
    // Paints just the first column of the 8 x 8 overlay; the rest must let the picture beneath
    // show through.
    console.FillRect({0, 0, 1, 8}, kRed);
    console.SetTrans(true, 0, 0, 255);
    console.SetFade(3, 1);
    console.Show(true, 100, 100);

    CQV_DDOVERLAY picture;
    ASSERT_TRUE(picture.Init(window.GetSafeHwnd(), 13, 8, SURFACE_RGB24 | SURFACE_ALIGN_WIDTH));
    EXPECT_EQ(picture.GetWidth(), 16);
    picture.Clean(kWhite);
    // Shown later and over the whole screen, yet the red column at x = 100 must stay visible above
    // it.
    picture.Show(RECT::Of(ScreenSize()));
    EXPECT_EQ(Screen({99, 100, 103, 101}), Rows{"wrww"});

    console.SetPosition(102, 100);
    EXPECT_EQ(Screen({99, 100, 103, 101}), Rows{"wwwr"});
    console.Show(false);
    EXPECT_EQ(Screen({99, 100, 103, 101}), Rows{"wwww"});

    // The left edge moves back from 705 to 704, while the right edge stays at the screen's width.
    EXPECT_EQ(CQV_DDOVERLAY::GetAlignedDestRect({705, 3, 800, 9}, {800, 480}), (RECT{704, 3, 800, 9}));
}

} // namespace
} // namespace qv::test
