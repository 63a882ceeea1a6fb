/*
 * Checks the layout arithmetic of a grid, a strip, a wheel and a zoomed row without opening a
 * window: a test builds a geometry object from plain numbers, asks it for places or item numbers
 * and compares them with fixed values. The grid, strip and row are constexpr values that keep no
 * state between calls. The wheel ring does keep state: SetFramesPerTurn comes first, SetSlots then
 * accepts or refuses the angles, and from there on Advance changes what Places answers, so the
 * order of calls in its tests matters.
 */
#include "core/lists/styles/icon_grid.h"
#include "core/lists/styles/photo_strip.h"
#include "core/lists/styles/wheel_ring.h"
#include "core/lists/styles/zoom_row.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::ElementsAre;

// Frame numbers index this table, so frame 0 is 40 px and frame 4 is 80 px.
constexpr SIZE kSizes[] = {{40, 40}, {50, 50}, {60, 60}, {70, 70}, {80, 80}};

// The pointer to member picks the field to collect, so one matcher can check a whole column of a
// result. The values are copied out, which lets a caller pass a temporary such as the result of
// Moves().
template <typename Record>
std::vector<int> Each(const std::vector<Record>& records, int Record::*member)
{
    std::vector<int> values;
    values.reserve(records.size());
    for (const Record& record : records)
        values.push_back(record.*member);
    return values;
}

TEST(IconGrid, UpAndDownWalkColumnByColumn)
{
    constexpr IconGrid kGrid{.count = 6, .columns = 4};
    // Six items in four columns fill the rows 0 1 2 3 and 4 5. Down goes from 0 to 4, then to the
    // top of the next column, 1, then 5; columns 2 and 3 hold one item apiece, and 3 wraps to 0.
    // Above must undo each of these steps.
    constexpr int kWalk[] = {0, 4, 1, 5, 2, 3, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(kGrid.Below(kWalk[i]), kWalk[i + 1]);
        EXPECT_EQ(kGrid.Above(kWalk[i + 1]), kWalk[i]);
    }
    EXPECT_EQ((IconGrid{.count = 3, .columns = 4}.Above(0)), 2);
    // Item 1 has 0 and 2 beside it and 5 below. Item 3 ends its row and has an empty cell below,
    // so 4, the next number, is no neighbour of it.
    EXPECT_THAT(kGrid.Neighbors(1), ElementsAre(0, 2, 5));
    EXPECT_THAT(kGrid.Neighbors(3), ElementsAre(2));
}

constexpr WORD kSlotFrames[] = {0, 2, 4, 2, 0};
constexpr PhotoStrip kStrip{.bar = {30, 0, 670, 100}, .itemCount = 7, .slotFrames = kSlotFrames, .sizes = kSizes};

TEST(PhotoStrip, RestsWithTheFocusInTheMiddle)
{
    const IconPlaces places = kStrip.AtRest(0);
    // Seven items wrap round: with 0 in the middle slot, the two before it are 5 and 6. Distance
    // takes the shorter way round, so 0 to 5 is two back and not five forward.
    EXPECT_THAT(Each(places, &IconPlace::item), ElementsAre(5, 6, 0, 1, 2));
    EXPECT_EQ(places[2].rect, (RECT{310, 20, 390, 100}));
    EXPECT_EQ(kStrip.Distance(0, 5), -2);
    EXPECT_EQ(kStrip.Distance(6, 1), 2);
}

TEST(PhotoStrip, MovesFromOneRestToTheNextWithoutAJump)
{
    constexpr int kPitch = 100;
    for (const bool forward : {true, false}) {
        const IconPlaces start = kStrip.Moving(3, {forward, 0, 4, 0});
        const IconPlaces end = kStrip.Moving(3, {forward, 4, 4, kPitch});
        // Moving holds one place more than the five at rest, for the icon coming in or going out.
        // Going forward the resting slots are places 0 to 4 at the start and 1 to 5 at the end;
        // going back it is the other way round, hence the offsets by forward and !forward.
        for (int slot = 0; slot < 5; ++slot) {
            EXPECT_EQ(start[slot + !forward].rect, kStrip.AtRest(3)[slot].rect);
            EXPECT_EQ(end[slot + forward].rect, kStrip.AtRest(3)[slot].rect);
            EXPECT_EQ(end[slot + forward].item, kStrip.AtRest(forward ? 4 : 2)[slot].item);
        }
    }
    constexpr WORD kEased[] = {10, 20, 40, 20, 10};
    constexpr WORD kEven[] = {0, 0, 0, 0};
    // A shift is the running total of the weights: 10, 10 + 20 = 30, 70, 90. The full 100 is left
    // out, as that is the next rest. Weights that are all zero give equal steps, here 100 / 4 =
    // 25.
    EXPECT_THAT(Each(kStrip.Moves(true, kEased), &PhotoStrip::Move::shift), ElementsAre(10, 30, 70, 90));
    EXPECT_THAT(Each(kStrip.Moves(false, kEven), &PhotoStrip::Move::shift), ElementsAre(25, 50, 75));
}

TEST(WheelRing, PutsIconsOnAScreenSizedEllipseWithTheLargestInFront)
{
    constexpr WORD kAngles[] = {270, 360, 90, 180};
    WheelRing ring;
    ASSERT_TRUE(ring.SetSlots(kAngles, WHEEL_FRONT_AT_BOTTOM));
    const IconPlaces places = ring.Places({800, 480}, kSizes);
    EXPECT_THAT(Each(places, &IconPlace::frame), ElementsAre(4, 2, 0, 2));
    // The largest icon, 80 px, must stay on the 800 by 480 screen, so the radii are 400 - 40 = 360
    // and 240 - 40 = 200, and the front icon's centre is at y 240 + 200 = 440.
    EXPECT_EQ(places[0].rect.Center(), (POINT{400, 440}));
    EXPECT_EQ(places[1].rect.Center(), (POINT{760, 240}));
    EXPECT_EQ(places[2].rect.Center(), (POINT{400, 40}));
    // The angle is that of the ray from the centre, not the parameter of the ellipse: at 135
    // degrees x and y are equal in size, about 174.8, cut to 174. Up on the screen is negative y.
    EXPECT_EQ(PointOnEllipse({360, 200}, 135), (POINT{-174, -174}));

    ASSERT_TRUE(ring.SetSlots(kAngles, 90));
    EXPECT_THAT(Each(ring.Places({800, 480}, kSizes), &IconPlace::frame), ElementsAre(0, 0, 0, 0));
}

TEST(WheelRing, NearerIconsCoverThoseBehindThemAndTakeTheTap)
{
    // Item 1 is in front; item 0 stands just beside it, and the others further back.
    constexpr WORD kAngles[] = {280, 270, 350, 90};
    WheelRing ring;
    ASSERT_TRUE(ring.SetSlots(kAngles, WHEEL_FRONT_AT_BOTTOM));
    const IconPlaces places = ring.Places({800, 480}, kSizes);
    // The angles lie 10, 0, 80 and 180 degrees from the front at 270, so the furthest, item 3, is
    // painted first and item 1 last.
    EXPECT_THAT(Each(BackToFront(places), &IconPlace::item), ElementsAre(3, 2, 0, 1));

    const POINT overlap{420, 450};
    ASSERT_TRUE(places[0].rect.Contains(overlap) && places[1].rect.Contains(overlap));
    EXPECT_EQ(FrontItemAt(places, overlap), 1);
    EXPECT_EQ(FrontItemAt(places, places[3].rect.Center()), 3);
    EXPECT_EQ(FrontItemAt(places, {0, 0}), -1);
}

// A ring with more slots than its largest icons have room for shows smaller ones, as few sizes fewer as it
// must, so that no icon covers its neighbour at rest nor while the ring turns; a roomy ring keeps them all.
TEST(WheelRing, ACrowdedRingShowsSmallerIconsThatStandClearOfEachOther)
{
    const SIZE wheel{736, 406};
    const struct {
        int slots;
        std::size_t sizes;
    } cases[] = {{8, 5}, {14, 4}, {16, 3}, {24, 1}};
    for (const auto& [slots, fitting] : cases) {
        std::vector<WORD> angles(slots);
        // Multiplying before dividing keeps the rounding under one degree per slot. With 14 slots
        // the last gets 13 * 360 / 14 = 334; steps of 360 / 14 = 25 would leave a gap of 35 at the
        // end.
        for (int slot = 0; slot < slots; ++slot)
            angles[slot] = static_cast<WORD>((WHEEL_FRONT_AT_BOTTOM + slot * 360 / slots) % 360);
        WheelRing ring;
        ASSERT_TRUE(ring.SetSlots(angles, WHEEL_FRONT_AT_BOTTOM));
        const FrameSizes sizes = ring.Fitting(wheel, kSizes);
        EXPECT_EQ(sizes.size(), fitting) << slots << " slots";
        // The ring is checked at rest and then after each Advance on the way to the next slot;
        // evenly spaced slots repeat the same picture from there.
        for (int frame = 0; frame < ring.FramesPerTurn() / slots; ++frame, ring.Advance())
            EXPECT_FALSE(Overlap(ring.Places(wheel, sizes))) << slots << " slots, frame " << frame;
    }
}

// Slots spaced unevenly, closer at the sides: their icons stand apart where they rest, but two of the larger
// ones meet on the way from one slot to the next, so the ring shows two sizes fewer.
TEST(WheelRing, AnIconThatWouldCoverItsNeighbourOnTheWayIsLeftOutToo)
{
    constexpr SIZE kWheel{736, 406};
    constexpr WORD kAngles[] = {270, 302, 324, 339, 353, 6,   17,  28,  42,  56,  72,
                                90,  108, 124, 138, 152, 163, 174, 187, 201, 216, 238};
    WheelRing ring;
    ASSERT_TRUE(ring.SetSlots(kAngles, WHEEL_FRONT_AT_BOTTOM));
    // Four sizes stand clear at rest, yet Fitting keeps two, because OverlapOnTheWay already finds
    // a collision with three.
    EXPECT_FALSE(Overlap(ring.Places(kWheel, std::span(kSizes).first(4))));
    const FrameSizes sizes = ring.Fitting(kWheel, kSizes);
    ASSERT_EQ(sizes.size(), 2U);
    for (int frame = 0; frame < ring.FramesPerTurn() / std::ssize(kAngles); ++frame, ring.Advance())
        EXPECT_FALSE(Overlap(ring.Places(kWheel, sizes))) << "frame " << frame;
    EXPECT_TRUE(ring.OverlapOnTheWay(kWheel, std::span(kSizes).first(3)));
}

TEST(WheelRing, GlidesToTheNextSlotAndTurnsRoundWhereItStands)
{
    constexpr WORD kAngles[] = {270, 0, 90, 180};
    WheelRing ring;
    ring.SetFramesPerTurn(1);
    EXPECT_FALSE(ring.SetSlots(kAngles, WHEEL_FRONT_AT_BOTTOM));
    ring.SetFramesPerTurn(40);
    ASSERT_TRUE(ring.SetSlots(kAngles, WHEEL_FRONT_AT_BOTTOM));

    std::vector<RECT> way;
    // 40 frames over 4 slots make 10 per slot, so way[10] is the rest on the second slot. Thirteen
    // steps stop the ring 3 frames past it, in mid-glide.
    for (int frame = 0; frame < 13; ++frame) {
        way.push_back(ring.Places({800, 480}, kSizes)[0].rect);
        ring.Advance();
    }
    EXPECT_EQ(way[10].Center(), (POINT{760, 240}));
    EXPECT_EQ(ring.ItemOnFirstSlot(), 3);

    ring.SetDirection(WHEEL_TO_PREVIOUS_SLOT);
    // The ring stands one frame beyond the last recorded place, so it must advance before the
    // first comparison. Popping from the back then replays the way in reverse down to the start.
    for (; !way.empty(); way.pop_back()) {
        ring.Advance();
        EXPECT_EQ(ring.Places({800, 480}, kSizes)[0].rect, way.back());
    }
}

TEST(WheelRing, ASwipeOnOneSideOfTheCentreSetsTheDirection)
{
    // With y growing downwards, a way that goes clockwise round the centre means the next slot and
    // the opposite sense the previous one. The diagonal through the centre has no sense of
    // turning, and {50, 50} to {60, 60} moves 10 px, below the threshold of 20.
    const struct {
        POINT from, to;
        std::optional<WHEEL_DIRECTION> expected;
    } cases[] = {
        {{50, 50}, {-50, 50}, WHEEL_TO_NEXT_SLOT}, {{50, -50}, {-50, -50}, WHEEL_TO_PREVIOUS_SLOT},
        {{50, -50}, {50, 50}, WHEEL_TO_NEXT_SLOT}, {{-50, -50}, {-50, 50}, WHEEL_TO_PREVIOUS_SLOT},
        {{-50, -50}, {50, 50}, std::nullopt},      {{50, 50}, {60, 60}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SwipeDirection(c.from, c.to, {0, 0}, {20, 20}), c.expected) << c.from.x << "," << c.from.y;
}

TEST(ZoomRow, FollowsTheZoomCurve)
{
    EXPECT_THAT(ZoomFrames(9, 5, 4), ElementsAre(0, 0, 2, 3, 4, 3, 2, 0, 0));
    // The last argument leans the zoom towards a neighbour: at 4 the peak lies between items 4 and
    // 5, which both show frame 3, and at -4 between items 3 and 4.
    EXPECT_THAT(ZoomFrames(9, 5, 4, 4), ElementsAre(0, 0, 1, 2, 3, 3, 2, 1, 0));
    EXPECT_THAT(ZoomFrames(9, 5, 4, -4), ElementsAre(0, 1, 2, 3, 3, 2, 1, 0, 0));
    EXPECT_THAT(ZoomFrames(3, 2, 1), ElementsAre(0, 1, 0));
}

TEST(ZoomRow, AZoomInWithStepsShowsAtLeastOneOfThem)
{
    // A shortfall is how many sizes a step stays below the largest: 5 sizes by 1 show frames 1, 2
    // and 3, so 3, 2, 1. When one step reaches the top at once, a single 0 remains; a step of 0 or
    // a single size gives no steps.
    const struct {
        int frames;
        int step;
        std::vector<int> shortfalls;
    } cases[] = {
        {5, 1, {3, 2, 1}}, {9, 2, {6, 4, 2}}, {5, 3, {1}}, {5, 4, {0}}, {2, 1, {0}}, {5, 0, {}}, {1, 1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoomInShortfalls(c.frames, c.step), c.shortfalls) << c.frames << " sizes by " << c.step;
}

TEST(ZoomRow, SlidesALongRowAndFindsTheIconUnderAFinger)
{
    constexpr ZoomRow kRow{.bar = {400, 120}, .sideMargin = 20, .iconGap = 4, .excursion = {5, 5}, .sizes = kSizes};
    EXPECT_EQ(kRow.Places(ZoomFrames(10, 5, 9), 9).back().rect.right, 380);

    const IconPlaces places = kRow.Places(ZoomFrames(10, 5, 0), 0);
    EXPECT_EQ(places.front().rect, (RECT{20, 40, 100, 120}));
    // The first icon begins at x 20. A finger at 17 is 3 px off, less than the excursion of 5, and
    // counts even when strict; at 10 it counts when not strict. Just past the right edge, at 101,
    // it finds nothing either way.
    EXPECT_EQ(kRow.HitTest(places, {17, 100}, /*zoomed=*/true, /*strict=*/true).item, 0);
    EXPECT_EQ(kRow.HitTest(places, {10, 100}, /*zoomed=*/true, /*strict=*/true).item, -1);
    EXPECT_EQ(kRow.HitTest(places, {10, 100}, /*zoomed=*/true, /*strict=*/false).item, 0);
    EXPECT_EQ(kRow.HitTest(places, {101, 100}, /*zoomed=*/true, /*strict=*/false).item, -1);
    EXPECT_EQ(kRow.HitTest(places, {99, 100}, /*zoomed=*/true, /*strict=*/true).lean, 2);

    // Of a row that runs on under the right margin, the icons wholly inside are shown, and the focus.
    EXPECT_TRUE(kRow.Shows(places[1], 0));
    const auto cut = std::ranges::find_if(places, [](const IconPlace& place) { return place.rect.right > 380; });
    ASSERT_NE(cut, places.end());
    EXPECT_FALSE(kRow.Shows(*cut, 0));
    EXPECT_TRUE(kRow.Shows(*cut, cut->item));

    const IconPlaces resting = kRow.Places(ZoomFrames(5, 5, -1), -1);
    // A 40 px icon standing on the bottom at 120 has its top at 80, so y 76 is within the
    // excursion of 5. At 70 the finger is too high, and not being strict does not help.
    EXPECT_EQ(kRow.HitTest(resting, {resting[3].rect.left, 76}, /*zoomed=*/false, /*strict=*/true).item, 3);
    EXPECT_EQ(kRow.HitTest(resting, {resting[3].rect.left, 70}, /*zoomed=*/false, /*strict=*/false).item, -1);
}

// Between its ends a sliding row shows the icons wholly inside the margins, centred in the strip, and a finger
// on any of them finds it.
TEST(ZoomRow, ASlidingRowThatRunsOnUnderBothMarginsShowsItsWholeIconsCentred)
{
    constexpr ZoomRow kRow{.bar = {400, 120}, .sideMargin = 20, .iconGap = 4, .excursion = {5, 5}, .sizes = kSizes};
    for (const int focus : {3, 5, 6}) {
        SCOPED_TRACE(focus);
        const IconPlaces places = kRow.Places(ZoomFrames(14, 5, focus), focus);
        // Both ends must be hidden first, or the row would be resting against a margin and need
        // not be centred.
        ASSERT_FALSE(kRow.Shows(places.front(), focus));
        ASSERT_FALSE(kRow.Shows(places.back(), focus));
        int left = 400;
        int right = 0;
        for (const IconPlace& place : places) {
            if (!kRow.Shows(place, focus))
                continue;
            left = std::min<int>(left, place.rect.left);
            right = std::max<int>(right, place.rect.right);
            EXPECT_EQ(kRow.HitTest(places, place.rect.Center(), /*zoomed=*/true, /*strict=*/true).item, place.item);
        }
        // One pixel of difference is allowed, as an odd remainder cannot be halved evenly.
        EXPECT_NEAR(left - 20, 380 - right, 1) << "from " << left << " to " << right;
    }
}

} // namespace
} // namespace qv
