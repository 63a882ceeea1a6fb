/*
 * Checks the slide functions as plain calculations, with no screen and no real chance: scenes are
 * built by hand and the random source is a function with a fixed answer. The cases follow a
 * transition from the lists of effects and directions, through the correction of stored values and
 * the choice for one picture, to the plan of frames and the rectangles of a single frame. The
 * tests share no state, so they can run in any order.
 */
#include "pictures/display/pic_slide.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

UINT AlwaysZero()
{
    return 0;
}

// Five leaves a different remainder for each draw, 2 of three effects and 5 of eleven directions,
// so a mix-up of the two lists would show.
UINT AlwaysFive()
{
    return 5;
}

// The defaults suit the tests that look only at the effect; the plan and frame tests pass their
// own fitted rectangle, because there the ratio of picture to rectangle decides the result.
PICSLIDE_SCENE Scene(DWORD effect, DWORD direction, SIZE picture, RECT fitted = {0, 0, 400, 300}, DWORD speed = 1)
{
    return {picture, fitted, effect, direction, speed};
}

// The last flag stays off because it shortens a transition: in the plan cases below the same fade
// at speed 1 takes 8 frames with it.
constexpr PICSLIDE_FLAGS kAllAllowed{true, true, true, false};

} // namespace

TEST(SlideTable, ListsEffectsAndTheirDirectionsWithinTheCapacity)
{
    std::vector<SLIDE_ID> effects(5);
    // The result is the number of effects written, 3, and not the capacity of 5 that was offered.
    EXPECT_EQ(PicSlide_GetIdList(effects.data(), 5), 3u);
    EXPECT_EQ(effects[2], SLIDE_TYPE_ZOOM);
    EXPECT_EQ(PicSlide_GetIdList(nullptr, 5), 0u);

    std::vector<SLIDE_DIR> directions(4);
    ASSERT_EQ(PicSlide_GetDirList(SLIDE_TYPE_FLY_IN, directions.data(), 4), 4u);
    EXPECT_EQ(directions, (std::vector<SLIDE_DIR>{SLIDE_DIR_FROM_LEFT, SLIDE_DIR_FROM_RIGHT, SLIDE_DIR_FROM_TOP,
                                                  SLIDE_DIR_FROM_BOTTOM}));
    EXPECT_EQ(PicSlide_GetDirList(12, directions.data(), 4), 0u);

    // A check answers with the position in the list, counted from zero, or with PICSLIDE_NOT_FOUND
    // for an effect or direction that the list lacks.
    EXPECT_EQ(PicSlide_CheckId(SLIDE_TYPE_FLY_IN), 1);
    EXPECT_EQ(PicSlide_CheckId(SLIDE_TYPE_SHUTTER), PICSLIDE_NOT_FOUND);
    EXPECT_EQ(PicSlide_CheckDir(SLIDE_TYPE_ZOOM, SLIDE_DIR_FROM_CENTER_ROW), 6);
    EXPECT_EQ(PicSlide_CheckDir(12, SLIDE_DIR_FROM_LEFT), PICSLIDE_NOT_FOUND);
}

TEST(SlideChoices, StoredValuesThatAreNotOfferedBecomeTheFirstChoice)
{
    struct Case {
        DWORD effect;
        DWORD stored;
        std::vector<DWORD> offered;
        int step;
        DWORD kept;
    };
    const Case cases[] = {
        {SLIDE_TYPE_FADE, SLIDE_DIR_IN, {SLIDE_DIR_IN}, 0, SLIDE_DIR_IN},
        {SLIDE_TYPE_FADE, SLIDE_DIR_FROM_BOTTOM, {SLIDE_DIR_IN}, 0, SLIDE_DIR_IN},
        {SLIDE_TYPE_NONE, SLIDE_DIR_FROM_LEFT, {SLIDE_DIR_NONE}, 0, SLIDE_DIR_NONE},
        {SLIDE_TYPE_RANDOM, SLIDE_DIR_NONE, {SLIDE_DIR_RANDOM}, 0, SLIDE_DIR_RANDOM},
        {SLIDE_TYPE_ZOOM, SLIDE_DIR_FROM_TOP, {}, 3, SLIDE_DIR_FROM_TOP},
    };
    for (const Case& c : cases) {
        const auto offered = PicSlide_DirChoices(c.effect);
        // An empty list in a case means that the offered directions are not compared; the step and
        // the kept value still are.
        if (!c.offered.empty()) {
            EXPECT_EQ(offered, c.offered) << c.effect;
        }
        // PicSlide_ChoiceStep corrects the value in place, so it works on a copy and the case
        // stays as written.
        DWORD value = c.stored;
        EXPECT_EQ(PicSlide_ChoiceStep(offered, value), c.step) << c.effect;
        EXPECT_EQ(value, c.kept) << c.effect;
    }

    // An effect that is not offered opens as random, with a random direction.
    DWORD type = SLIDE_TYPE_SHUTTER;
    EXPECT_EQ(PicSlide_ChoiceStep(PicSlide_TypeChoices(), type), 0);
    EXPECT_EQ(type, SLIDE_TYPE_RANDOM);
    DWORD type2 = SLIDE_TYPE_NONE;
    // Random stands at step 0 and none at step 4, with the three effects between them.
    EXPECT_EQ(PicSlide_ChoiceStep(PicSlide_TypeChoices(), type2), 4);
}

TEST(SlideChoice, RandomDrawsAndFormatsDecideTheEffect)
{
    const PICSLIDE_FLAGS jpegOnly{true, false, false, false};
    const auto fade = Scene(SLIDE_TYPE_FADE, SLIDE_DIR_IN, {400, 300});
    EXPECT_EQ(PicSlide_Choose(fade, jpegOnly, /*isJpeg=*/false, /*animated=*/false, AlwaysZero).effect,
              SLIDE_TYPE_NONE);
    EXPECT_EQ(PicSlide_Choose(fade, jpegOnly, /*isJpeg=*/true, /*animated=*/false, AlwaysZero).effect, SLIDE_TYPE_FADE);

    // An animation draws no effect at all.
    const auto animated = PicSlide_Choose(Scene(SLIDE_TYPE_RANDOM, SLIDE_DIR_RANDOM, {400, 300}), jpegOnly,
                                          /*isJpeg=*/true, /*animated=*/true, AlwaysFive);
    // The same draw of five gives a still picture a zoom further down, so it is the animated flag
    // alone that suppresses the effect here.
    EXPECT_EQ(animated.effect, SLIDE_TYPE_NONE);
    EXPECT_EQ(animated.direction, SLIDE_DIR_NONE);

    const auto drawn = PicSlide_Choose(Scene(SLIDE_TYPE_RANDOM, SLIDE_DIR_RANDOM, {400, 300}), kAllAllowed,
                                       /*isJpeg=*/false, /*animated=*/false, AlwaysFive);
    EXPECT_EQ(drawn.effect, SLIDE_TYPE_ZOOM);                 // 5 % 3
    EXPECT_EQ(drawn.direction, SLIDE_DIR_FROM_CENTER_COLUMN); // 5 % 11
}

TEST(SlidePlan, FramesAndPaceFollowSpeedAndPictureSize)
{
    struct Case {
        PICSLIDE_SCENE scene;
        PICSLIDE_FLAGS flags;
        int frames;
        DWORD delay;
        DWORD direction;
    };
    // With a side of 100 the picture sizes read as ratios: 500 is five times the width it is shown
    // at and passes only with the first flag set, while 800 is eight times and is refused even
    // then.
    const RECT fitted{0, 0, 100, 100};
    const Case cases[] = {
        {Scene(SLIDE_TYPE_FADE, SLIDE_DIR_IN, {100, 100}, fitted, 2), kAllAllowed, 20, 10, SLIDE_DIR_IN},
        {Scene(SLIDE_TYPE_FADE, SLIDE_DIR_IN, {100, 100}, fitted, 3), kAllAllowed, 20, 18, SLIDE_DIR_IN},
        {Scene(SLIDE_TYPE_FADE, SLIDE_DIR_IN, {100, 100}, fitted), {true, true, true, true}, 8, 10, SLIDE_DIR_IN},
        // Large enough for the scaler, too large without it, or too large for it.
        {Scene(SLIDE_TYPE_FLY_IN, SLIDE_DIR_FROM_LEFT, {500, 100}, fitted), kAllAllowed, 8, 10, SLIDE_DIR_FROM_LEFT},
        {Scene(SLIDE_TYPE_FLY_IN, SLIDE_DIR_FROM_LEFT, {500, 100}, fitted), {false, true, true, false}, 0, 0, 0},
        {Scene(SLIDE_TYPE_FLY_IN, SLIDE_DIR_FROM_LEFT, {800, 100}, fitted), kAllAllowed, 0, 0, 0},
        // A zoom that would need the scaler moves along the side that does not.
        {Scene(SLIDE_TYPE_ZOOM, SLIDE_DIR_FROM_LEFT, {300, 100}, fitted),
         {false, true, true, false},
         20,
         10,
         SLIDE_DIR_FROM_CENTER_ROW},
        {Scene(SLIDE_TYPE_ZOOM, SLIDE_DIR_FROM_CENTER, {300, 300}, fitted), {false, true, true, false}, 0, 0, 0},
        {Scene(SLIDE_TYPE_NONE, SLIDE_DIR_NONE, {100, 100}, fitted), kAllAllowed, 0, 0, 0},
        {Scene(SLIDE_TYPE_SHUTTER, SLIDE_DIR_FROM_LEFT, {100, 100}, fitted), kAllAllowed, 0, 0, 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const PICSLIDE_PLAN plan = PicSlide_Plan(cases[i].scene, cases[i].flags);
        EXPECT_EQ(plan.frames, cases[i].frames) << i;
        // No frames means no transition, so the delay and direction of such a plan carry no
        // meaning and are not compared.
        if (plan.frames == 0)
            continue;
        EXPECT_EQ(plan.delayMs, cases[i].delay) << i;
        EXPECT_EQ(plan.direction, cases[i].direction) << i;
    }
}

TEST(SlideFrames, FlyInShowsTheEnteredPartAndZoomGrowsFromHalfSize)
{
    const PICSLIDE_SCENE scene = Scene(SLIDE_TYPE_FLY_IN, SLIDE_DIR_FROM_LEFT, {200, 100}, {100, 50, 500, 250});
    PICSLIDE_FRAME frame;
    ASSERT_TRUE(PicSlide_Frame(scene, SLIDE_TYPE_FLY_IN, SLIDE_DIR_FROM_LEFT, 5, 20, frame));
    // Step 5 of 20 is a quarter: 100 of the 400 columns have entered, at x 100 to 200, and they
    // show the last quarter of the picture's 200 columns, 150 to 200.
    EXPECT_EQ(frame.destination, (RECT{100, 50, 200, 250}));
    EXPECT_EQ(frame.source, (RECT{150, 0, 200, 100}));

    ASSERT_TRUE(PicSlide_Frame(scene, SLIDE_TYPE_FLY_IN, SLIDE_DIR_FROM_BOTTOM_RIGHT, 10, 20, frame));
    // Half way in from a corner, half of each side has entered: the destination is the lower right
    // quarter of the rectangle and the source the upper left quarter of the picture.
    EXPECT_EQ(frame.destination, (RECT{300, 150, 500, 250}));
    EXPECT_EQ(frame.source, (RECT{0, 0, 100, 50}));

    ASSERT_TRUE(PicSlide_Frame(scene, SLIDE_TYPE_ZOOM, SLIDE_DIR_FROM_CENTER, 0, 20, frame));
    // The first frame is half of 400 x 200, which is 200 x 100, centred on (300, 150); the whole
    // picture is scaled into it.
    EXPECT_EQ(frame.destination, (RECT{200, 100, 400, 200}));
    EXPECT_EQ(frame.source, (RECT{0, 0, 200, 100}));

    EXPECT_FALSE(PicSlide_Frame(scene, SLIDE_TYPE_FLY_IN, SLIDE_DIR_NONE, 1, 20, frame));
    EXPECT_FALSE(PicSlide_Frame(scene, SLIDE_TYPE_ZOOM, SLIDE_DIR_CLOCKWISE, 1, 20, frame));
    // Half of 255 is 127.5, and the fraction is dropped.
    EXPECT_EQ(PicSlide_FadeAlpha(10, 20), 127);
}
