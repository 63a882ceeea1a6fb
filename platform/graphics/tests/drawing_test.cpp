/*
 * Draws small pictures through device contexts, or copies them directly, and checks the resulting
 * pixels, often as rows of letters that Painted turns into a picture and Spelled reads back. The
 * window test draws on the screen itself and fetches it with ScreenCorner; the others work on
 * their own surfaces, contexts or buffers and share nothing. Where scaling blends colours, a
 * difference of 1 is allowed.
 */
#include "platform/graphics/tests/pictures.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

Rows ScreenCorner(SIZE size)
{
    Surface copy(size);
    BitBlt(copy.Dc(), 0, 0, size.cx, size.cy, DisplayDC(), 0, 0);
    return Spelled(copy.Pixels());
}

TEST(Drawing, AWindowChangesOnlyWhatIsVisibleOfItAndReadsTheWholeScreen)
{
    FillRect(DisplayDC(), {0, 0, 6, 4}, kBlack);
    ShownWindow lower({1, 0, 5, 3});
    const WindowDC dc(lower.GetSafeHwnd());
    ShownWindow upper({3, 1, 6, 2});

    FillRect(WindowDC(upper.GetSafeHwnd()), {0, 0, 1, 1}, kBlue);
    FillRect(dc, {-9, -9, 9, 9}, kRed);
    // The upper window covers columns 3 to 5 of row 1: red stops short of it, and its unfilled
    // pixels keep the screen's black.
    EXPECT_EQ(ScreenCorner({6, 4}), (Rows{".RRRR.", ".RRB..", ".RRRR.", "......"}));
    EXPECT_EQ(GetPixel(dc, 2, 1), kBlue);
    // For a window at x = 1 this is screen column -1, outside the screen.
    EXPECT_EQ(GetPixel(dc, -2, 0), CLR_INVALID);

    // The context outlives what happens to its window.
    upper.DestroyWindow();
    // The white pixel, at screen (4, 1), lay under the upper window before, so the same context
    // must find its visible part anew. The fills after hiding and destroying the window must leave
    // this picture standing.
    DrawPixels(dc, {0, 0, 4, 3}, Painted({"GGGG", "GGGW", "GGGG"}).Pixels());
    lower.ShowWindow(SW_HIDE);
    FillRect(dc, {0, 0, 9, 9}, kRed);
    lower.DestroyWindow();
    FillRect(dc, {0, 0, 9, 9}, kRed);
    EXPECT_EQ(ScreenCorner({6, 4}), (Rows{".GGGG.", ".GGGW.", ".GGGG.", "......"}));
}

TEST(Drawing, BlitsAreCutToBothPicturesAndMayOverlap)
{
    // In the first case, copying rows from the top down would read row 1 after overwriting it and
    // end in BGR, not BGB. Pixels without a counterpart keep their colour, and a blit with nothing
    // left to copy still succeeds.
    const Rows start{"RGB", "GBW", "BWR"};
    const struct {
        POINT to, from;
        Rows expected;
    } cases[] = {
        {{1, 1}, {0, 0}, {"RGB", "GRG", "BGB"}},
        {{0, 0}, {1, 1}, {"BWB", "WRW", "BWR"}},
        {{-2, 0}, {0, 0}, {"BGB", "WBW", "RWR"}},
        {{0, 0}, {-2, -1}, {"RGB", "GBR", "BWG"}},
        {{0, 0}, {3, 0}, start},
    };
    for (const auto& c : cases) {
        Surface picture = Painted(start);
        EXPECT_TRUE(BitBlt(picture.Dc(), c.to.x, c.to.y, 3, 3, picture.Dc(), c.from.x, c.from.y));
        EXPECT_EQ(Spelled(picture.Pixels()), c.expected);
    }
}

TEST(Drawing, KeyedBlitsAndClipsLeavePixelsAlone)
{
    Surface picture = Painted({"BBBB"}), sprite = Painted({"RGRR"}, PixelFormat::Rgb24);
    {
        const ScopedClip clip(picture.Dc(), {0, 0, 3, 1});
        // The second pixel is the key and the fourth lies outside the clip, so both stay blue.
        TransparentBlt(picture.Dc(), 0, 0, 4, 1, sprite.Dc(), 0, 0, kGreen);
    }
    EXPECT_EQ(Spelled(picture.Pixels()), Rows{"RBRB"});
    SetPixel(picture.Dc(), 3, 0, kWhite);
    EXPECT_EQ(Spelled(picture.Pixels()), Rows{"RBRW"});
}

TEST(Drawing, StretchingAveragesAndLooksTheSameWhenClipped)
{
    Surface stripes = Painted({"W.W.", "W.W."}), small({2, 1}, PixelFormat::Rgb24);
    StretchBlt(small.Dc(), {0, 0, 2, 1}, stripes.Dc(), {0, 0, 4, 2});
    EXPECT_TRUE(IsNear(ColorAt(small.Pixels(), 1, 0), RGB(128, 128, 128), 1));

    Surface source = Painted({"RGB", "WRG"}), whole({30, 20}), part({10, 10});
    StretchBlt(whole.Dc(), {0, 0, 30, 20}, source.Dc(), {0, 0, 3, 2});
    // The same stretch, moved so that its pixel (13, 7) lands at (0, 0). Exact equality needs
    // weights taken from the whole destination, not from the visible piece.
    StretchBlt(part.Dc(), {-13, -7, 17, 13}, source.Dc(), {0, 0, 3, 2});
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(ColorAt(part.Pixels(), i % 10, i / 10), ColorAt(whole.Pixels(), 13 + i % 10, 7 + i / 10));
}

TEST(Drawing, TransparentPixelsLendNoColourWhenScaled)
{
    // Weighted by alpha, the two average to pure red at half cover, giving 128 and 127 over blue.
    // A plain average of the colours would let green in.
    DWORD pixels[] = {ToArgb(kRed), ToArgb(kGreen, 0)};
    Surface picture = Painted({"B"}, PixelFormat::Rgb24);
    DrawPixels(picture.Dc(), {0, 0, 1, 1}, PixelView::Unpadded(pixels, {2, 1}, PixelFormat::Argb32));
    EXPECT_TRUE(IsNear(ColorAt(picture.Pixels(), 0, 0), RGB(128, 0, 127), 1));
}

TEST(Drawing, DitheringKeepsAColoursAverageAndLeavesScreenColoursFlat)
{
    const auto meanRed = [](COLORREF color) {
        const Surface fine({4, 4}, PixelFormat::Rgb24), coarse({4, 4});
        FillPixels(fine.Pixels(), color);
        CopyPixels(coarse.Pixels(), fine.Pixels(), Dither::Yes);
        double sum = 0;
        for (int i = 0; i < 16; ++i)
            sum += GetRValue(ColorAt(coarse.Pixels(), i % 4, i / 4));
        return sum / 16;
    };
    // RGB565 has reds of 16 and 24 but no 20, so about half the pixels must take each. 0xF8 fits
    // five bits exactly and reads back as 255.
    EXPECT_NEAR(meanRed(RGB(20, 0, 0)), 20, 1);
    EXPECT_EQ(meanRed(RGB(0xF8, 0xB0, 0x40)), 255);
}

TEST(Drawing, Lines)
{
    const auto drawn = [](PenStyle style, int width, SIZE size, const std::vector<POINT>& points) {
        Surface picture(size);
        // Declared after the surface, so the pen is deselected and deleted while the context still
        // exists.
        const ScopedPen pen(picture.Dc(), CreatePen(style, width, kWhite));
        MoveToEx(picture.Dc(), points[0].x, points[0].y);
        for (const POINT point : std::span(points).subspan(1))
            LineTo(picture.Dc(), point.x, point.y);
        return Spelled(picture.Pixels());
    };
    // A line leaves out its end point: (2, 2) is drawn as the start of the second line, (2, 0) not
    // at all.
    EXPECT_EQ(drawn(PS_SOLID, 1, {4, 3}, {{0, 0}, {2, 2}, {2, 0}}), (Rows{"W...", ".WW.", "..W."}));
    // Eight pixels on, four off. With its end near the limit of a 32-bit int, the line must be cut
    // rather than walked.
    EXPECT_EQ(drawn(PS_DASH, 1, {14, 1}, {{0, 0}, {2'000'000'000, 0}}), Rows{"WWWWWWWW....WW"});
    EXPECT_EQ(drawn(PS_SOLID, 2, {3, 4}, {{-5, 2}, {9, 2}}), (Rows{"...", "WWW", "WWW", "..."}));
    EXPECT_EQ(drawn(PS_SOLID, 3, {5, 3}, {{2, 1}, {2, 1}}), (Rows{".?W?.", ".WWW.", ".?W?."}));
}

TEST(Drawing, TurnedCopiesMirrorFirstAndKeepEveryByteOfAPixelAcrossPaddedRows)
{
    // Three pixels by two, of three bytes each, in rows padded to different pitches.
    constexpr int kBytes = 3, kFromPitch = 11, kToPitch = 7;
    std::vector<BYTE> from(2 * kFromPitch);
    // First bytes number the pixels 1 2 3 over 4 5 6; the next two add 10 and 20, which ties a
    // pixel's bytes together.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            for (int b = 0; b < kBytes; ++b)
                from[y * kFromPitch + x * kBytes + b] = static_cast<BYTE>(1 + y * 3 + x + 10 * b);
    const auto turned = [&](PixelTurn turn) {
        EXPECT_EQ(TurnedSize({3, 2}, turn.quarters), (SIZE{2, 3}));
        std::vector<BYTE> to(3 * kToPitch);
        CopyTurned(from.data(), kFromPitch, {3, 2}, kBytes, to.data(), kToPitch, turn);
        std::vector<int> pixels;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x) {
                const BYTE* pixel = &to[y * kToPitch + x * kBytes];
                EXPECT_EQ(pixel[2], pixel[0] + 20);
                pixels.push_back(pixel[0]);
            }
        return pixels;
    };
    EXPECT_EQ(turned({.quarters = 1}), (std::vector{4, 1, 5, 2, 6, 3}));
    EXPECT_EQ(turned({.quarters = -1}), (std::vector{3, 6, 2, 5, 1, 4}));
    // Mirrored, the grid is 3 2 1 over 6 5 4, and turning it puts 6 3 on top. Turning first would
    // give 1 4 on top instead.
    EXPECT_EQ(turned({.mirrorX = true, .quarters = 1}), (std::vector{6, 3, 5, 2, 4, 1}));
    EXPECT_EQ(turned({.mirrorY = true, .quarters = 5}), (std::vector{1, 4, 2, 5, 3, 6}));
}

TEST(DeviceContext, KeepsWhatIsSelectedAndIgnoresStaleHandles)
{
    const HDC dc = CreateCompatibleDC();
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    const HBITMAP before = SelectObject(dc, bitmap);
    // A selected bitmap outlives its deletion: the context still draws on it and hands back its
    // handle. Once deselected, it can no longer be selected.
    EXPECT_TRUE(DeleteObject(bitmap));
    SetPixel(dc, 1, 1, kRed);
    EXPECT_EQ(GetPixel(dc, 1, 1), kRed);
    EXPECT_EQ(SelectObject(dc, before), bitmap);
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
    EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);

    EXPECT_TRUE(DeleteDC(dc));
    for (const HDC dead : {dc, HDC{}}) {
        EXPECT_FALSE(DeleteDC(dead));
        EXPECT_FALSE(BitBlt(dead, 0, 0, 1, 1, dead, 0, 0));
        EXPECT_FALSE(LineTo(dead, 1, 1));
        EXPECT_EQ(DrawText(dead, u"x", RECT{0, 0, 9, 9}, 0), 0);
    }
    EXPECT_EQ(CreateBitmap(60'000, 60'000), nullptr);
}

} // namespace
} // namespace qv::test
