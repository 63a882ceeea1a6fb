/*
 * Runs the block engine without a screen and checks its rules from hand-built positions. The
 * fixture lays out a well, starts a game, and lets a test replace the well's cells and the falling
 * shape, so that results do not hang on the shape a new game brings. Fall and MoveBlock then drive
 * the engine, and the tests read back its cells, score, level and current shape. The settings stay
 * open to change: a test edits `ui` and the engine reads it at its next call.
 */
#include "games/block_drop/block_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace {

using namespace qv::blockdrop;

class Recorder final : public BlockView {
public:
    void DrawShape(const Shape&, bool) override {}
    void DrawEverything() override {}
    void DrawPreview() override {}
    void DrawLevel() override {}
    void DrawScore() override {}
    void GameOver() override { ++gameOvers; }

    int gameOvers = 0;
};

// Kinds of shape, the third value of a Shape. The expected cells below rest on where these two
// kinds have their blocks inside their box.
constexpr DWORD kSquare = 5;
constexpr DWORD kBar = 4;

class Engine : public testing::Test {
protected:
    void SetUp() override
    {
        auto& game = ui.BLOCKDROP;
        // With units of 16 this gives 160 / 16 = 10 columns and 320 / 16 = 20 rows.
        game.GAME_RECT = {0, 0, 160, 320};
        game.BLOCKDROP_UNIT_SIZE = {16, 16};
        game.SCORES_OF_A_LINE = 100;
        game.MAX_GRADES = 3;
        game.UPGRADE_SCORE = {100, 300, 600};
        game.DONW_TIME = {800, 600, 400};
        // A failed ASSERT here ends SetUp and skips the test body, so no game starts in a well
        // without a layout.
        ASSERT_TRUE(engine.Layout());
        engine.NewGame(false);
    }

    /// Fills the bottom rows from strings of ten, '#' a block.
    void Stack(std::initializer_list<std::string_view> rows)
    {
        // Sized for the tallest well, not for Rows(), and zero throughout, so cells that no string
        // names are emptied.
        std::vector<WORD> cells(kColumns * kMostRows);
        // Two strings in a well of 20 rows fill rows 18 and 19.
        int row = engine.Rows() - static_cast<int>(rows.size());
        for (const std::string_view line : rows) {
            for (int column = 0; column < kColumns; ++column)
                cells[row * kColumns + column] = line[column] == '#';
            ++row;
        }
        engine.SetCells(cells);
    }
    /// Falls until the shape locks.
    void Land()
    {
        const Shape start = engine.Current();
        // A lock is seen from outside: the shape is back at row 0, the level has changed or the
        // game is over. The count keeps the loop finite if none of these comes.
        for (int step = 0; step < kMostRows + 1 && engine.Current().y >= start.y; ++step) {
            const DWORD level = engine.Level();
            engine.Fall();
            if (engine.Current().y == 0 || engine.Level() != level || engine.IsOver())
                return;
        }
    }

    // Declared before the engine, which is built from both.
    BLOCKDROP_UI ui;
    Recorder view;
    BlockEngine engine{ui, view};
};

TEST_F(Engine, FitsWholeRowsAndMovesTheWellDownByTheRest)
{
    ui.BLOCKDROP.GAME_RECT = {10, 40, 160, 333};
    ASSERT_TRUE(engine.Layout());
    // 333 / 16 is 20 rows with 13 pixels over, and the top moves from 40 to 53.
    EXPECT_EQ(engine.Rows(), 20);
    EXPECT_EQ(ui.BLOCKDROP.GAME_RECT.y, 53);
}

TEST_F(Engine, RefusesAWellItCannotHold)
{
    struct Case {
        const char* what;
        QV_SIZE unit;
        LONG height;
    };
    const Case cases[] = {
        {"blocks without a height", {16, 0}, 320},
        {"blocks without a width", {0, 16}, 320},
        {"no whole row", {16, 16}, 15},
        {"26 rows", {16, 16}, 26 * 16},
    };
    for (const Case& c : cases) {
        ui.BLOCKDROP.GAME_RECT = {10, 40, 160, c.height};
        ui.BLOCKDROP.BLOCKDROP_UNIT_SIZE = c.unit;
        EXPECT_FALSE(engine.Layout()) << c.what;
        // A refused layout must leave the rectangle as it was, not half moved.
        EXPECT_EQ(ui.BLOCKDROP.GAME_RECT.y, 40) << c.what;
    }
    // 415 pixels hold 25 whole rows; the 15 left over do not make a 26th.
    ui.BLOCKDROP.GAME_RECT.cy = kMostRows * 16 + 15;
    ASSERT_TRUE(engine.Layout()) << "25 rows";
    EXPECT_EQ(engine.Rows(), kMostRows);
}

TEST_F(Engine, WallsAndBlocksStopMovesAndTurns)
{
    // The square's blocks are in columns 0 and 1 of its box.
    engine.SetCurrent({0, 5, kSquare, 0});
    EXPECT_FALSE(engine.MoveBlock(Move::Left, false));
    EXPECT_TRUE(engine.MoveBlock(Move::Right, false));
    EXPECT_EQ(engine.Current().x, 1);

    // The upright bar at the right wall cannot lie down: it would leave the well.
    engine.SetCurrent({8, 5, kBar, 0});
    // The upright bar fills column 1 of its box, here the well's column 9. Lying, it would need
    // columns 8 to 11.
    EXPECT_FALSE(engine.MoveBlock(Move::Turn, false));
    EXPECT_EQ(engine.Current().rotation, 0u);

    // Nor over a block: lying, the bar would cover column 3 of its lowest row.
    Stack({"...#......", ".........."});
    engine.SetCurrent({3, 15, kBar, 0});
    EXPECT_FALSE(engine.MoveBlock(Move::Turn, false));
    // The bar stands in column 4, which is free down to the last row.
    EXPECT_TRUE(engine.MoveBlock(Move::Down, false));
}

TEST_F(Engine, FullRowsScoreByHowManyGoAtOnce)
{
    struct Case {
        std::initializer_list<std::string_view> stack;
        DWORD score;
        // Blocks left in the well: the bar has four and loses one to each full row, so two rows
        // leave 2.
        long left;
    };
    // An upright bar in column 0 completes the rows that lack only that cell.
    for (const Case& c : {Case{{".#########", ".#########"}, 300, 2}, Case{{".#########"}, 100, 3},
                          Case{{".#########", ".#########", ".#########", ".#########"}, 1000, 0}}) {
        engine.NewGame(false);
        Stack(c.stack);
        engine.SetCurrent({-1, 0, kBar, 0});
        Land();
        EXPECT_EQ(engine.Score(), c.score);
        EXPECT_EQ(std::ranges::count_if(engine.Cells(), [](WORD cell) { return cell != 0; }), c.left)
            << "the bar's blocks above the full rows come down";
    }
}

TEST_F(Engine, ClearingClosesTheRowsUpBelowTheStack)
{
    Stack({"#.........", "##########", "..#.......", "##########", "...#......"});
    // The strings fill rows 15 to 19, of which 16 and 18 are full. Row 19 stays, 17 comes down by
    // one and 15 by two.
    EXPECT_EQ(engine.ClearLines(), 2);
    const int last = engine.Rows() - 1;
    const auto at = [&](int row, int column) { return engine.Cells()[row * kColumns + column]; };
    EXPECT_NE(at(last, 3), 0);
    EXPECT_NE(at(last - 1, 2), 0);
    EXPECT_NE(at(last - 2, 0), 0);
    EXPECT_EQ(std::ranges::count_if(engine.Cells(), [](WORD cell) { return cell != 0; }), 3);
}

TEST_F(Engine, TheLevelRisesOneStepAtATimeAndStopsAtTheLast)
{
    Stack({".#########", ".#########", ".#########", ".#########"});
    engine.SetCurrent({-1, 0, kBar, 0});
    Land();
    // 1000 is past the last threshold of 600, yet one lock may raise the level only from 0 to 1.
    EXPECT_EQ(engine.Score(), 1000u);
    EXPECT_EQ(engine.Level(), 1u) << "one level per lock, however far the score jumps";
    engine.SetLevel(7);
    EXPECT_EQ(engine.Level(), 2u);
    EXPECT_EQ(engine.FallInterval(), 400u);
}

TEST_F(Engine, ASpawnThatOverlapsEndsTheGame)
{
    std::vector<WORD> cells(kColumns * kMostRows, 0);
    for (int row = 1; row < engine.Rows(); ++row) {
        // Column 9 stays open in each row, so the lock completes no row and clears nothing.
        for (int column = 0; column < kColumns; ++column)
            cells[row * kColumns + column] = column == 9 ? 0 : 1;
    }
    engine.SetCells(cells);
    engine.SetCurrent({7, 0, kSquare, 0}); // rests on the stack at once
    engine.Fall();
    EXPECT_TRUE(engine.IsOver());
    EXPECT_EQ(view.gameOvers, 1);
    EXPECT_FALSE(engine.MoveBlock(Move::Left, false));
}

TEST_F(Engine, DroppingToTheBottomLocksOnlyAtTheNextFall)
{
    ui.BLOCKDROP.DOWN_TO_BOTTOM = 1;
    engine.SetCurrent({3, 0, kSquare, 0});
    EXPECT_TRUE(engine.MoveBlock(Move::Down, true));
    // The square's lower blocks are in row 2 of its box: y 17 puts them in row 19, the last.
    EXPECT_EQ(engine.Current().y, engine.Rows() - 3);
    EXPECT_FALSE(engine.MoveBlock(Move::Down, true));
    EXPECT_TRUE(engine.MoveBlock(Move::Left, false));
    engine.Fall();
    // The square went from x 3 to x 2 after the drop, so its left blocks lock in column 2.
    EXPECT_EQ(engine.Cells()[(engine.Rows() - 1) * kColumns + 2], LockedBlock(kSquare))
        << "a block keeps its shape's kind";
}

TEST_F(Engine, PauseStopsTheFallAndTheMoves)
{
    engine.SetCurrent({3, 0, kSquare, 0});
    engine.TogglePause();
    engine.Fall();
    EXPECT_FALSE(engine.MoveBlock(Move::Right, false));
    EXPECT_EQ(engine.Current().y, 0);
    engine.TogglePause();
    engine.Fall();
    EXPECT_EQ(engine.Current().y, 1);
}

} // namespace
