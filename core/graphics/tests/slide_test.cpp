/*
 * Draws transition frames from small letter pictures and compares them with frames written out by
 * hand, then drives CQV_Slide against the simulated screen. The Transition tests go through
 * FrameOf, which paints the pictures as RGB565, calls RenderTransition and reads the frame back as
 * letters; the fade test calls MixRows directly. The Slide tests check which effects and
 * directions are accepted, how they reverse, and what stays on the screen after a slide ends.
 */
#include "core/graphics/image.h"
#include "core/graphics/slide.h"
#include "core/graphics/tests/support.h"
#include "core/graphics/transitions.h"
#include "platform/graphics/monitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace qv::test {
namespace {

// What no effect touches stays yellow.
Rows FrameOf(const Rows& before, const Rows& after, SLIDE_ID id, SLIDE_DIR direction, double progress)
{
    const CQV_IBitmap frame = Paint(Rows(before.size(), std::string(before[0].size(), 'y')), PIXEL_LAYOUT_RGB565);
    // The two painted pictures are temporaries that live until this statement ends, so their views
    // hold during the call but must not be kept after it.
    RenderTransition({ViewOf(frame.Data()), ViewOf(Paint(before, PIXEL_LAYOUT_RGB565).Data()),
                      ViewOf(Paint(after, PIXEL_LAYOUT_RGB565).Data())},
                     id, direction, progress);
    return Letters(frame.Data());
}

int Count(const Rows& rows, char letter)
{
    int count = 0;
    for (const std::string& row : rows)
        count += static_cast<int>(std::ranges::count(row, letter));
    return count;
}

TEST(Transition, EveryEffectCoversTheFrameAndMovesSteadilyToTheNewPicture)
{
    // Neither 251 nor 203 divides by the 4-pixel cells of Dissolve or the 8 slats of Shutter, so a
    // gap left by rounding would show up as yellow.
    const Rows red(203, std::string(251, 'r'));
    const Rows blue(203, std::string(251, 'b'));
    for (DWORD id = 0; id < SLIDE_TYPE_COUNT; ++id) {
        for (const SLIDE_DIR direction : CQV_Slide::GetSlideDirList(SLIDE_ID{id})) {
            SCOPED_TRACE(testing::Message() << "effect " << id << ", direction " << direction);
            // Starts at the full 50953 pixels, so the frame at 0.2 must already have lost some
            // red.
            int redBefore = Count(red, 'r');
            for (const double progress : {0.2, 0.45, 0.7, 0.9}) {
                const Rows frame = FrameOf(red, blue, SLIDE_ID{id}, direction, progress);
                EXPECT_EQ(Count(frame, 'y'), 0);
                // A fade mixes all pixels at once. Its frames hold no pure red from 0.2 on, and a
                // count that stays at 0 cannot fall further.
                EXPECT_TRUE(id == SLIDE_TYPE_FADE || Count(frame, 'r') < redBefore) << progress;
                redBefore = Count(frame, 'r');
            }
        }
    }
}

TEST(Transition, LooksAsItsNameAndDirectionSay)
{
    const Rows before{"rrgg", "rrgg", "kkkk", "kkkk"};
    const Rows after{"bbww", "bbww", "wwbb", "wwbb"};
    // Half-way, a push from the left has moved both pictures by 2 of 4 columns: "rrgg" keeps its
    // "rr" at the right, and the "ww" of "bbww" comes in at the left, which gives "wwrr".
    const struct {
        SLIDE_ID id;
        SLIDE_DIR direction;
        double progress;
        Rows frame;
    } cases[] = {
        {SLIDE_TYPE_FADE, SLIDE_DIR_IN, 0.003, before},
        {SLIDE_TYPE_FADE, SLIDE_DIR_OUT, 0.997, after},
        {SLIDE_TYPE_PUSH, SLIDE_DIR_FROM_LEFT, 0.5, {"wwrr", "wwrr", "bbkk", "bbkk"}},
        {SLIDE_TYPE_PUSH, SLIDE_DIR_FROM_BOTTOM, 0.25, {"rrgg", "kkkk", "kkkk", "bbww"}},
        {SLIDE_TYPE_FLY_IN, SLIDE_DIR_FROM_TOP_RIGHT, 0.5, {"rrww", "rrww", "kkkk", "kkkk"}},
        {SLIDE_TYPE_FLY_OUT, SLIDE_DIR_FROM_RIGHT, 0.5, {"ggww", "ggww", "kkbb", "kkbb"}},
        {SLIDE_TYPE_REPLACE, SLIDE_DIR_TO_CENTER_COLUMN, 0.5, {"brgw", "brgw", "wkkb", "wkkb"}},
        {SLIDE_TYPE_SECTOR, SLIDE_DIR_CLOCKWISE, 0.25, {"rrww", "rrww", "kkkk", "kkkk"}},
        {SLIDE_TYPE_SECTOR, SLIDE_DIR_ANTICLOCKWISE, 0.25, {"bbgg", "bbgg", "kkkk", "kkkk"}},
        {SLIDE_TYPE_ZOOM, SLIDE_DIR_FROM_CENTER, 0.5, {"rrgg", "rbwg", "kwbk", "kkkk"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameOf(before, after, c.id, c.direction, c.progress), c.frame) << c.id << ' ' << c.direction;

    // At two thirds, 24 columns shrink to 16. These read columns 0, 1, 3, 4, 6, 7 and so on, so
    // the 'w' in each group of three drops out, and the last 8 columns stay black.
    EXPECT_EQ(FrameOf({"kkkkkkkkkkkkkkkkkkkkkkkk"}, {"rgwbrwgbwrgwbrwgbwrgwbrw"}, SLIDE_TYPE_ZOOM, SLIDE_DIR_FROM_LEFT,
                      2.0 / 3),
              Rows{"rgbrgbrgbrgbrgbrkkkkkkkk"});
}

TEST(Transition, AFadeStaysWithinOneShadeOfTheExactMixAndLeavesEqualPixelsAlone)
{
    // An odd length, so that mixing in blocks of any even size leaves a remainder to check as
    // well.
    constexpr int kCount = 4099;
    std::vector<WORD> first(kCount), second(kCount), mixed(kCount);
    std::minstd_rand random;
    // Without std::ref the generator would be copied, and both rows would get the same numbers.
    std::ranges::generate(first, std::ref(random));
    std::ranges::generate(second, std::ref(random));
    for (int weight = 0; weight <= kFullWeight; weight += 4) {
        MixRows(mixed, first.data(), first.data(), weight);
        ASSERT_EQ(mixed, first) << weight;
        MixRows(mixed, first.data(), second.data(), weight);
        // Red, green and blue as they lie in an RGB565 word; the shift binds tighter than the
        // mask.
        for (const auto& [shift, mask] : {std::pair{11, 0x1F}, {5, 0x3F}, {0, 0x1F}}) {
            for (int x = 0; x < kCount; ++x) {
                const double exact =
                    std::lerp(first[x] >> shift & mask, second[x] >> shift & mask, 1.0 * weight / kFullWeight);
                // One shade of rounding, plus a little for the floating-point sum.
                ASSERT_NEAR(mixed[x] >> shift & mask, exact, 1.01) << weight;
            }
        }
    }
}

TEST(Slide, EveryTransitionHasAWayBack)
{
    for (DWORD id = 0; id < SLIDE_TYPE_COUNT; ++id) {
        for (const SLIDE_DIR direction : CQV_Slide::GetSlideDirList(SLIDE_ID{id})) {
            SLIDE_ID backId;
            SLIDE_DIR backDirection;
            EXPECT_TRUE(CQV_Slide::GetSymSlideParam(SLIDE_ID{id}, direction, backId, backDirection));
            EXPECT_NE(backDirection, direction);
            // Flying in is undone by flying out, and no other effect may have flying out as its
            // way back.
            EXPECT_EQ(backId == SLIDE_TYPE_FLY_OUT, id == SLIDE_TYPE_FLY_IN);
            EXPECT_TRUE(CQV_Slide().SetParam(backId, backDirection, 0));
        }
    }
    EXPECT_TRUE(CQV_Slide().SetParam(SLIDE_TYPE_RANDOM, SLIDE_DIR_RANDOM, 0));
    // The twelve effects have the ids 0 to 11, so 12 is the first that names none.
    EXPECT_FALSE(CQV_Slide().SetParam(SLIDE_ID{12}, SLIDE_DIR_RANDOM, 0));
    EXPECT_FALSE(CQV_Slide().SetParam(SLIDE_TYPE_PUSH, SLIDE_DIR_CLOCKWISE, 0));
}

TEST(Slide, LeavesItsRangeOfTheNewPictureOnTheScreenEvenWhenCutShort)
{
    const ShownWindow window;
    for (const bool cutShort : {false, true}) {
        // Wiped in both rounds, so that pixels left by the first cannot make the second pass.
        FillRect(DisplayDC(), RECT::Of(ScreenSize()), RGB(255, 255, 255));
        CQV_Slide slide;
        // Before Init there is nothing to play.
        EXPECT_FALSE(slide.Play());
        ASSERT_TRUE(slide.Init(window.GetSafeHwnd(), 4, 2));
        slide.CopyDC(SLIDE_PICTURE_OLD, DisplayDC());
        CQV_Image::DrawAlphaBitmap(slide.GetHDC(SLIDE_PICTURE_NEW), Paint({"kkkk", "krgb"}).Data(), {0, 0, 4, 2});
        slide.SetParam(SLIDE_TYPE_PUSH, SLIDE_DIR_FROM_TOP, 0);
        slide.SetRange(10, 20, 0, 0, 1, 1);
        slide.MovePosition(1, 0);
        ASSERT_TRUE(slide.Play());
        if (cutShort)
            slide.UnInit();
        slide.WaitForStop(60'000);
        // The window shows the lower row of the new picture from column 1 on, "rgb", at x 11 to
        // 13. The white around it shows that neither the black pixels nor anything outside the
        // range was drawn.
        EXPECT_EQ(Letters(platform::ComposeScreen().Pixels().Crop({10, 20, 15, 22})), (Rows{"wrgbw", "wwwww"}));
    }
}

} // namespace
} // namespace qv::test
