// How large a stage's cells are and where it lies in the game area.
#include "games/box/box_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qv::box;

class Silent final : public BoxView {
public:
    void DrawCells(const std::vector<Cell>&) override {}
};

constexpr SIZE kArea{560, 448};
constexpr SIZE kTile{48, 48};

std::vector<std::string> RoomOf11By9()
{
    std::vector<std::string> rows{"-------------"};
    rows.insert(rows.end(), 9, "-^#.        -");
    rows.push_back("-------------");
    return rows;
}

TEST(BoxField, TheRoomInsideTheOuterWallsIsCentredInCellsAsLargeAsTheAreaLeavesRoomForFromTheTileToTwiceIt)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        LONG cell;
        POINT origin;
    };
    const Case cases[] = {
        // Six floor cells across within the walls: 560 / 6 leaves 93 px, in steps of 8 that is 88; the
        // walls round the room lie past the area, as the screen's masonry.
        {"a room of 6 x 3", {"--------", "-      -", "- ^ # .-", "-      -", "--------"}, 88, {16 - 88, 92 - 88}},
        // Cells outside the stage are masonry too, and so are the walls beyond them.
        {"a room behind outside cells",
         {"++++++", "+----+", "+-^#.-", "+----+"},
         96,
         {(560 - 288) / 2 - 2 * 96, (448 - 96) / 2 - 2 * 96}},
        // The largest that the width leaves: 9 cells of 62 px, 56 in steps.
        {"a wide room",
         {"-----------", "-^#.      -", "-         -", "-----------"},
         56,
         {(560 - 504) / 2 - 56, (448 - 112) / 2 - 56}},
        // A room that the area holds only in cells of the tile's own size.
        {"a room of 11 x 9", RoomOf11By9(), 48, {(560 - 528) / 2 - 48, (448 - 432) / 2 - 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "M1\r\n";
        for (const std::string& row : c.rows)
            text += row + "\r\n";
        Silent view;
        BoxBoard board{view, [](int, int) { return true; }};
        board.SetText(text);
        ASSERT_TRUE(board.Load(1));
        const Field field = LayOut(board, kArea, kTile);
        EXPECT_EQ(field.cell, (SIZE{c.cell, c.cell}));
        EXPECT_EQ(field.origin.x, c.origin.x);
        EXPECT_EQ(field.origin.y, c.origin.y);
    }
}

TEST(BoxField, ACellKeepsTheTilesShape)
{
    Silent view;
    BoxBoard board{view, [](int, int) { return true; }};
    board.SetText("M1\r\n-----\r\n-^#.-\r\n-----\r\n");
    ASSERT_TRUE(board.Load(1));
    // Three cells across 560 leave 186 px; a tile of 48 x 32 grows to twice, 96 x 64.
    EXPECT_EQ(LayOut(board, kArea, {48, 32}).cell, (SIZE{96, 64}));
}

} // namespace
