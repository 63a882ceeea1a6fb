// Colour rows on a whole device, on boards with a single free cell and balls of a single colour, so that
// the free cell alone decides what a move does.
#include "games/common/testing/game_device.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::string_view kGame = "\\HideNand\\Sys\\App\\Game\\QV_ColorRows.exe";
constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/GmColorRowsUI.ini";
constexpr POINT kStartButton{700, 308};
constexpr POINT kRecordButton{700, 368};
// The layout's board corner and cell size, and the middle of the first bronze medal.
constexpr POINT kBoard{202, 42};
constexpr int kUnit = 44;
constexpr POINT kFirstBronze{616 + 8 + 12, 178 + 4 + 12};

class ColorRows : public testing::Test {
protected:
    /// A board of that many columns and rows, full but for one cell at the start, one ball per turn.
    void Start(int columns, int rows)
    {
        m_columns = columns;
        m_cells = columns * rows;
        const std::string area = "202, 42, " + std::to_string(columns * kUnit) + ", " + std::to_string(rows * kUnit);
        const std::string balls = std::to_string(m_cells - 1);
        const std::string lines = std::to_string(rows);
        const std::string width = std::to_string(columns);
        const qv::games::IniValue layout[] = {{"GAME_RECT", area},    {"COLORS_NUMBER", "2"}, {"START_BALLS", balls},
                                              {"PREVIEW_BALLS", "1"}, {"GAME_LINES", lines},  {"GAME_ROWS", width}};
        qv::games::SetIniValues(device, kLayout, layout);
        device.Start();
        ASSERT_TRUE(device.WaitProgram("QV_ColorRows.exe"));
        ASSERT_TRUE(device.WaitText("New game"));
        ASSERT_TRUE(device.WaitIdle());
    }

    POINT Middle(int cell) const
    {
        return {kBoard.x + (cell % m_columns) * kUnit + kUnit / 2, kBoard.y + (cell / m_columns) * kUnit + kUnit / 2};
    }
    COLORREF Look(int cell)
    {
        const POINT at = Middle(cell);
        return device.Pixel(at.x, at.y);
    }
    std::vector<COLORREF> Row()
    {
        std::vector<COLORREF> row;
        row.reserve(static_cast<std::size_t>(m_cells));
        for (int cell = 0; cell < m_cells; ++cell)
            row.push_back(Look(cell));
        return row;
    }

    void Tap(int cell)
    {
        const POINT at = Middle(cell);
        device.Tap(at.x, at.y);
        ASSERT_TRUE(device.WaitIdle());
    }

    /// The one cell that differs from all the others.
    static int FreeCell(const std::vector<COLORREF>& row)
    {
        for (std::size_t cell = 0; cell < row.size(); ++cell) {
            if (std::ranges::count(row, row[cell]) == 1)
                return static_cast<int>(cell);
        }
        return -1;
    }

    /// Moves the ball beside the free cell into it; gives the cell that the ball left.
    int MoveIntoTheGap()
    {
        const int free = FreeCell(Row());
        EXPECT_GE(free, 0);
        if (free < 0)
            return free;
        const int ball = free % m_columns == 0 ? free + 1 : free - 1;
        Tap(ball);
        Tap(free);
        return ball;
    }

    bool ScoreListShown()
    {
        const auto windows = device.Windows();
        return std::ranges::count_if(
                   windows, [](const auto& window) { return window.program == "QV_ColorRows.exe" && window.shown; })
               == 2;
    }

    /// Until the score list is up and takes input: an opening dialog refuses keys and touches until it
    /// has drawn itself, which comes a while after it is shown.
    testing::AssertionResult WaitScoreList()
    {
        if (testing::AssertionResult shown = device.WaitUntil([&] { return ScoreListShown(); }); !shown)
            return shown;
        return device.WaitIdle();
    }

    qv::Device device{{.boot = std::string(kGame), .start = false}};
    int m_columns = 0;

private:
    int m_cells = 0;
};

TEST_F(ColorRows, ANewBallThatCompletesFiveInARowTakesTheRowAwayAndEarnsAMedal)
{
    // Two rows of five. A row counts at most as many cells on each side as the board has rows, so only
    // a ball in the middle column makes five.
    constexpr int kColumns = 5, kMiddle = 2;
    Start(kColumns, 2);
    // A deal whose free cell is beside the middle column (a free cell in it would make five at once).
    int free = -1;
    for (int deal = 0; deal < 30; ++deal) {
        free = FreeCell(Row());
        ASSERT_GE(free, 0) << "one free cell";
        if (free % kColumns == kMiddle - 1 || free % kColumns == kMiddle + 1)
            break;
        device.Tap(kStartButton.x, kStartButton.y);
        ASSERT_TRUE(device.WaitIdle());
    }
    const COLORREF empty = Look(free);
    const COLORREF noMedal = device.Pixel(kFirstBronze.x, kFirstBronze.y);
    const int middle = free / kColumns * kColumns + kMiddle;
    const COLORREF ball = Look(middle);

    // The ball from the middle leaves its cell free, and the new ball there completes its row.
    Tap(middle);
    Tap(free);
    const auto emptied = [&] {
        const std::vector<COLORREF> now = Row();
        for (int cell = 0; cell < 2 * kColumns; ++cell) {
            if (now[static_cast<std::size_t>(cell)] != (cell / kColumns == middle / kColumns ? empty : ball))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(device.WaitUntil(emptied));
    EXPECT_NE(device.Pixel(kFirstBronze.x, kFirstBronze.y), noMedal);
    EXPECT_FALSE(ScoreListShown());

    device.ForgetTexts();
    device.Key("exit");
    ASSERT_TRUE(device.WaitText("Leave the game?"));
    device.Key("left"); // from No, which the question starts on, to Yes
    device.Key("ok");
    EXPECT_TRUE(device.WaitLog("Leave CQV_ColorRowsApp"));
}

TEST_F(ColorRows, AFullBoardEndsTheGameWithTheScoreListAndANewGameDealsAgain)
{
    // Four cells never hold a line.
    Start(4, 1);
    const std::vector<COLORREF> dealt = Row();
    device.ForgetTexts();
    const int left = MoveIntoTheGap();
    ASSERT_GE(left, 0);
    ASSERT_TRUE(device.WaitText("Game over"));
    ASSERT_TRUE(device.WaitText("Score: 0"));
    device.Key("ok");
    ASSERT_TRUE(WaitScoreList());

    // Any key closes the list.
    device.Key("ok");
    ASSERT_TRUE(device.WaitUntil([&] { return !ScoreListShown(); }));
    EXPECT_EQ(Row(), std::vector<COLORREF>(4, dealt[static_cast<std::size_t>(left)])) << "the board stays full";
    device.Tap(kStartButton.x, kStartButton.y);
    EXPECT_TRUE(device.WaitUntil([&] { return FreeCell(Row()) >= 0; }));
}

// One line of seven cells, six balls of two colours and five more each turn. With the seed fixed the first
// move makes a row of five, which scores 10, the second fills all but one cell and the third ends the game.
constexpr std::string_view kScoringSeed = "1";
const qv::games::IniValue kScoringGame[] = {{"GAME_RECT", "202, 42, 308, 44"},
                                            {"COLORS_NUMBER", "3"},
                                            {"START_BALLS", "6"},
                                            {"PREVIEW_BALLS", "5"},
                                            {"GAME_LINES", "1"},
                                            {"GAME_ROWS", "7"}};
constexpr std::pair<int, int> kScoringMoves[] = {{0, 1}, {6, 0}, {4, 5}};

TEST_F(ColorRows, AScoreThatTheStorageDoesNotKeepIsToldAsTheGameEndsAndTheNextIsKept)
{
    constexpr std::string_view kNotSaved = "The score could not be saved.";
    constexpr std::string_view kScores = "HideNand/Sys/Set/GmColorRowsSet.ini";
    const std::string before = "[SCORE]\r\nSCORE=8,4,0,0,0,0,0,0,0,0\r\n";
    device.Put(std::string(kScores), before);
    qv::games::SetIniValues(device, kLayout, kScoringGame);
    m_columns = 7;
    ASSERT_EQ(setenv("QV_RANDOM_SEED", kScoringSeed.data(), 1), 0);
    // Plays the game to its end, and gives what the box that ends it says.
    const auto play = [&](bool failing) {
        std::vector<std::string> told;
        device.Start();
        EXPECT_TRUE(device.WaitText("New game"));
        EXPECT_TRUE(device.WaitIdle());
        if (failing)
            device.Set("storage-fault", "write 1 in QV_ColorRows.exe under \\HideNand\\Sys\\Set\\");
        device.ForgetTexts();
        for (const auto& [ball, cell] : kScoringMoves) {
            Tap(ball);
            Tap(cell);
        }
        EXPECT_TRUE(device.WaitText("Game over"));
        EXPECT_TRUE(device.WaitIdle());
        told = device.Texts();
        EXPECT_THAT(told, testing::Contains(testing::HasSubstr("Score: 10")));
        return told;
    };
    const auto once = play(true);
    unsetenv("QV_RANDOM_SEED");
    ASSERT_FALSE(HasFailure());
    EXPECT_THAT(once, testing::Contains(testing::HasSubstr(kNotSaved)));
    EXPECT_EQ(device.Read(kScores), before);
    device.Set("storage-fault", "none");
    // The list follows, as the file holds it.
    device.Key("ok");
    ASSERT_TRUE(WaitScoreList());
    device.Key("ok");
    ASSERT_TRUE(device.WaitUntil([&] { return !ScoreListShown(); }));
    device.Stop();

    // With the storage well again the same game's score enters the list without a word.
    ASSERT_EQ(setenv("QV_RANDOM_SEED", kScoringSeed.data(), 1), 0);
    const auto again = play(false);
    unsetenv("QV_RANDOM_SEED");
    ASSERT_FALSE(HasFailure());
    EXPECT_THAT(again, testing::Not(testing::Contains(testing::HasSubstr(kNotSaved))));
    EXPECT_THAT(device.Read(kScores), testing::HasSubstr("SCORE=10,8,4,0"));
}

TEST_F(ColorRows, ATappedButtonIsNoLongerFocusedWhenTheListItOpenedCloses)
{
    Start(4, 1);
    // Left of the caption, where the button shows only its normal or its focus look.
    const POINT look{kRecordButton.x - 70, kRecordButton.y};
    const COLORREF normal = device.Pixel(look.x, look.y);
    device.Tap(kRecordButton.x, kRecordButton.y);
    ASSERT_TRUE(WaitScoreList());
    device.Key("ok");
    ASSERT_TRUE(device.WaitUntil([&] { return !ScoreListShown(); }));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Pixel(look.x, look.y), normal);
}

TEST_F(ColorRows, WithTouchTheKeysShowTheirCursorWhichMakesWayForAFocusedButtonOrABox)
{
    Start(4, 1);
    EXPECT_THAT(device.Texts(), testing::Contains("Medals")) << "the case of rings says what it holds";
    // The edge of the first cell, where only the cursor's frame draws.
    const POINT edge{kBoard.x + 2, kBoard.y + kUnit / 2};
    const COLORREF bare = device.Pixel(edge.x, edge.y);
    device.Key("down");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_NE(device.Pixel(edge.x, edge.y), bare) << "the first key shows where the keys act";

    // A box in front takes the keys, and the mark with them; it comes back when the box closes.
    device.ForgetTexts();
    device.Tap(kRecordButton.x, kRecordButton.y);
    ASSERT_TRUE(device.WaitText("No. 01"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Pixel(edge.x, edge.y), bare) << "the list alone shows a mark";
    EXPECT_THAT(device.Texts(), testing::AllOf(testing::Contains("0"), testing::Not(testing::Contains("00000"))))
        << "its scores are written as every game's";
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_NE(device.Pixel(edge.x, edge.y), bare);
    device.Key("menu");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Pixel(edge.x, edge.y), bare) << "the focused button alone shows a mark";
    device.Key("menu");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_NE(device.Pixel(edge.x, edge.y), bare);
}

TEST(ColorRowsLayout, ALayoutWithoutCellsOrSizesIsRefusedAndTheGameCloses)
{
    const qv::games::IniValue layouts[] = {{"GAME_ROWS", "0"}, {"UNIT_SIZE", "44, 0"}, {"BALL_SIZE", "0, 36"}};
    for (const auto& [key, value] : layouts) {
        SCOPED_TRACE(key);
        qv::Device device{{.boot = std::string(kGame), .start = false}};
        qv::games::WithoutTouch(device);
        qv::SetIniValue(device, kLayout, key, value);
        device.Start();
        EXPECT_TRUE(device.WaitLog("CQV_ColorRowsDlg::OnInitDialog: m_Game.Init() return FALSE!"));
        EXPECT_TRUE(device.WaitLog("Leave CQV_ColorRowsApp"));
    }
}

TEST_F(ColorRows, WithoutTouchTheKeyCursorChoosesTheBallAndWhereItGoes)
{
    qv::games::WithoutTouch(device);
    Start(4, 1);
    const int free = FreeCell(Row());
    ASSERT_GE(free, 0);
    const int ball = free == 0 ? 1 : free - 1;

    // The cursor starts on the first cell; a step left from it wraps round to the last.
    device.Key("left");
    for (int step = 0; step < ball + 1; ++step)
        device.Key("right");
    device.Key("ok");
    device.Key(free > ball ? "right" : "left");
    device.Key("ok");
    EXPECT_TRUE(device.WaitUntil([&] { return ScoreListShown(); }));
}

} // namespace

TEST_F(ColorRows, APickedBallReadsAsChosenWithoutASecondAccentBesideTheCursor)
{
    Start(4, 1);
    // The cursor's frame at the first cell's edge is the accent.
    const POINT edge{kBoard.x + 2, kBoard.y + kUnit / 2};
    device.Key("down");
    ASSERT_TRUE(device.WaitIdle());
    const COLORREF accent = device.Pixel(edge.x, edge.y);

    const int free = FreeCell(Row());
    ASSERT_GE(free, 0);
    const int picked = free == 3 ? 2 : 3;
    const COLORREF unpicked = Look(picked);
    Tap(picked);
    // Along the ball's middle line, inside the cell's frame, through both of the ring's turns.
    const POINT middle = Middle(picked);
    const auto line = [&] {
        std::vector<COLORREF> pixels;
        for (int x = middle.x - kUnit / 2 + 5; x <= middle.x + kUnit / 2 - 5; ++x)
            pixels.push_back(device.Pixel(x, middle.y));
        return pixels;
    };
    std::vector<COLORREF> seen = line();
    const std::vector<COLORREF> first = seen;
    ASSERT_TRUE(device.WaitUntil([&] { return line() != first; })) << "the ring blinks";
    const std::vector<COLORREF> second = line();
    seen.insert(seen.end(), second.begin(), second.end());
    EXPECT_THAT(seen, testing::Not(testing::Contains(accent)));
    EXPECT_THAT(seen, testing::Contains(unpicked)) << "the ball itself";
    EXPECT_GT(std::ranges::count_if(seen, [&](COLORREF c) { return c != unpicked; }), 0) << "a ring that tells it";
}
