/*
 * Checks the arithmetic that turns a scroll position, called begin, into places for list items,
 * with three layouts: a column, rows followed by a grid, and a horizontal row. Most expected
 * values are worked out by hand from one set of margins. The hit test instead holds ItemRect,
 * ItemAt and the visible range against each other.
 */
#include "core/lists/list_layout.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

/// Five rows of 40 between margins of 10.
constexpr ListLayout kColumn{.width = 320,
                             .height = 220,
                             .leftMargin = 10,
                             .rightMargin = 10,
                             .topMargin = 10,
                             .bottomMargin = 10,
                             .lastColumnRight = 310,
                             .itemHeight = 40};

ListLayout RowsThenGrid()
{
    ListLayout layout = kColumn;
    // Items 0 and 1 stay rows and take 80 pixels; from item 2 on, three cells of 100 by 90 share a
    // line.
    layout.firstGridItem = 2;
    layout.columns = 3;
    layout.gridLineHeight = 90;
    return layout;
}

ListLayout Row()
{
    ListLayout layout = kColumn;
    layout.horizontal = true;
    layout.itemWidth = 70;
    return layout;
}

TEST(ListLayout, PlacesRowsGridCellsAndHorizontalItems)
{
    // The top is the margin plus the rows before, less begin: 10 + 3 * 40 - 25 = 105.
    EXPECT_EQ(kColumn.ItemRect(3, 25), (RECT{10, 105, 310, 145}));
    EXPECT_EQ(RowsThenGrid().ItemRect(1, 0), (RECT{10, 50, 310, 90}));
    // Item 6 is the fifth cell, so second line, second column: top 10 + 80 + 90 - 30 = 150.
    EXPECT_EQ(RowsThenGrid().ItemRect(6, 30), (RECT{110, 150, 210, 240}));
    EXPECT_EQ(Row().ItemRect(2, 15), (RECT{135, 10, 205, 50}));

    // Four rows fill 160 of the 200 pixels, so nothing scrolls.
    EXPECT_EQ(kColumn.MaxBegin(4), 0);
    EXPECT_EQ(RowsThenGrid().MaxBegin(9), 2 * 40 + 3 * 90 - 200);
    EXPECT_EQ(Row().MaxBegin(10), 700 - 300);
}

TEST(ListLayout, HitsAndShowsExactlyWhatItPlaces)
{
    constexpr int kCount = 20;
    for (const ListLayout& layout : {kColumn, RowsThenGrid(), Row()}) {
        for (const int begin : {-55, 0, 39, 40, 80, 81, 333}) {
            for (int item = 0; item < kCount; ++item) {
                const RECT rect = layout.ItemRect(item, begin);
                EXPECT_EQ(layout.ItemAt(rect.TopLeft(), begin, kCount), item);
                // Right and bottom are exclusive.
                EXPECT_EQ(layout.ItemAt({rect.right - 1, rect.bottom - 1}, begin, kCount), item);
                EXPECT_EQ(item >= layout.FirstVisibleItem(begin) && item <= layout.LastVisibleItem(begin, kCount),
                          !rect.Intersection(layout.ContentArea()).IsEmpty())
                    << "item " << item << " at " << begin;
            }
        }
    }
    EXPECT_LT(kColumn.ItemAt({20, 20}, -30, kCount), 0) << "the space above a list that is pulled down";
}

TEST(ListLayout, KeepsLinesInViewAroundTheFocus)
{
    constexpr int kCount = 20;
    // Kept lines lie ahead of the move: going down to row 4 also shows row 5, so begin is 6 * 40 -
    // 200 = 40. Starting from kCount, no focus, keeps none: 8 * 40 - 200 = 120.
    constexpr struct {
        const char* what;
        int from, to, begin, keep;
        bool bothSides;
        int expected;
    } kCases[] = {
        {"in the middle", 1, 2, 0, 1, false, 0},
        {"down to the last visible row", 3, 4, 0, 1, false, 40},
        {"the same without kept lines", 3, 4, 0, 0, false, 0},
        {"up to the first visible row", 6, 5, 200, 1, false, 160},
        {"wrapping to the end", 0, 19, 0, 1, false, 600},
        {"wrapping to the start", 19, 0, 600, 1, false, 0},
        {"down, after a drag took it above the view", 1, 2, 400, 1, true, 40},
        {"the same without touch", 1, 2, 400, 1, false, 80},
        {"up, after a drag took it below the view", 11, 10, 0, 1, true, 280},
        {"from no focus", kCount, 7, 0, 1, true, 120},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(kColumn.BeginToShow(c.to, c.from, c.begin, kCount, c.keep, c.bothSides), c.expected) << c.what;
}

TEST(ListLayout, StepsByOneScreen)
{
    EXPECT_EQ(kColumn.ItemOneScreenAfter(2, 20), 7);
    // 17 + 5 would pass the end, so the last item is taken.
    EXPECT_EQ(kColumn.ItemOneScreenAfter(17, 20), 19);
    EXPECT_EQ(kColumn.ItemOneScreenBefore(7), 2);
    EXPECT_EQ(kColumn.ItemOneScreenBefore(3), 0);
}

} // namespace
} // namespace qv
