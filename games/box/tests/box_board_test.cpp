#include "games/box/box_board.h"
#include "games/box/box_field.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace qv::box;

class Recorder final : public BoxView {
public:
    void DrawCells(const std::vector<Cell>&) override { ++draws; }
    int draws = 0;
};

/// A stage file from stages of rows; lines end in CR LF as on the device.
std::string File(std::initializer_list<std::pair<int, std::initializer_list<std::string_view>>> stages)
{
    std::string text = "stages\r\n";
    for (const auto& [number, rows] : stages) {
        text += "M" + std::to_string(number) + "\r\n";
        for (const std::string_view row : rows)
            text += std::string(row) + "\r\n";
        text += "\r\n";
    }
    return text;
}

// A corridor: the player, a box and a goal in a row.
const std::initializer_list<std::string_view> kCorridor{"------", "-^# .-", "------"};

class Box : public testing::Test {
protected:
    Recorder view;
    int mostColumns = 20;
    BoxBoard board{view, [this](int columns, int) { return columns <= mostColumns; }};
};

TEST_F(Box, FindsTheNearestStageInTheDirectionOfTheChange)
{
    board.SetText(File({{5, kCorridor}, {1, kCorridor}, {2, kCorridor}}));
    ASSERT_TRUE(board.Load(1));
    EXPECT_TRUE(board.Next());
    EXPECT_EQ(board.Number(), 2u);
    EXPECT_TRUE(board.Next());
    EXPECT_EQ(board.Number(), 5u);
    EXPECT_TRUE(board.Previous());
    EXPECT_EQ(board.Number(), 2u);
    EXPECT_TRUE(board.Load(3));
    EXPECT_EQ(board.Number(), 5u) << "upwards from 2";
    EXPECT_TRUE(board.Load(3));
    EXPECT_EQ(board.Number(), 2u) << "downwards from 5";
    EXPECT_FALSE(board.Load(9));
    EXPECT_EQ(board.Number(), 2u) << "a failed change keeps the stage";
}

TEST_F(Box, RefusesStagesThatAreTooLargeOrUneven)
{
    const std::string wide(21, '-');
    std::initializer_list<std::string_view> tall{"----", "-^.-", "-#--", "----", "----", "----", "----", "----", "----",
                                                 "----", "----", "----", "----", "----", "----", "----", "----"};
    board.SetText(File({{1, {wide, "-^#.-"}}, {2, tall}, {3, {"------", "-^#..-", "------"}}, {4, kCorridor}}));
    for (const DWORD refused : {1u, 2u, 3u})
        EXPECT_FALSE(board.Load(refused)) << refused;
    EXPECT_TRUE(board.Load(4));

    // Without a player a stage cannot be played.
    board.SetText(File({{1, {"------", "-# .-", "------"}}, {4, kCorridor}}));
    EXPECT_FALSE(board.Load(1));

    // One that reads but does not fit the screen is passed over too.
    mostColumns = 5;
    board.SetText(File({{5, kCorridor}, {6, {"-----", "-^#.-", "-----"}}}));
    EXPECT_TRUE(board.Load(5));
    EXPECT_EQ(board.Number(), 6u);
}

TEST_F(Box, OfTwoPlayersTheLastOneIsThePlayerAndTheFirstLeavesItsGoal)
{
    board.SetText(File({{1, {"-------", "-$##.^-", "-------"}}}));
    ASSERT_TRUE(board.Load(1));
    EXPECT_EQ(board.Player(), (Cell{5, 1}));
    EXPECT_EQ(board.At({1, 1}), BOX_GOAL);
}

TEST_F(Box, AShortRowEndsInOutsideCellsAndTakesNothingOfTheNextLine)
{
    board.SetText(File({{1, {"------", "-^#.-", "-", "------"}}}));
    ASSERT_TRUE(board.Load(1));
    ASSERT_EQ(board.Rows(), 4);
    EXPECT_EQ(board.At({0, 2}), BOX_WALL);
    for (int column = 1; column < board.Columns(); ++column)
        EXPECT_EQ(board.At({column, 2}), BOX_OUTSIDE) << column;
    EXPECT_EQ(board.At({5, 1}), BOX_OUTSIDE);
    EXPECT_EQ(board.At({0, 3}), BOX_WALL);
}

TEST_F(Box, TheGridsEdgeStopsPlayerAndBoxAndAStageMayHoldManyGoals)
{
    // Floor up to the edge of the grid: nothing is pushed or walked beyond it.
    board.SetText(File({{1, {"^#.", "---"}}}));
    ASSERT_TRUE(board.Load(1));
    board.KeyMove(3);
    ASSERT_EQ(board.At({2, 0}), BOX_BOX_ON_GOAL);
    board.KeyMove(3);
    board.KeyMove(0);
    EXPECT_EQ(board.Player(), (Cell{1, 0}));
    EXPECT_EQ(board.Pushes(), 1);
    board.TapMove({3, 0});
    board.TapMove({1, -1});
    EXPECT_EQ(board.Player(), (Cell{1, 0}));

    // Ninety goals, each with its box.
    std::vector<std::string> rows(10, "-" + std::string(9, '@') + "-");
    rows.front() = rows.back() = std::string(11, '-');
    rows[1][1] = '^';
    rows[1][2] = ' ';
    const std::initializer_list<std::string_view> stage{rows[0], rows[1], rows[2], rows[3], rows[4],
                                                        rows[5], rows[6], rows[7], rows[8], rows[9]};
    board.SetText(File({{2, stage}}));
    ASSERT_TRUE(board.Load(2));
    EXPECT_TRUE(board.CheckSolved());
}

TEST_F(Box, PushesBoxesOntoGoalsAndSolves)
{
    board.SetText(File({{1, kCorridor}}));
    ASSERT_TRUE(board.Load(1));
    board.KeyMove(3);
    EXPECT_EQ(board.At({3, 1}), BOX_BOX);
    EXPECT_FALSE(board.CheckSolved());
    board.KeyMove(3);
    EXPECT_EQ(board.At({4, 1}), BOX_BOX_ON_GOAL);
    EXPECT_EQ(board.Pushes(), 2);
    // Against the wall nothing moves and nothing is kept.
    board.KeyMove(3);
    EXPECT_EQ(board.Player(), (Cell{3, 1}));
    EXPECT_EQ(board.Pushes(), 2);
    EXPECT_TRUE(board.CheckSolved());
    board.KeyMove(2);
    EXPECT_EQ(board.Player(), (Cell{3, 1})) << "a solved stage takes no input";

    // With no stage after it, the solved one stays as it stands until it is started again.
    EXPECT_FALSE(board.Next());
    EXPECT_TRUE(board.IsFinished());
    EXPECT_EQ(board.At({4, 1}), BOX_BOX_ON_GOAL);
    EXPECT_EQ(board.Pushes(), 2);
    ASSERT_TRUE(board.Load(board.Number()));
    EXPECT_EQ(board.At({2, 1}), BOX_BOX);
    EXPECT_EQ(board.Pushes(), 0);
}

TEST_F(Box, UndoesTheLastPushesAndKeepsAtMost255)
{
    // A push, then a step aside and on: the undo brings player and box back.
    board.SetText(File({{1, {"-------", "- ^#  -", "-   . -", "-------"}}}));
    ASSERT_TRUE(board.Load(1));
    board.KeyMove(3); // push right
    board.KeyMove(1); // step down
    board.KeyMove(3); // walk on
    board.Undo();
    EXPECT_EQ(board.Player(), (Cell{2, 1}));
    EXPECT_EQ(board.At({3, 1}), BOX_BOX);
    EXPECT_EQ(board.At({3, 2}), BOX_FLOOR);
    EXPECT_EQ(board.Pushes(), 0);

    // 256 pushes: down and back, by pushing the box right and left along row 1.
    board.SetText(File({{2, {"-------", "-^#   -", "-    .-", "-------"}}}));
    ASSERT_TRUE(board.Load(2));
    int pushes = 0;
    while (pushes < 256) {
        board.KeyMove(3); // the box goes right
        ++pushes;
        board.KeyMove(1);
        board.KeyMove(3);
        board.KeyMove(3);
        board.KeyMove(0);
        board.KeyMove(2); // and back left
        ++pushes;
        board.KeyMove(1);
        board.KeyMove(2);
        board.KeyMove(2);
        board.KeyMove(0);
    }
    EXPECT_EQ(board.Pushes(), kUndoDepth);
    for (int i = 0; i < 256; ++i)
        board.Undo();
    EXPECT_EQ(board.Pushes(), 0);
    EXPECT_EQ(board.At({3, 1}), BOX_BOX) << "the first push stays";
}

TEST_F(Box, WalksToATappedCellAlongAFreePath)
{
    board.SetText(File({{1, {"-------", "-^ -  -", "-  - .-", "-  #  -", "-------"}}}));
    ASSERT_TRUE(board.Load(1));
    board.TapMove({4, 1}); // behind the wall; the way round is blocked by the box
    EXPECT_EQ(board.Player(), (Cell{1, 1}));
    board.TapMove({1, 1}); // its own cell
    EXPECT_EQ(view.draws, 0);
    board.TapMove({2, 3});
    EXPECT_EQ(board.Player(), (Cell{2, 3}));
    board.TapMove({3, 3}); // a box next to the player is pushed once
    EXPECT_EQ(board.At({4, 3}), BOX_BOX);
    EXPECT_EQ(board.Player(), (Cell{3, 3}));
}

// Where a stage lies in the game area and how large its cells are.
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
        Recorder view;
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
    Recorder view;
    BoxBoard board{view, [](int, int) { return true; }};
    board.SetText("M1\r\n-----\r\n-^#.-\r\n-----\r\n");
    ASSERT_TRUE(board.Load(1));
    // Three cells across 560 leave 186 px; a tile of 48 x 32 grows to twice, 96 x 64.
    EXPECT_EQ(LayOut(board, kArea, {48, 32}).cell, (SIZE{96, 64}));
}

} // namespace
