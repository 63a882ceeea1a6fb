/*
 * Tests the dialog stack, the fitting of pictures, the dragged overlay and the desktop's picture
 * through their public functions. The cases share a fixture, and the dialog test depends on the
 * order of its calls, since each push changes the stack that the next one sees.
 */
#include "apppub/pub/screen/osd_drag.h"
#include "apppub/pub/screen/slides.h"
#include "apppub/testing/app_test.h"
#include "core/graphics/ddraw_hdc.h"

class PublicScreen : public qv::AppTest {};

TEST_F(PublicScreen, GoingBackPlaysTheLeftDialogsSlideBackwards)
{
    g_PubSetting.DIALOG_SLIDE_PARAM = {SLIDE_TYPE_FLY_IN, SLIDE_DIR_FROM_RIGHT, 0, true};
    const RECT panel = RECT::At(100, 50, 200, 100);
    EXPECT_EQ(CQV_DialogSlide::PushDialog(1), CQV_DialogSlide::kNoTransition);
    EXPECT_EQ(CQV_DialogSlide::PushDialog(2, &panel), 1);
    // Pushing the topmost dialog again neither adds a record nor plays anything.
    EXPECT_EQ(CQV_DialogSlide::PushDialog(2, &panel), CQV_DialogSlide::kNoTransition);

    POINT start;
    DIALOG_SLIDE_DATA back;
    // Index 1 is the record of the dialog just left, which describes the way back.
    EXPECT_EQ(CQV_DialogSlide::PushDialog(1, nullptr, &start, &back), 1);
    EXPECT_EQ(start, panel.TopLeft());
    EXPECT_EQ(back.slide, SLIDE_TYPE_FLY_OUT);
    EXPECT_EQ(CQV_DialogSlide::FindDialogInStack(2), CQV_DialogSlide::kNoTransition);

    // Only dialog 1 is still open here, so ids 2 to 20 fill indexes 1 to 19, and the 21st dialog
    // finds the stack full.
    for (WORD id = 2; id <= 20; ++id)
        EXPECT_EQ(CQV_DialogSlide::PushDialog(id), id - 1);
    EXPECT_EQ(CQV_DialogSlide::PushDialog(21), CQV_DialogSlide::kNoTransition);
}

TEST_F(PublicScreen, FitsPicturesIntoAWindow)
{
    // The first two rows differ only in the snap percentage: 700 by 470 grows to 715 by 480, and 1
    // percent closes the remaining 5 pixels. The 16:9 row shows that a fixed aspect needs no
    // picture, the last that covering does.
    const std::tuple<WIN_FIT_MODE, SIZE, WORD, std::optional<SIZE>> cases[] = {
        {WIN_FIT_KEEP_ASPECT, {700, 470}, 1, SIZE{720, 480}},
        {WIN_FIT_KEEP_ASPECT, {700, 470}, 0, SIZE{715, 480}},
        {WIN_FIT_COVER, {100, 100}, 0, SIZE{720, 720}},
        {WIN_FIT_SHRINK, {100, 100}, 0, SIZE{100, 100}},
        {WIN_FIT_16_9, {}, 0, SIZE{720, 405}},
        {WIN_FIT_COVER, {0, 5}, 0, std::nullopt},
    };
    for (const auto& [mode, picture, percent, expected] : cases)
        EXPECT_EQ(CQV_Pub::GetWinSizeByFitMode({720, 480}, picture, percent, mode), expected) << mode;
}

TEST_F(PublicScreen, ADraggedPictureFollowsThePenWithinItsRange)
{
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    qv::Listener window;
    CQV_OsdDrag drag;
    const RECT start = RECT::At(100, 100, 40, 40), range = RECT::At(50, 50, 300, 300);
    // `start` spans 100 to 140 and its right edge is outside, so a touch at 140 is refused.
    EXPECT_FALSE(drag.InitOsd(window.GetSafeHwnd(), start, {140, 110}, range, 255));
    ASSERT_TRUE(drag.InitOsd(window.GetSafeHwnd(), start, {110, 110}, range, 255));
    FillRect(drag.GetOsdHdc(), RECT::Of(start.Size()), kWhite);

    drag.OsdMove({0, 1000});
    EXPECT_EQ((POINT{drag.GetOsdLeft(), drag.GetOsdTop()}), (POINT{50, 310}));
    // This point lies 10 pixels inside the overlay's new place, so the white picture must have
    // moved there.
    EXPECT_EQ(device.Pixel(60, 320), kWhite);
}

TEST_F(PublicScreen, DrawsTheDesktopsPictureAlsoAfterItWasFreed)
{
    qv::Listener window;
    CQV_DDrawHDC target;
    ASSERT_TRUE(target.Create(window.GetSafeHwnd(), 480, 800));
    // Frees the picture first, so that drawing has to work without it.
    CQV_Pub::FreeDsktpBkgndMem();
    ASSERT_TRUE(CQV_Pub::DrawDsktpBkgnd(target, CQV_Pub::kCurrentPicture, 90));
    // Opposite corners must not be black, which shows that the picture reaches across the whole
    // target.
    EXPECT_NE(GetPixel(target.GetHdc(), 0, 0), 0u);
    EXPECT_NE(GetPixel(target.GetHdc(), 479, 799), 0u);
}
