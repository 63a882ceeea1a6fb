// The rules of the browser that need no screen: which thumbnails are kept, the order of play, the
// wallpaper's size and the zoomed view.
#include "core/ini/ini.h"
#include "pictures/display/pic_turn.h"
#include "pictures/display/pic_zoom.h"
#include "pictures/list/thumb_plan.h"
#include "pictures/picbrw_ui.h"
#include "pictures/settings/wallpaper.h"
#include "pictures/viewer/play_order.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

using namespace qv::pictures;

TEST(ThumbPlan, KeepsTheRowsBelowAndWrapsTheRowsAboveToTheEnd)
{
    // The list holds the number of folders, then of pictures: {5, 30} has pictures at 5 to 34.
    // Both ends of an expected range are included.
    struct Case {
        ThumbList list;
        int firstVisible;
        ThumbRanges expected;
    };
    // Three lines of four keep 12 thumbnails, four of them above the first visible one. From item
    // 0 that gives 0 to 7 below and, wrapped to the end, 26 to 29. From item 24 it gives 20 to 29,
    // and the two left over wrap to 0 and 1.
    const ThumbGrid grid{.columns = 4, .bufferLines = 3, .linesAbove = 1};
    const Case cases[] = {
        {{0, 30}, 0, {{0, 7}, {26, 29}}},
        // The distance is counted from the first picture, past the folders.
        {{5, 30}, 0, {{5, 12}, {31, 34}}},
        {{5, 30}, 5, {{5, 12}, {31, 34}}},
        // Further down, one row above stays; near the end the rest wraps to the start.
        {{0, 30}, 8, {{4, 15}, kNoRange}},
        {{0, 30}, 24, {{20, 29}, {0, 1}}},
        // Room for all: everything from the first visible on, then what lies above it.
        {{2, 10}, 6, {{6, 11}, {2, 5}}},
        {{2, 10}, 0, {{0, 11}, kNoRange}},
    };
    for (const Case& c : cases) {
        const ThumbRanges ranges = PlanThumbRanges(grid, c.list, c.firstVisible);
        EXPECT_EQ(ranges.first, c.expected.first) << c.list.folders << "/" << c.firstVisible;
        EXPECT_EQ(ranges.second, c.expected.second) << c.list.folders << "/" << c.firstVisible;
    }
}

TEST(ThumbPlan, DecodesTheVisibleItemsFirstThenTellsTheListThenTheRest)
{
    const ThumbGrid grid{.columns = 4, .bufferLines = 3, .linesAbove = 1};
    const ThumbList list{0, 30};
    // The first visible item is 8, so the plan keeps 4 to 15: one row above, then two from there
    // on.
    const ThumbRanges ranges = PlanThumbRanges(grid, list, 8);
    // Rows of four: 8..15 are visible, the first of them half.
    const std::vector<int> order = PlanThumbOrder(ranges, list, 8, 12, 15);
    // The fully visible row 12 to 15 comes first, then the half visible 8 to 11. The -1 is no item
    // but the point at which the list is told; the row above follows it.
    const std::vector<int> expected{12, 13, 14, 15, 8, 9, 10, 11, -1, 4, 5, 6, 7};
    EXPECT_EQ(order, expected);

    // Every item is asked for once, however the ranges wrap.
    const ThumbRanges wrapped = PlanThumbRanges(grid, list, 24);
    const std::vector<int> all = PlanThumbOrder(wrapped, list, 24, 28, 29);
    // A set drops duplicates, so equal sizes mean that no item, and not the -1 either, occurs
    // twice.
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size());
}

TEST(PlayOrder, StepsWrapAroundAndRandomNeverRepeats)
{
    // In mode 0 the flag true steps forward, from the last of five to the first; mode 1 runs the
    // other way with the same flag. A list of one stays at 0 in each mode tried here.
    EXPECT_EQ(NeighbourPosition(0, true, 4, 5, -1, 0), 0);
    EXPECT_EQ(NeighbourPosition(0, false, 0, 5, -1, 0), 4);
    EXPECT_EQ(NeighbourPosition(1, true, 0, 5, -1, 0), 4);
    EXPECT_EQ(NeighbourPosition(1, false, 4, 5, -1, 0), 0);
    EXPECT_EQ(NeighbourPosition(0, true, 0, 1, -1, 0), 0);
    EXPECT_EQ(NeighbourPosition(2, true, 0, 1, -1, 7), 0);

    // The random mode takes the draw modulo the count: 7 % 5 = 2. The -1 before it names no
    // position to avoid.
    EXPECT_EQ(NeighbourPosition(2, true, 0, 5, -1, 7), 2);
    // The position to avoid is set to the very one the draw would pick, so every round is a
    // collision that has to be moved elsewhere.
    for (UINT draw = 0; draw < 20; ++draw)
        EXPECT_NE(NeighbourPosition(2, true, 0, 5, static_cast<int>(draw % 5), draw), static_cast<int>(draw % 5));
}

TEST(Wallpaper, CoversTheScreenUnlessTooMuchWouldBeCut)
{
    const SIZE screen{320, 240};
    EXPECT_FALSE(CoverSize({4000, 1000}, screen)); // 960 wide, more than 3 x 240
    // At the screen's height of 240 this is 2800 * 240 / 1000 = 672 wide, still within 720.
    const auto wide = CoverSize({2800, 1000}, screen);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->cx, 672);
    EXPECT_EQ(wide->cy, 240);
    // A tall picture is fitted to the width instead: 900 * 320 / 300 = 960, exactly 3 x 320, so
    // the limit itself is still allowed.
    const auto tall = CoverSize({300, 900}, screen);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->cx, 320);
    EXPECT_EQ(tall->cy, 960);
    // A picture without width gets no size at all, so callers must check the result before using
    // it.
    EXPECT_FALSE(CoverSize({0, 10}, screen));
}

TEST(Zoom, TheViewStopsAtThePicturesEdgesHoweverFarItIsPanned)
{
    const SIZE decoded{1600, 1200}, display{800, 480};
    // The height decides: 480 / 1200 = 0.4 makes the picture 640 x 480, and the 160 left over are
    // split into 80 on each side.
    const RECT shown = FittedRect(decoded, display);
    EXPECT_EQ(shown, (RECT{80, 0, 720, 480}));
    EXPECT_DOUBLE_EQ(ZoomFactor(49), 5.9);

    // The flag true starts the view at the picture's middle, whatever centre is passed; the later
    // calls pass false and the centre of the view before.
    ZoomView view = ZoomPicture(decoded, shown, display, ZoomFactor(10), {}, true, {});
    EXPECT_EQ(view.destination, (RECT{0, 0, 800, 480}));
    EXPECT_EQ(view.centre.x, 800);
    // A positive pan moves the view towards the picture's top left corner. Each round feeds the
    // returned centre back in, as a caller has to.
    for (int pan = 0; pan < 30; ++pan)
        view = ZoomPicture(decoded, shown, display, ZoomFactor(10), view.centre, false, {400, 400});
    EXPECT_EQ(view.source.left, 0);
    EXPECT_EQ(view.source.top, 0);
    // This also shows that the centre itself is held at the edge. Had it run on beyond it, thirty
    // equal steps back would only return to the middle and never reach the right edge.
    for (int pan = 0; pan < 30; ++pan)
        view = ZoomPicture(decoded, shown, display, ZoomFactor(10), view.centre, false, {-400, -400});
    EXPECT_EQ(view.source.right, decoded.cx);
    EXPECT_EQ(view.source.bottom, decoded.cy);

    // A picture that still fits stays whole and centred.
    const ZoomView small = ZoomPicture({100, 100}, FittedRect({100, 100}, display), display, 2, {}, true, {});
    EXPECT_EQ(small.destination, (RECT{300, 140, 500, 340}));
    EXPECT_EQ(small.source, (RECT{0, 0, 100, 100}));
}

TEST(Zoom, KeepsSizesAndPlacesOnTheDisplaysSteps)
{
    // Neither side is a multiple of 8 or 16, so a view rounded up at the edge would reach beyond
    // the picture.
    const SIZE decoded{1003, 601}, display{800, 480};
    const RECT shown = FittedRect(decoded, display);
    for (const ZoomAlignment align : {ZoomAlignment{16, 16, 16}, ZoomAlignment{8, 4, 1}}) {
        for (const int step : {3, 10, 49}) {
            ZoomView view = ZoomPicture(decoded, shown, display, ZoomFactor(step), {}, true, {}, align);
            // The pan is no multiple of the steps either, so the source has to be put back on them
            // after it has moved.
            view = ZoomPicture(decoded, shown, display, ZoomFactor(step), view.centre, false, {37, -23}, align);
            EXPECT_EQ(view.source.Width() % align.size, 0) << step;
            EXPECT_EQ(view.source.Height() % align.size, 0) << step;
            EXPECT_EQ(view.source.left % align.position, 0) << step;
            EXPECT_LE(view.source.right, decoded.cx);
            EXPECT_LE(view.source.bottom, decoded.cy);
        }
        // Still fitting across, it is placed on the step there; down, only the step of 16 counts.
        const ZoomView fits = ZoomPicture({100, 90}, FittedRect({100, 90}, display), display, 1.3, {}, true, {}, align);
        EXPECT_EQ(fits.destination.Width() % align.size, 0);
        EXPECT_EQ(fits.destination.left % align.position, 0);
        EXPECT_EQ(fits.destination.top % align.top, 0);
    }
}

TEST(Turn, MirrorsFirstThenTurnsClockwiseByQuarters)
{
    // A picture of three by two whose pixels are numbered row by row.
    std::array<WORD, 6> numbered{1, 2, 3, 4, 5, 6};
    // The view only points at the array, which must therefore outlive it.
    const qv::PixelView picture = qv::PixelView::Unpadded(numbered.data(), {3, 2}, qv::PixelFormat::Rgb565);
    struct Case {
        PIC_TURN turn;
        SIZE size;
        std::vector<WORD> rows;
    };
    // A clockwise quarter makes the left column, read upwards, the top row: 4, 1. With a
    // horizontal mirror the order matters: mirroring first gives 6, 3 on top, turning first would
    // give 1, 4. Quarters may be negative, and mirroring both ways undoes a half turn.
    const Case cases[] = {
        {{PIC_MIRROR_NONE, 0}, {3, 2}, {1, 2, 3, 4, 5, 6}},
        {{PIC_MIRROR_HORIZONTAL, 0}, {3, 2}, {3, 2, 1, 6, 5, 4}},
        {{PIC_MIRROR_VERTICAL, 0}, {3, 2}, {4, 5, 6, 1, 2, 3}},
        {{PIC_MIRROR_NONE, 1}, {2, 3}, {4, 1, 5, 2, 6, 3}},
        {{PIC_MIRROR_NONE, 2}, {3, 2}, {6, 5, 4, 3, 2, 1}},
        {{PIC_MIRROR_NONE, -1}, {2, 3}, {3, 6, 2, 5, 1, 4}},
        {{PIC_MIRROR_HORIZONTAL, 1}, {2, 3}, {6, 3, 5, 2, 4, 1}},
        {{PIC_MIRROR_BOTH, 2}, {3, 2}, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        const qv::Surface turned = PicTurn_Apply(picture, c.turn);
        ASSERT_TRUE(turned.IsValid());
        ASSERT_EQ(turned.Size(), c.size) << c.turn.mirror << " " << c.turn.quarters;
        const qv::PixelView pixels = turned.Pixels();
        std::vector<WORD> rows;
        // Reading through Row keeps the comparison independent of any padding at the end of the
        // turned picture's rows.
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                rows.push_back(pixels.Row<WORD>(y)[x]);
        EXPECT_EQ(rows, c.rows) << c.turn.mirror << " " << c.turn.quarters;
    }
    EXPECT_EQ(PicTurn_Step(PIC_ROTATE_CLOCKWISE), 1);
    for (const DWORD anticlockwise : {1u, 6u})
        EXPECT_EQ(PicTurn_Step(anticlockwise), -1);
}

namespace {

// The result goes into the global g_PicBrwUI, which the tests read afterwards. ASSERT_TRUE needs a
// function returning void, and when it fails it leaves only this helper, not the calling test.
void ReadLayout(std::string_view text, bool touch, bool touchless, bool reviewMode)
{
    CQV_Ini ini;
    ASSERT_TRUE(ini.Load(std::span(reinterpret_cast<const BYTE*>(text.data()), text.size())));
    PicBrw_ReadUI(ini, touch, touchless, reviewMode);
}

} // namespace

TEST(Layout, ClampsTheGridAndReadsTheMenuFlagByTouch)
{
    struct Case {
        std::string_view grid;
        int columns, lines, above;
    };
    // Columns are held to 1 to 20 and lines to 1 to 50. The lines above also depend on the buffer:
    // 9 stays in 50 lines, but becomes 2 in 5 lines, and 3 becomes 0 in a single one.
    const Case cases[] = {
        {"PIC_COLUMN_NUM=0\nPIC_BUFFER_LINE=0\nPIC_PREV_BUF_LINE=3\n", 1, 1, 0},
        {"PIC_COLUMN_NUM=25\nPIC_BUFFER_LINE=60\nPIC_PREV_BUF_LINE=9\n", 20, 50, 9},
        {"PIC_COLUMN_NUM=1\nPIC_BUFFER_LINE=5\nPIC_PREV_BUF_LINE=9\n", 1, 5, 2},
    };
    for (const Case& c : cases) {
        ReadLayout(std::string("[PICLST]\nSUPPORT_POPMENU=2\n") + std::string(c.grid), /*touch=*/true,
                   /*touchless=*/false, /*reviewMode=*/false);
        EXPECT_EQ(g_PicBrwUI.PICLST.PIC_COLUMN_NUM, c.columns) << c.grid;
        EXPECT_EQ(g_PicBrwUI.PICLST.PIC_BUFFER_LINE, c.lines) << c.grid;
        EXPECT_EQ(g_PicBrwUI.PICLST.PIC_PREV_BUF_LINE, c.above) << c.grid;
        EXPECT_EQ(g_PicBrwUI.PICLST.SUPPORT_POPMENU, 1);
    }

    // The last case above left 1 in both fields, so the zeros below show that a new read clears
    // what an earlier one stored.
    ReadLayout("[PICLST]\nSUPPORT_POPMENU=2\nPIC_COLUMN_NUM=5\n", /*touch=*/false, /*touchless=*/false,
               /*reviewMode=*/true);
    EXPECT_EQ(g_PicBrwUI.PICLST.SUPPORT_POPMENU, 0);
    EXPECT_EQ(g_PicBrwUI.PICLST.PIC_COLUMN_NUM, 0) << "the camera's review reads no list";
}

TEST(Layout, ATouchlessSkinMovesTheButtonsAndKeepsTheConsolesBottom)
{
    ReadLayout(("[CONSOLE]\nCONSOLE_RECT=0,400,800,80\nPLAY_RECT=300,8,56,56\nNEXT_FILE_RECT=370,8,56,56\n"
                "NO_TOUCH_BTN_X=-2,-2,-2,100,-1\nNO_TOUCH_PARAM=100,10\nZOOM_BKGND_RECT=0,50,10,10\n"),
               /*touch=*/false, /*touchless=*/true, /*reviewMode=*/false);
    const auto& console = g_PicBrwUI.CONSOLE;
    // The bottom stays at 400 + 80 = 480 while the height goes to 0, so the top moves down onto
    // it.
    EXPECT_EQ(console.CONSOLE_RECT.y, 480);
    EXPECT_EQ(console.CONSOLE_RECT.cy, 0);
    // The x of 300 from PLAY_RECT gives way to the fourth value of NO_TOUCH_BTN_X, and the next
    // button takes the fifth, -1, as it stands.
    EXPECT_EQ(console.BTN_RECT[PICVIEW_BTN_PLAY].x, 100);
    EXPECT_EQ(console.BTN_RECT[PICVIEW_BTN_NEXT_FILE].x, -1);
    // The zoom background moves up by 10, from 50 to 40.
    EXPECT_EQ(console.ZOOM_BKGND_RECT.y, 40);
}
