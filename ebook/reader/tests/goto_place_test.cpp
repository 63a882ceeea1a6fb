/*
 * Checks where GoToDlg::PlaceIn puts the panel for given pages, screens and page number lines,
 * with plain rectangles and no window. The first test covers the page and screen alone, the second
 * adds the line that the panel must not cut through.
 */
#include "ebook/reader/text/goto_dlg.h"

#include <gtest/gtest.h>

namespace qv::ebook {
namespace {

constexpr SIZE kScreen{800, 480};
constexpr SIZE kPanel{416, 352};

TEST(GoToPanel, StandsOnThePageBelowTheBarsAndWhollyOnTheScreen)
{
    struct Case {
        const char* what;
        RECT page;
        RECT panel;
    };
    // In the first case the panel is centred: (800 - 416) / 2 = 192 across and 96 + (384 - 352) /
    // 2 = 112 down. In the third the centre would give a top of 164 and a bottom of 516, so the
    // panel moves up to 480 - 352 = 128.
    const Case cases[] = {
        {"below the title and the icon bar, in the page's middle", {0, 96, 800, 480}, {192, 112, 608, 464}},
        {"a turned screen has room to spare", {0, 96, 480, 800}, {32, 272, 448, 624}},
        {"a page lower than the panel keeps it on the screen", {0, 200, 800, 480}, {192, 128, 608, 480}},
        {"a page as low as the panel starts where the page does", {0, 128, 800, 480}, {192, 128, 608, 480}},
    };
    for (const Case& c : cases) {
        const RECT panel =
            GoToDlg::PlaceIn(c.page, kPanel, c.page.Width() < c.page.Height() ? SIZE{480, 800} : kScreen);
        EXPECT_EQ(panel, c.panel) << c.what;
        EXPECT_GE(panel.top, 0) << c.what;
    }
}

TEST(GoToPanel, LeavesThePageNumberWholeOrCoversAllOfIt)
{
    struct Case {
        const char* what;
        RECT page;
        RECT line;
        RECT panel;
    };
    // Centred, the first panel would end at 464 and cut the line at 448, so it moves up to 96,
    // still on the page. From a page top of 120, ending above a line at 460 would need 108, so the
    // panel goes down to the line's bottom, 478. A line ending at 490 is beyond the screen, which
    // leaves only 108.
    const Case cases[] = {
        {"the line below the page's middle: the panel ends above it",
         {0, 96, 800, 480},
         {8, 448, 792, 472},
         {192, 96, 608, 448}},
        {"a line the centred panel leaves alone", {0, 96, 800, 480}, {8, 470, 792, 480}, {192, 112, 608, 464}},
        {"no room above the line: the panel covers it", {0, 128, 800, 480}, {8, 448, 792, 472}, {192, 128, 608, 480}},
        {"no room above the line on the page: the panel moves down over it",
         {0, 120, 800, 480},
         {8, 460, 792, 478},
         {192, 126, 608, 478}},
        {"nor room to cover it: the panel stands above it, over the bars",
         {0, 120, 800, 480},
         {8, 460, 792, 490},
         {192, 108, 608, 460}},
        {"a turned screen has room to spare", {0, 96, 480, 800}, {8, 768, 472, 792}, {32, 272, 448, 624}},
    };
    for (const Case& c : cases) {
        const SIZE screen = c.page.Width() < c.page.Height() ? SIZE{480, 800} : kScreen;
        const RECT panel = GoToDlg::PlaceIn(c.page, kPanel, screen, c.line);
        EXPECT_EQ(panel, c.panel) << c.what;
        const RECT covered = panel.Intersection(c.line);
        // Either nothing of the line is covered or its full height is; a strip left in sight
        // fails.
        EXPECT_TRUE(covered.IsEmpty() || (covered.top == c.line.top && covered.bottom == c.line.bottom)) << c.what;
    }
}

} // namespace
} // namespace qv::ebook
