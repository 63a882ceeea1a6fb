/*
 * Drives the rules of the tile game without a device: tests lay boards from digits, choose tiles
 * and tick the clock by hand, then read the outcome from the board and from a recording view. A
 * game is set up by SetGrade, which can refuse the rules, then StartStage, which deals; Lay then
 * puts known cells in place of the dealt ones. IsLinked and FindPair count cells from 0, while
 * SelectCell, Selected, Hint and Cursor count from 1, with 0 in Selected and Hint for none.
 * Clearing a board raises the stage, and the stage decides how the tiles slide.
 */
#include "games/tile_match/tile_board.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace qv::tilematch;

/// Keeps what the rules told the screen.
class Recorder final : public TileBoardView {
public:
    void Notify(TILEMATCH_EVENT event) override { events.push_back(event); }
    // Drawing of cells and board is dropped, as the tests read the cells from the board itself.
    void DrawCell(int, CellLook) override {}
    void DrawBoard() override {}
    void DrawField(Field field) override { fields.push_back(field); }

    // In the order raised, and kept until a test clears them. Tests that compare the whole list
    // clear it just before the step they check.
    std::vector<TILEMATCH_EVENT> events;
    std::vector<Field> fields;
};

// One small grade with round numbers: 100 seconds, 10 points a pair, 3 seconds back for a pair,
// and one hint and one shuffle. The area of 400 by 400 holds 40 tiles of 10 each way, so the 8 by
// 8 board is not cut.
TILEMATCH_UI Rules()
{
    TILEMATCH_UI ui;
    auto& game = ui.GAME;
    game.SELECT_TOTAL_NUMBER = 20;
    game.LEVEL_TOTAL = 2;
    game.GRADE_NUMBER = 1;
    game.SCORE_STEP = 10;
    game.TIME_ADD = 3;
    game.MAX_TIP[0] = 1;
    game.MAX_SHUF[0] = 1;
    // ROW_NUMBER is the number of cells in a row, so the columns; LINE_NUMBER is the number of
    // rows.
    game.ROW_NUMBER[0] = 8;
    game.LINE_NUMBER[0] = 8;
    game.TOTAL_TIME[0] = 100;
    game.PIC_SIZE = {10, 10};
    ui.TILEMATCH.GAME_RECT = {0, 0, 400, 400};
    return ui;
}

class Board : public testing::Test {
protected:
    // The same seed before each test makes whatever draws from std::rand repeat from run to run.
    void SetUp() override { std::srand(7); }

    /// A board laid out from rows of digits, 0 for empty.
    void Lay(std::initializer_list<std::string_view> rows)
    {
        // Cells go row by row, so a cell's index is row * columns + column. The width is taken
        // from the first row, so there must be at least one row and all must be equally long.
        std::vector<DWORD> cells;
        for (const std::string_view row : rows) {
            for (const char c : row)
                cells.push_back(static_cast<DWORD>(c - '0'));
        }
        board.SetCells(static_cast<DWORD>(rows.size()), static_cast<DWORD>(rows.begin()->size()), cells);
    }

    // The board works on this very structure: a test changes ui and calls SetGrade for it to
    // count. Declared before the board, as members are built in this order and the board's
    // constructor takes both ui and view.
    TILEMATCH_UI ui = Rules();
    Recorder view;
    TileBoard board{ui, view};
};

// A path runs through empty cells or round the outside of the board. In "one turn through an empty
// corner", cell 1 is in row 0, column 1 and cell 6 in row 1, column 2; the path goes right to the
// empty cell 2, then down.
TEST_F(Board, LinksPairsByPathsOfAtMostTwoTurns)
{
    struct Case {
        const char* what;
        std::initializer_list<std::string_view> rows;
        int a, b;
        bool linked;
    };
    const Case cases[] = {
        {"side by side", {"3113", "3553", "3443"}, 1, 2, true},
        {"ends of an empty row", {"3333", "1001", "3333"}, 4, 7, true},
        {"top row over the border, cells between full", {"1231", "2323", "3232"}, 0, 3, true},
        {"one turn through an empty corner", {"3103", "3313", "3333"}, 1, 6, true},
        {"corner taken", {"3133", "3333", "1333"}, 1, 8, false},
        {"two turns inside, through a middle row", {"3133", "3003", "3319"}, 1, 10, true},
        {"only by three turns", {"1333", "0033", "3001"}, 0, 11, false},
        {"walled in", {"33333", "31023", "32213", "33333"}, 6, 13, false},
        {"different pictures", {"12", "33"}, 0, 1, false},
        {"one cell with itself", {"11", "22"}, 0, 0, false},
    };
    for (const Case& c : cases) {
        Lay(c.rows);
        EXPECT_EQ(board.IsLinked(c.a, c.b), c.linked) << c.what;
        // A link has no direction, so the search must give the same answer from either end.
        EXPECT_EQ(board.IsLinked(c.b, c.a), c.linked) << c.what << ", the other way";
    }
}

TEST_F(Board, FindsThePairOfTheLowestPictureFirstThenByPlace)
{
    Lay({"22113", "44444", "11223"});
    // Picture 1 at 2, 3 (linked), 10, 11; picture 2 before it on the board does not come first.
    EXPECT_EQ(board.FindPair(), std::pair(2, 3));
    // Cells 0, 2 and 4 hold picture 1. The first two in board order win, joined over the top
    // border.
    Lay({"12121", "33333", "33333"});
    EXPECT_EQ(board.FindPair(), std::pair(0, 2));
    // Each picture lies on a diagonal with both corners taken, and a way round the outside would
    // need three turns.
    Lay({"12", "21"});
    EXPECT_FALSE(board.FindPair());
}

TEST_F(Board, CountsPicturesAndCopiesFromTheBoardSize)
{
    // Each picture needs at least four cells, so 64 cells carry at most 16 kinds, even when 20
    // pictures exist. With 12 pictures, four copies each fill 48 cells, and the 16 left over
    // become 8 extra pairs. Nine cells carry two kinds of four, with one cell over.
    struct Case {
        WORD pictures;
        WORD rows, columns;
        DWORD kinds, copies, extra;
    };
    for (const Case c : {Case{20, 8, 8, 16, 4, 0}, Case{12, 8, 8, 12, 4, 8}, Case{3, 3, 3, 2, 4, 0}}) {
        ui.GAME.SELECT_TOTAL_NUMBER = c.pictures;
        ui.GAME.LINE_NUMBER[0] = c.rows;
        ui.GAME.ROW_NUMBER[0] = c.columns;
        ASSERT_TRUE(board.SetGrade(0, false));
        EXPECT_EQ(board.Kinds(), c.kinds) << c.pictures << " pictures";
        EXPECT_EQ(board.Copies(), c.copies) << c.pictures << " pictures";
        EXPECT_EQ(board.ExtraPairs(), c.extra) << c.pictures << " pictures";
        board.StartStage(false);
        // Slot 0 takes the empty cells, as pictures are numbered from 1. The extra pairs go to the
        // lowest pictures, one pair each.
        std::vector<DWORD> count(c.kinds + 1);
        for (const DWORD value : board.Cells())
            ++count[value];
        for (DWORD kind = 1; kind <= c.kinds; ++kind)
            EXPECT_EQ(count[kind], kind <= c.extra ? c.copies + 2 : c.copies) << "picture " << kind;
        EXPECT_TRUE(board.FindPair());
    }
    // With an odd number of cells the last stays empty.
    EXPECT_EQ(board.Cells().back(), 0u);
}

TEST_F(Board, FitsTheBoardIntoItsAreaAndCentresIt)
{
    // Two limits apply in turn: the 40 columns are first cut to kMostLines, in ui itself, then to
    // the 10 tiles of width 10 that fit into 105.
    ui.GAME.ROW_NUMBER[0] = 40;
    ui.GAME.LINE_NUMBER[0] = 6;
    ui.TILEMATCH.GAME_RECT = {20, 30, 105, 100};
    ASSERT_TRUE(board.SetGrade(0, false));
    EXPECT_EQ(ui.GAME.ROW_NUMBER[0], kMostLines);
    EXPECT_EQ(board.Columns(), 10u);
    EXPECT_EQ(board.Rows(), 6u);
    // The area is given as left, top, width and height, the result as left, top, right and bottom.
    // The board is 100 by 60, so it starts at 20 + 5 / 2 = 22 and 30 + 40 / 2 = 50.
    EXPECT_EQ(board.BoardRect(), (RECT{22, 50, 122, 110}));
}

TEST_F(Board, AGradeWhoseBoardDealsNoPairIsRefusedAndTheGameGoesOn)
{
    struct Case {
        const char* what;
        WORD pictures;
        WORD rows, columns;
        QV_RECT area;
    };
    const Case cases[] = {
        {"three cells", 20, 1, 3, {0, 0, 400, 400}},
        {"one cell", 20, 1, 1, {0, 0, 400, 400}},
        {"no rows", 20, 0, 8, {0, 0, 400, 400}},
        {"no pictures", 0, 8, 8, {0, 0, 400, 400}},
        {"an area one tile high and three wide", 20, 8, 8, {0, 0, 35, 10}},
        {"an area of no width", 20, 8, 8, {0, 0, -10, 400}},
    };
    // A game in progress, with a score, removed tiles and a chosen tile, so that a refusal that
    // had already changed any of them would show.
    ASSERT_TRUE(board.SetGrade(0, false));
    board.StartStage(false);
    Lay({"1100", "2332", "4554"});
    board.SelectCell(1);
    board.SelectCell(2);
    board.SelectCell(5);
    const std::vector<DWORD> cells = board.Cells();
    for (const Case& c : cases) {
        TILEMATCH_UI broken = ui;
        broken.GAME.SELECT_TOTAL_NUMBER = c.pictures;
        // Only grade 1 gets the bad numbers, while the game runs on grade 0. The picture count and
        // the area belong to all grades.
        broken.GAME.LINE_NUMBER[1] = c.rows;
        broken.GAME.ROW_NUMBER[1] = c.columns;
        broken.TILEMATCH.GAME_RECT = c.area;
        ui = broken;
        EXPECT_FALSE(board.SetGrade(1, false)) << c.what;
        EXPECT_EQ(board.Grade(), 0u) << c.what;
        EXPECT_EQ(board.Score(), 10u) << c.what;
        EXPECT_EQ(board.Selected(), 5u) << c.what;
        EXPECT_EQ(board.Cells(), cells) << c.what;
        // Puts the good rules back, so that each case is refused for its own fault and not for the
        // one before.
        ui = Rules();
    }
    EXPECT_FALSE(board.SetGrade(kTileMatchGrades, false)) << "past the tables";
    // The smallest board that can be played: four cells, one picture.
    ui.GAME.LINE_NUMBER[1] = 2;
    ui.GAME.ROW_NUMBER[1] = 2;
    ui.GAME.SELECT_TOTAL_NUMBER = 1;
    ASSERT_TRUE(board.SetGrade(1, false));
    board.StartStage(false);
    EXPECT_EQ(board.Cells(), (std::vector<DWORD>{1, 1, 1, 1}));
    // A grade that is accepted starts the score afresh: the 10 points from above are gone.
    EXPECT_EQ(board.Score(), 0u);
}

TEST_F(Board, ChoosingTwoLinkedTilesRemovesThemAndScores)
{
    ASSERT_TRUE(board.SetGrade(0, false));
    board.StartStage(false);
    Lay({"1100", "2332", "4554"});
    board.SelectCell(1);
    EXPECT_EQ(board.Selected(), 1u);
    board.SelectCell(1); // the same tile again only clears the choice
    EXPECT_EQ(board.Selected(), 0u);
    board.SelectCell(1);
    // Cell 6 holds picture 3. A wrong second tile clears the choice instead of becoming the new
    // one, and nothing leaves the board.
    board.SelectCell(6); // not the same picture
    EXPECT_EQ(board.Selected(), 0u);
    EXPECT_EQ(board.Cells()[0], 1u);

    // Makes room to see the clock grow: 99 seconds are left, and the pair's 3 would make 102,
    // which is held at the stage's 100.
    board.Tick();
    view.events.clear();
    board.SelectCell(1);
    board.SelectCell(2);
    EXPECT_EQ(board.Cells()[0], 0u);
    EXPECT_EQ(board.Cells()[1], 0u);
    EXPECT_EQ(board.Score(), 10u);
    EXPECT_EQ(board.TimeLeft(), 100u) << "the clock grows, but never past the stage time";
    EXPECT_EQ(view.events, std::vector{TILEMATCH_EVT_TIME});
}

TEST_F(Board, ClearingTheBoardAddsTheTimeLeftAndMovesOn)
{
    ASSERT_TRUE(board.SetGrade(0, false));
    board.StartStage(false);
    // A board tick is a whole second, unlike GameClock's tenth, so five leave 95 of the 100.
    for (int i = 0; i < 5; ++i)
        board.Tick();
    Lay({"11"});
    view.events.clear();
    view.fields.clear();
    board.SelectCell(1);
    board.SelectCell(2);
    // The seconds left are added once to the pair's own 10 points.
    EXPECT_EQ(board.Score(), 95u + 10u);
    // The hint and the shuffle that the stage brings show at once, also while its box waits for an answer.
    EXPECT_THAT(view.fields, testing::IsSupersetOf({Field::Score, Field::Tips, Field::Shuffles}));
    EXPECT_EQ(board.TimeLeft(), 95u) << "no time for the last pair";
    EXPECT_TRUE(board.IsPaused());
    EXPECT_EQ(board.Stage(), 1u);
    // The unused hint is carried over and the new stage adds one: 1 + 1.
    EXPECT_EQ(board.TipsLeft(), 2u);
    EXPECT_EQ(view.events, std::vector{TILEMATCH_EVT_NEXT});

    // The last stage ends the grade.
    for (const std::string_view pair : {"22", "33"}) {
        board.StartStage(false);
        Lay({pair});
        board.SelectCell(1);
        board.SelectCell(2);
    }
    // With LEVEL_TOTAL at 2 the stages run from 0 to 2, so it takes three cleared boards to end
    // the grade, and the stage number stays at the last.
    EXPECT_EQ(board.Stage(), 2u);
    EXPECT_EQ(view.events.back(), TILEMATCH_EVT_PASS_ALL);
}

TEST_F(Board, SlidesTheTilesByTheStagesPattern)
{
    struct Case {
        DWORD stage;
        std::initializer_list<std::string_view> before;
        int first, second;
        std::initializer_list<std::string_view> after;
    };
    // Patterns 9 and 10 slide twice, and the second slide starts from where the gaps are after the
    // first. In pattern 9, removing the two 1s lets 2 and 3 move up from row 1, which gives "2563"
    // over "0770"; the new gaps' row then slides away from the middle to "7007".
    const Case cases[] = {
        {1, {"2345", "1678", "1999"}, 4, 8, {"0345", "0678", "2999"}},  // down, both gaps of one column
        {2, {"1234", "5678", "9191"}, 8, 10, {"1234", "5678", "1100"}}, // left, both gaps of one row
        {3, {"2342", "1001", "2982"}, 4, 7, {"0342", "2002", "2980"}},  // left half down, right half up
        {4, {"1231", "5678", "9399"}, 0, 3, {"2300", "5678", "9399"}},  // top rows left
        {4, {"0990", "1231", "5678"}, 4, 7, {"0990", "0023", "5678"}},  // bottom rows right
        {5, {"13", "24", "25", "17"}, 0, 6, {"23", "04", "05", "27"}},  // away from the middle row
        {6, {"1221", "3443"}, 0, 3, {"2002", "3443"}},                  // away from the middle column
        {7, {"13", "24", "25", "17"}, 0, 6, {"03", "24", "25", "07"}},  // towards the middle row
        {8, {"1221", "3443"}, 0, 3, {"0220", "3443"}},                  // towards the middle column
        // Up in the top half, then sideways at the gaps found again from the top.
        {9, {"1561", "2773", "2883", "4994"}, 0, 3, {"2563", "7007", "2883", "4994"}},
        // Down in the top half, then towards the middle column at the gaps found again from the middle.
        {10, {"5678", "1221", "3443", "9339"}, 5, 6, {"0580", "1671", "3443", "9339"}},
        {10, {"5267", "8298", "3443", "1551"}, 1, 5, {"0567", "0898", "3443", "1551"}},
    };
    // High enough that stage 10 is reached before the grade ends.
    ui.GAME.LEVEL_TOTAL = 20;
    for (const Case& c : cases) {
        ASSERT_TRUE(board.SetGrade(0, false));
        // The stage can be raised only by play, so one-pair boards are cleared until it is
        // reached. Stage 0 has no slide and needs no case here.
        for (DWORD stage = 0; stage < c.stage; ++stage) {
            board.StartStage(false);
            Lay({"11"});
            board.SelectCell(1);
            board.SelectCell(2);
        }
        Lay(c.before);
        ASSERT_EQ(board.Pattern(), c.stage);
        // If the pair were not linked, nothing would be removed, and the comparison below would
        // fail for a reason other than the slide.
        ASSERT_TRUE(board.IsLinked(c.first, c.second)) << "stage " << c.stage;
        board.SelectCell(static_cast<DWORD>(c.first) + 1);
        board.SelectCell(static_cast<DWORD>(c.second) + 1);
        // Copied before the next Lay overwrites the board, which is used there only to turn the
        // expected digits into cells.
        const std::vector<DWORD> slid = board.Cells();
        Lay(c.after);
        EXPECT_EQ(slid, board.Cells()) << "stage " << c.stage;
    }
}

TEST(GameClock, ASecondGoesByAtTheTickThatCompletesIt)
{
    qv::tilematch::GameClock clock;
    // The second round shows that the count begins again after a full second: ticks 10 and 20
    // return true, none between.
    for (int round = 0; round < 2; ++round) {
        for (int tick = 1; tick < 10; ++tick)
            EXPECT_FALSE(clock.Tick()) << "tick " << tick << " of second " << round;
        EXPECT_TRUE(clock.Tick()) << "the tenth tenth of second " << round;
    }
}

TEST_F(Board, TheClockShowsZeroForASecondAndThenEndsTheGame)
{
    ui.GAME.TOTAL_TIME[0] = 2;
    ASSERT_TRUE(board.SetGrade(0, false));
    board.StartStage(false);
    board.Tick();
    board.Tick();
    EXPECT_EQ(board.TimeLeft(), 0u);
    EXPECT_EQ(view.events, (std::vector{TILEMATCH_EVT_TIME, TILEMATCH_EVT_TIME}));
    // The first two ticks went from 2 to 1 and from 1 to 0. Only a tick that finds no time left
    // ends the game.
    board.Tick();
    EXPECT_EQ(view.events.back(), TILEMATCH_EVT_GAME_OVER);
}

TEST_F(Board, HintsAndShufflesAreCountedAndAShuffleTooManyEndsTheGame)
{
    ASSERT_TRUE(board.SetGrade(0, false));
    board.StartStage(false);
    Lay({"1221", "3443"});
    board.ShowTip();
    // Cells 0 and 3, linked over the top border, counted from 1. There was one hint to give, so
    // the second request shows none, and the two calls raise one event between them.
    EXPECT_EQ(board.Hint(), std::pair(1u, 4u));
    EXPECT_EQ(board.TipsLeft(), 0u);
    board.ShowTip();
    EXPECT_EQ(view.events, std::vector{TILEMATCH_EVT_TIP_EMPTY});
    board.SelectCell(4);
    EXPECT_EQ(board.Selected(), 4u) << "a hinted tile becomes the choice";
    EXPECT_EQ(board.Hint(), std::pair(0u, 0u));

    view.events.clear();
    // Using the last shuffle raises the empty event but the game goes on with a board that has a
    // pair; only the request after it ends the game.
    board.ShuffleByUser();
    EXPECT_EQ(view.events, std::vector{TILEMATCH_EVT_SHUF_EMPTY});
    EXPECT_TRUE(board.FindPair());
    board.ShuffleByUser();
    EXPECT_EQ(view.events.back(), TILEMATCH_EVT_GAME_OVER);
}

TEST_F(Board, AShuffleThatCanFindNoPairGivesUpAndEndsTheGame)
{
    ASSERT_TRUE(board.SetGrade(0, false));
    board.StartStage(false);
    // Once the pair has gone, no arrangement of the two single tiles is a pair.
    Lay({"1123"});
    view.events.clear();
    board.SelectCell(1);
    board.SelectCell(2);
    EXPECT_EQ(board.ShufflesLeft(), 0u);
    EXPECT_EQ(view.events.back(), TILEMATCH_EVT_GAME_OVER);
    // Where the shuffle leaves the tiles is not fixed, so the cells are compared sorted: two gaps
    // and the tiles 2 and 3.
    auto cells = board.Cells();
    std::ranges::sort(cells);
    EXPECT_EQ(cells, (std::vector<DWORD>{0, 0, 2, 3})) << "the tiles are kept";

    // Asked for by the player, the shuffle is used up.
    ASSERT_TRUE(board.SetGrade(0, false));
    // Four different pictures make no pair in any order, so here the first request already ends
    // the game, after the event for the last shuffle.
    Lay({"12", "34"});
    view.events.clear();
    board.ShuffleByUser();
    EXPECT_EQ(view.events, (std::vector{TILEMATCH_EVT_SHUF_EMPTY, TILEMATCH_EVT_GAME_OVER}));
}

TEST_F(Board, TheCursorWrapsAroundTheBoard)
{
    // Four columns by three rows, so cells 1 to 4 are the top row and 9 to 12 the bottom one.
    ui.GAME.ROW_NUMBER[0] = 4;
    ui.GAME.LINE_NUMBER[0] = 3;
    ASSERT_TRUE(board.SetGrade(0, true));
    board.StartStage(false);
    ASSERT_EQ(board.Cursor(), 1u);
    board.MoveCursor(Direction::Up);
    // Up from the top row lands in the same column at the bottom: 2 * 4 + 1 = 9. Left from there
    // stays in its row and wraps to 12, not to 8.
    EXPECT_EQ(board.Cursor(), 9u);
    board.MoveCursor(Direction::Left);
    EXPECT_EQ(board.Cursor(), 12u);
    board.MoveCursor(Direction::Right);
    board.MoveCursor(Direction::Down);
    EXPECT_EQ(board.Cursor(), 1u);
}

} // namespace
