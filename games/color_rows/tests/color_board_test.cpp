/*
 * Plays ColorBoard without a screen: Lay turns lines of digits into a small board, Choose picks a
 * ball and then its target, and the tests compare cells, score, preview and cursor. Cells count
 * from 0, left to right and top to bottom, while Selected and Cursor count from 1. The fixture's
 * rules are changed after the board is built, so the tests depend on the board reading those rules
 * and not a copy.
 */
#include "games/color_rows/color_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace {

using namespace qv::colorrows;

// Ignores the drawing calls and counts the ends of games, the one callback that a test checks.
class Recorder final : public ColorView {
public:
    void DrawCell(int, CellMode) override {}
    void DrawBoard() override {}
    void DrawPreview() override {}
    void DrawNumbers() override {}
    void DrawMedals() override {}
    void GameOver() override { ++gameOvers; }

    int gameOvers = 0;
};

class Board : public testing::Test {
protected:
    // The same std::rand sequence for each test, whichever ran before it.
    void SetUp() override { std::srand(3); }

    /// Lines of digits: 0 empty, else a ball of that colour.
    void Lay(std::initializer_list<std::string_view> lines)
    {
        // Needs at least one line, and lines of equal length, as the first alone gives the width.
        // The size is set before SetCells, so that rules and cells agree.
        rules.lines = static_cast<int>(lines.size());
        rules.columns = static_cast<int>(lines.begin()->size());
        std::vector<DWORD> cells;
        for (const std::string_view line : lines) {
            for (const char c : line)
                cells.push_back(static_cast<DWORD>(c - '0'));
        }
        board.SetCells(cells);
    }
    int Balls() const
    {
        return static_cast<int>(std::ranges::count_if(board.Cells(), [](DWORD cell) { return cell != 0; }));
    }

    ColorRules rules{.columns = 9, .lines = 9, .colors = 8, .startBalls = 5, .previewBalls = 3, .scoreStep = 2};
    Recorder view;
    // Declared after `rules` and `view`, since members are built in order and the board is given
    // both.
    ColorBoard board{rules, view};
};

TEST_F(Board, FiveOfAColourVanishAndScore)
{
    struct Case {
        const char* what;
        std::initializer_list<std::string_view> lines;
        int from, to;
        int removed;
    };
    // In the last case the four balls of the row, the four of the column and the moved one make 9:
    // the shared cell counts once.
    const Case cases[] = {
        {"a row", {"1111030", "0000000", "0000000", "0000000", "0000000"}, 5, 4, 5},
        {"a row ended by the moved ball on a board of fewer lines", {"111103000", "000000000", "000000000"}, 5, 4, 5},
        {"a column ended by the moved ball on a board of fewer columns",
         {"100", "100", "100", "100", "030"},
         13,
         12,
         5},
        {"a diagonal", {"1000000", "0100000", "0010000", "0001000", "0000030"}, 5, 32, 5},
        {"a row and a column through one cell", {"1111030", "0000100", "0000100", "0000100", "0000100"}, 5, 4, 9},
    };
    for (const Case& c : cases) {
        Lay(c.lines);
        // The moved ball takes the colour of the run.
        std::vector<DWORD> cells = board.Cells();
        // For the diagonal, cell 5 is empty in the drawing and gets its ball here; the 3 at cell
        // 33 takes no part and stays.
        cells[c.from] = 1;
        board.SetCells(cells);
        const int before = Balls();
        const DWORD score = board.Score();
        board.Choose(c.from);
        board.Choose(c.to);
        // Also shows that a move which clears a line brings no new balls, as they would raise the
        // count.
        EXPECT_EQ(Balls(), before - c.removed) << c.what;
        // The board lives through all the cases, so the gain is compared, not the total: 5 balls
        // at a step of 2 give 10, and 9 give 18.
        EXPECT_EQ(board.Score() - score, static_cast<DWORD>(c.removed) * rules.scoreStep) << c.what;
    }
}

TEST_F(Board, FourInARowOnlyBringsNewBalls)
{
    Lay({"1110030", "0000000", "0000000", "0000000", "0000000"});
    board.SetPreview({1, 2, 3});
    board.Choose(5);
    board.Choose(3);
    EXPECT_EQ(board.Cells()[3], 3u);
    // The moved ball keeps its colour 3 beside three of colour 1, so nothing vanishes, and the
    // three preview balls join the four.
    EXPECT_EQ(Balls(), 4 + 3);
    EXPECT_EQ(board.Score(), 0u);
    EXPECT_EQ(board.Preview().size(), 3u) << "a fresh preview";
}

TEST_F(Board, BallsMoveOnlyAlongFreePaths)
{
    Lay({"02000", "21200", "02000", "00000"});
    // Cells 1, 5, 7 and 11 close in cell 6, while its diagonal neighbours are empty: a path has no
    // diagonal steps.
    EXPECT_FALSE(board.Reachable(6, 4)) << "walled in";
    Lay({"00000", "11110", "00010", "01110", "00000"});
    EXPECT_TRUE(board.Reachable(0, 12)) << "around the wall and back in";
    board.Choose(6);  // selects a ball of the wall
    board.Choose(14); // and sends it over the top and down the right edge
    EXPECT_EQ(board.Cells()[14], 1u);
}

TEST_F(Board, CellsOffTheBoardDoNothing)
{
    Lay({"100", "000"});
    board.Choose(0);
    // The board has cells 0 to 5, so 6 is the first one past its end.
    for (const int cell : {-1, 6, 7})
        board.Choose(cell);
    EXPECT_EQ(board.Selected(), 1u);
    EXPECT_EQ(board.Cells(), (std::vector<DWORD>{1, 0, 0, 0, 0, 0}));
}

TEST_F(Board, WithTouchTheFirstKeyShowsTheCursorAndAFocusedButtonTakesItAway)
{
    Lay({"100", "000"});
    board.StartGame(/*hasCursor=*/false, false);
    EXPECT_EQ(board.Cursor(), 0u);
    board.ReturnCursor();
    EXPECT_EQ(board.Cursor(), 0u) << "only a cursor that was taken away comes back";
    board.MoveCursor(1);
    EXPECT_EQ(board.Cursor(), 1u) << "the first key shows the cursor on the first cell, and does not move it";
    // From cursor 1 down to 4, then left, which wraps round to 6; the arguments follow the order
    // up, down, left, right.
    board.MoveCursor(1);
    board.MoveCursor(2);
    EXPECT_EQ(board.Cursor(), 6u) << "down, then left round to the end of the line";

    board.HideCursor();
    EXPECT_EQ(board.Cursor(), 0u);
    board.ReturnCursor();
    EXPECT_EQ(board.Cursor(), 6u) << "back where it stood";
    board.HideCursor();
    // An upward move from 6 would give 3; the key only brings the hidden cursor back.
    board.MoveCursor(0);
    EXPECT_EQ(board.Cursor(), 6u) << "a key on the board brings it back, too";

    board.StartGame(/*hasCursor=*/false, /*draw=*/false);
    board.ShowCursor();
    EXPECT_EQ(board.Cursor(), 1u) << "a new game starts it afresh";
}

TEST_F(Board, FewFreeCellsTakeOneBallAndAFullBoardEndsTheGame)
{
    Lay({"123", "450", "341"});
    board.SetPreview({5, 6, 1});
    board.Choose(4);
    board.Choose(5); // the ball's old cell is the last free one, and one new ball fills it
    // Preview colours count from 0, but cells from 1, where 0 means empty: the preview's 5 is laid
    // as 6.
    EXPECT_EQ(board.Cells()[4], 6u) << "a single new ball takes the preview's first colour";
    EXPECT_EQ(board.FreeCount(), 0u);
    EXPECT_EQ(view.gameOvers, 1);
}

TEST_F(Board, StartingDealsTheStartBallsAndAFullPreview)
{
    board.StartGame(/*hasCursor=*/false, /*draw=*/false);
    EXPECT_EQ(Balls(), 5);
    EXPECT_EQ(board.FreeCount(), 81u - 5u);
    EXPECT_EQ(board.Preview().size(), 3u);
    // With `colors` at 8 the preview holds 0 to 6, which become 1 to 7 in the cells.
    EXPECT_TRUE(std::ranges::all_of(board.Preview(), [](DWORD color) { return color < 7; }));
}

TEST(Medals, CountBronzeSilverAndGold)
{
    struct Case {
        DWORD removals, bronze, silver, gold;
    };
    // Two rows of five hold ten medals, so ten bronze become one silver and ten silver one gold:
    // 123 is 1 gold, 2 silver and 3 bronze.
    for (const Case c : {Case{9, 9, 0, 0}, Case{10, 0, 1, 0}, Case{100, 0, 0, 1}, Case{123, 3, 2, 1}}) {
        const Medals medals = MedalsOf(c.removals, 5, 2, 2);
        EXPECT_EQ(medals.bronze, c.bronze) << c.removals;
        EXPECT_EQ(medals.silver, c.silver) << c.removals;
        EXPECT_EQ(medals.gold, c.gold) << c.removals;
    }
    EXPECT_EQ(PaddedNumber(35, 5), u"00035");
    // The width is a minimum: a longer number keeps all its digits.
    EXPECT_EQ(PaddedNumber(123456, 5), u"123456");
}

} // namespace
