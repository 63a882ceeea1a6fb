// The tile-matching game on a whole device, on a board of one row of four like tiles, so that any two
// neighbours make a pair.
#include "games/common/testing/game_device.h"
#include "platform/window/input.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

constexpr std::string_view kGame = "\\HideNand\\Sys\\App\\Game\\QV_TileMatch.exe";
constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/GmTileMatchUI.ini";
constexpr std::string_view kScores = "HideNand/Sys/Set/GmTileMatchSet.ini";
constexpr POINT kMenuButton{644, 382};
constexpr POINT kHintButton{644, 322};
constexpr POINT kShuffleButton{740, 322};
constexpr POINT kNewGameButton{300, 292};
// The middle of the time bar's track.
constexpr POINT kTimeBar{24 + 480 / 2, 16 + 24 / 2};
// Four tiles of the layout's size, centred in its game area.
constexpr int kTile = 44;
constexpr POINT kFirstCell{16 + (568 - 4 * kTile) / 2 + kTile / 2, 48 + (416 - kTile) / 2 + kTile / 2};

POINT Cell(int index)
{
    return {kFirstCell.x + index * kTile, kFirstCell.y};
}

class TileMatch : public testing::Test {
protected:
    /// The first grade gets one row of four tiles of one picture and that many seconds per stage.
    void Start(int seconds, bool touch = true, std::string_view columns = "4, 10, 12, 14",
               std::string_view rows = "1, 7, 8, 9")
    {
        if (!touch)
            qv::games::WithoutTouch(device);
        const std::string time = std::to_string(seconds) + ", 300, 360, 420";
        const qv::games::IniValue layout[] = {{"SELECT_TOTAL_NUMBER", "1"},
                                              {"LEVEL_TOTAL", "2"},
                                              {"ROW_NUMBER", columns},
                                              {"LINE_NUMBER", rows},
                                              {"TOTAL_TIME", time}};
        qv::games::SetIniValues(device, kLayout, layout);
        device.Start();
        ASSERT_TRUE(device.WaitText("Score"));
        ASSERT_TRUE(device.WaitIdle());
        for (int cell = 0; cell < 4; ++cell)
            dealt.push_back(Look(cell));
    }

    COLORREF Look(int cell)
    {
        const POINT at = Cell(cell);
        return device.Pixel(at.x, at.y);
    }

    void Tap(int cell)
    {
        const POINT at = Cell(cell);
        device.Tap(at.x, at.y);
        ASSERT_TRUE(device.WaitIdle());
    }

    /// The device's clock, in seconds of its day.
    int ClockSeconds()
    {
        const std::string clock = device.Get("clock"); // YYYY-MM-DD HH:MM:SS
        constexpr std::size_t kTime = 11;
        return std::stoi(clock.substr(kTime, 2)) * 3600 + std::stoi(clock.substr(kTime + 3, 2)) * 60
               + std::stoi(clock.substr(kTime + 6, 2));
    }

    bool Shows(int cell, bool tile) { return (Look(cell) == dealt[static_cast<std::size_t>(cell)]) == tile; }

    void Keys(std::initializer_list<std::string_view> names)
    {
        for (const std::string_view name : names) {
            device.Key(name);
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    /// Makes the first pair, then runs the clock out at speed until the game is over.
    void ScoreAPairAndRunOutTheClock()
    {
        Tap(0);
        Tap(1);
        ASSERT_TRUE(device.WaitText("10"));
        device.Set("speed", "200");
        ASSERT_TRUE(device.WaitText("Game over"));
        device.Set("speed", "1");
    }

    qv::Device device{{.boot = std::string(kGame), .start = false}};
    std::vector<COLORREF> dealt;
};

TEST_F(TileMatch, APairLeavesTheBoardAClearedBoardLeadsToTheNextStageAndTheGradeStartsAgain)
{
    Start(240);
    device.ForgetTexts();
    Tap(0);
    Tap(1);
    EXPECT_TRUE(device.WaitText("10"));
    ASSERT_TRUE(device.WaitUntil([&] { return !Shows(0, true) && !Shows(1, true); }));
    EXPECT_TRUE(Shows(2, true));
    EXPECT_TRUE(Shows(3, true));

    Tap(2);
    Tap(3);
    ASSERT_TRUE(device.WaitText("Board cleared! On to the next stage."));
    device.ForgetTexts();
    device.Key("ok");
    EXPECT_TRUE(device.WaitUntil([&] { return Shows(0, true) && Shows(3, true); })) << "a new board is dealt";
    EXPECT_TRUE(device.WaitText("Tiles fall down")) << "the second stage's way of sliding";

    // Choosing the grade again starts it from its first stage.
    Tap(0);
    Tap(1);
    ASSERT_TRUE(device.WaitUntil([&] { return !Shows(0, true); }));
    qv::games::OpenMenu(device, kMenuButton, "Best scores");
    Keys({"ok", "ok"});
    EXPECT_TRUE(device.WaitText("Tiles stay put"));
    EXPECT_TRUE(device.WaitUntil([&] { return Shows(0, true) && Shows(1, true); }));

    device.ForgetTexts();
    Keys({"exit"});
    ASSERT_TRUE(device.WaitText("Leave the game?"));
    device.Key("left"); // from No, which the question starts on, to Yes
    device.Key("ok");
    EXPECT_TRUE(device.WaitLog("Leave CQV_TileMatchApp"));
    EXPECT_FALSE(device.Exists(kScores)) << "an unfinished game enters no score";
}

/// A picture of one colour as large as the screen, as a 24-bit bitmap file.
std::string Bitmap(BYTE red, BYTE green, BYTE blue)
{
    constexpr std::uint32_t kWidth = 800, kHeight = 480, kHeaders = 54, kInfo = 40;
    constexpr std::uint32_t kPixels = kWidth * kHeight * 3;
    std::string file;
    const auto put = [&file](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    file += "BM";
    put(kHeaders + kPixels, 4);
    put(0, 4);
    put(kHeaders, 4);
    put(kInfo, 4);
    put(kWidth, 4);
    put(kHeight, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(kPixels, 4);
    // The resolution and the palette's counts, all zero.
    file.append(16, '\0');
    for (std::uint32_t pixel = 0; pixel < kWidth * kHeight; ++pixel)
        file += {static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red)};
    return file;
}

TEST_F(TileMatch, ABackgroundPictureBesideTheProgramServesWhenTheSkinHasNone)
{
    const qv::games::IniValue picture[] = {{"DLG_BKGND_STYLE", "0"}};
    qv::games::SetIniValues(device, kLayout, picture);
    device.Put("HideNand/Sys/App/Game/TileMatch_Bkgnd.bmp", Bitmap(200, 40, 120));
    Start(240);
    // A corner of the screen that no control covers.
    const COLORREF ground = device.Pixel(4, 470);
    EXPECT_NEAR(GetRValue(ground), 200, 8);
    EXPECT_NEAR(GetGValue(ground), 40, 8);
    EXPECT_NEAR(GetBValue(ground), 120, 8);
}

TEST_F(TileMatch, AGradeWhoseBoardCannotBePlayedIsRefusedAndTheGameGoesOn)
{
    // The second grade gets one row of three cells: no four tiles of a picture fit.
    Start(240, true, "4, 3, 12, 14", "1, 1, 8, 9");
    Tap(0);
    Tap(1);
    ASSERT_TRUE(device.WaitText("10"));
    qv::games::OpenMenu(device, kMenuButton, "Best scores");
    Keys({"ok", "down", "ok"});
    ASSERT_TRUE(device.WaitLog("grade 1 has 1 x 3 cells and 1 pictures, no pair to deal: refused!"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_FALSE(Shows(0, true)) << "the board is not dealt again";
    EXPECT_TRUE(Shows(2, true));

    Tap(2);
    Tap(3);
    EXPECT_TRUE(device.WaitText("Board cleared! On to the next stage.")) << "the stage goes on where it was";
}

TEST_F(TileMatch, TheTimeBarSaysHowMuchTimeIsLeft)
{
    Start(65);
    EXPECT_TRUE(device.WaitText("01:05"));
    EXPECT_TRUE(device.WaitText("01:04")) << "a second later";
}

TEST_F(TileMatch, RunningOutOfTimeEndsTheGameWithItsScoreAndTheBoardOffersANewOne)
{
    // The stage outlasts every wait before the pair is made, however busy the host; once the pair has
    // scored, the device's clock is sped up until the stage's time has run out. It ends before the
    // screen would dim.
    constexpr int kStageSeconds = 400;
    Start(kStageSeconds);
    const COLORREF fullClock = device.Pixel(kTimeBar.x, kTimeBar.y);
    device.ForgetTexts();
    ScoreAPairAndRunOutTheClock();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(device.WaitText("Score: 10")) << "the box sums the game up";
    // A tap on its OK closes it, and the board beneath is drawn again.
    constexpr POINT kBoxOk{400, 292};
    device.ForgetTexts();
    device.Tap(kBoxOk.x, kBoxOk.y);
    ASSERT_TRUE(device.WaitText("New game"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_NE(device.Pixel(kTimeBar.x, kTimeBar.y), fullClock) << "a fresh stage shows the time bar full";
    // The end frees the cells: the board shows no tile, but the end and a way on.
    EXPECT_FALSE(Shows(2, true));
    EXPECT_FALSE(Shows(3, true));
    EXPECT_THAT(device.Texts(), testing::Contains("Game over"));

    EXPECT_THAT(qv::games::OpenMenu(device, kMenuButton, "Best scores"), testing::Not(testing::Contains("Pause")));
    Keys({"down", "down", "ok"});
    ASSERT_TRUE(device.WaitText("Best scores"));
    EXPECT_TRUE(device.WaitText("No. 01"));
    EXPECT_TRUE(device.WaitText("10"));
    Keys({"ok"});

    // The board's button deals a new game; after that one ends too, OK on the board does the same.
    device.ForgetTexts();
    device.Tap(kNewGameButton.x, kNewGameButton.y);
    ASSERT_TRUE(device.WaitUntil([&] { return Shows(0, true) && Shows(3, true); }));
    EXPECT_TRUE(device.WaitText("Tiles stay put"));
    device.Set("speed", "200");
    ASSERT_TRUE(device.WaitText("Game over"));
    device.Set("speed", "1");
    Keys({"ok"});
    EXPECT_FALSE(Shows(0, true));
    Keys({"ok"});
    EXPECT_TRUE(device.WaitUntil([&] { return Shows(0, true) && Shows(3, true); }));
}

TEST_F(TileMatch, AScoreThatTheStorageDoesNotKeepIsToldInTheGamesEndAndTheNextIsKept)
{
    constexpr std::string_view kNotSaved = "The score could not be saved.";
    constexpr std::string_view kScores = "HideNand/Sys/Set/GmTileMatchSet.ini";
    constexpr int kStageSeconds = 400;
    Start(kStageSeconds);
    const std::string before = device.Exists(kScores) ? device.Read(kScores) : "";
    device.Set("storage-fault", "write 1 in QV_TileMatch.exe under \\HideNand\\Sys\\Set\\");
    device.ForgetTexts();
    ScoreAPairAndRunOutTheClock();
    ASSERT_FALSE(HasFatalFailure());
    // One box sums the game up and tells that its score was not kept.
    EXPECT_TRUE(device.WaitText(kNotSaved));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(std::ranges::count_if(device.Texts(),
                                    [&](const std::string& text) { return text.find(kNotSaved) != text.npos; }),
              1);
    EXPECT_EQ(device.Exists(kScores) ? device.Read(kScores) : "", before);
    device.Set("storage-fault", "none");
    Keys({"ok"});

    // With the storage well again the next game's score enters the list without a word.
    device.ForgetTexts();
    device.Tap(kNewGameButton.x, kNewGameButton.y);
    ASSERT_TRUE(device.WaitUntil([&] { return Shows(0, true) && Shows(3, true); }));
    ScoreAPairAndRunOutTheClock();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Texts(), testing::Not(testing::Contains(testing::HasSubstr(kNotSaved))));
    EXPECT_THAT(device.Read(kScores), testing::HasSubstr("SCORES=10"));
}

TEST_F(TileMatch, TheClockStandsWhileTheMenuIsInFront)
{
    // A stage of half a minute, and the menu open over it for far longer on the device's clock.
    constexpr int kStageSeconds = 30;
    Start(kStageSeconds);
    qv::games::OpenMenu(device, kMenuButton, "Best scores");
    const int opened = ClockSeconds();
    device.Set("speed", "50");
    ASSERT_TRUE(device.WaitUntil([&] { return ClockSeconds() - opened > 3 * kStageSeconds; }));
    device.Set("speed", "1");
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    Keys({"exit"});
    EXPECT_TRUE(Shows(0, true)) << "the game goes on where it was";
    EXPECT_THAT(device.Texts(), testing::Not(testing::Contains("Game over")));
    device.Set("speed", "50");
    EXPECT_TRUE(device.WaitText("Game over")) << "and runs out once the menu has gone";
    device.Set("speed", "1");
}

TEST_F(TileMatch, AfterPauseAndContinueByTapsTheMenuButtonOpensTheMenuAtItsFirstTap)
{
    Start(240);
    // The menu's fourth item, under the button's top: Pause, and Continue while paused.
    constexpr POINT kFourthItem{400, 324};
    const auto tapItem = [&] {
        device.Tap(kFourthItem.x, kFourthItem.y);
        ASSERT_TRUE(device.WaitIdle());
    };
    EXPECT_THAT(qv::games::OpenMenu(device, kMenuButton, "Pause"), testing::Contains("Pause"));
    tapItem();
    EXPECT_THAT(qv::games::OpenMenu(device, kMenuButton, "Continue"), testing::Contains("Continue"));
    tapItem();
    ASSERT_TRUE(device.WaitUntil([&] { return Shows(0, true); })) << "the board is back";
    EXPECT_THAT(qv::games::OpenMenu(device, kMenuButton, "Pause"), testing::Contains("Pause"));
}

TEST_F(TileMatch, TheTappedMenuButtonIsNoLongerFocusedWhenTheBoxItLedToCloses)
{
    Start(240);
    // Left of the caption, where the button shows only its normal or its focus look.
    const POINT look{kMenuButton.x - 36, kMenuButton.y};
    const COLORREF normal = device.Pixel(look.x, look.y);
    qv::games::OpenMenu(device, kMenuButton, "Best scores");
    Keys({"down", "down", "ok"});
    ASSERT_TRUE(device.WaitText("No. 01"));
    Keys({"ok"});
    ASSERT_TRUE(device.WaitUntil([&] {
        const auto texts = device.Texts();
        return std::ranges::none_of(texts, [](const std::string& text) { return text.starts_with("No. 01"); });
    }));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Pixel(look.x, look.y), normal);
}

TEST_F(TileMatch, AFocusedButtonKeepsItsFaceAndIsRingedInTheAccentAsTheSystemsPlatesAre)
{
    Start(240);
    // The menu key puts the focus on Hint; Shuffle beside it shows the normal look at the same places.
    constexpr LONG kButtonHalfWidth = 44, kInsideTheRing = 1, kOnTheFace = 12;
    const auto at = [&](POINT button, LONG fromEdge) {
        return device.Pixel(button.x - kButtonHalfWidth + fromEdge, button.y);
    };
    Keys({"menu"});
    EXPECT_EQ(at(kHintButton, kOnTheFace), at(kShuffleButton, kOnTheFace)) << "the focus is no fill";
    EXPECT_NE(at(kHintButton, kInsideTheRing), at(kShuffleButton, kInsideTheRing));
}

// On a touch screen the board has no key cursor: the keys stay with the buttons, also after OK pressed one.
TEST_F(TileMatch, OnATouchScreenAButtonThatOkPressesKeepsTheKeys)
{
    Start(240);
    constexpr LONG kButtonHalfWidth = 44, kInsideTheRing = 1;
    const auto ring = [&](POINT button) {
        return device.Pixel(button.x - kButtonHalfWidth + kInsideTheRing, button.y);
    };
    const COLORREF unfocused = ring(kShuffleButton);
    Keys({"menu", "down"});
    ASSERT_NE(ring(kShuffleButton), unfocused);
    // The board's one picture looks the same shuffled: the shuffles left, three at the start, tell that it was.
    device.ForgetTexts();
    Keys({"ok"});
    ASSERT_TRUE(device.WaitUntil([&] { return std::ranges::count(device.Texts(), std::string("2")) > 0; }))
        << "OK pressed Shuffle";
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_NE(ring(kShuffleButton), unfocused) << "Shuffle keeps the keys";
    Keys({"left"});
    EXPECT_NE(ring(kHintButton), unfocused) << "the arrow moves them on to Hint";
    EXPECT_EQ(ring(kShuffleButton), unfocused);
}

TEST_F(TileMatch, TwoHintedTilesSideBySideEachWearTheirOwnRing)
{
    Start(240);
    // The hint is the first two tiles of the row. Across their shared edge, at their middle height, the
    // tiles' edges part the two rings; inside each ring the accent shows, where a tile not hinted has none.
    constexpr LONG kInTheRing = 5, kAcrossTheEdge = 2;
    const auto fromLeft = [&](int cell, LONG x) { return device.Pixel(Cell(cell).x - kTile / 2 + x, Cell(cell).y); };
    device.Tap(kHintButton.x, kHintButton.y);
    ASSERT_TRUE(device.WaitUntil([&] { return fromLeft(0, kInTheRing) != fromLeft(3, kInTheRing); }));
    ASSERT_TRUE(device.WaitIdle());
    const COLORREF ring = fromLeft(0, kInTheRing);
    EXPECT_EQ(fromLeft(1, kInTheRing), ring);
    EXPECT_EQ(fromLeft(1, kTile - kInTheRing), ring);
    for (LONG x = kTile - kAcrossTheEdge; x < kTile + kAcrossTheEdge; ++x)
        EXPECT_NE(fromLeft(0, x), ring) << x - kTile << " px from the shared edge";
}

TEST_F(TileMatch, AGradeWithoutHintsStartsWithTheHintButtonDisabled)
{
    const qv::games::IniValue noHints[] = {{"MAX_TIP", "0, 4, 3, 3"}};
    qv::games::SetIniValues(device, kLayout, noHints);
    Start(240);
    // Left of the captions, where the buttons show only their look.
    const auto look = [&](POINT button) { return device.Pixel(button.x - 36, button.y); };
    EXPECT_NE(look(kHintButton), look(kShuffleButton));
    qv::games::OpenMenu(device, kMenuButton, "Best scores");
    Keys({"down", "ok"});
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_NE(look(kHintButton), look(kShuffleButton)) << "nor after a restart";
}

TEST_F(TileMatch, WithoutTouchTheKeyCursorChoosesAPair)
{
    Start(240, false);
    // The cursor starts on the first cell; a step left wraps round to the last.
    device.ForgetTexts();
    Keys({"left", "ok", "left", "ok"});
    EXPECT_TRUE(device.WaitText("10"));
    ASSERT_TRUE(device.WaitUntil([&] { return !Shows(2, true) && !Shows(3, true); }));
    EXPECT_TRUE(Shows(0, true));

    // A held OK chooses once, by its first key-down, as its key-up stays with the filter: a hold that
    // repeats its key-down once must not choose and unchoose the tile.
    constexpr int kHoldPastTheRepeat = qv::platform::kKeyHoldDelayMs + qv::platform::kKeyRepeatMs;
    Keys({"left", "left"});
    device.Key("ok", kHoldPastTheRepeat);
    Keys({"right"});
    device.Key("ok", kHoldPastTheRepeat);
    EXPECT_TRUE(device.WaitText("Board cleared! On to the next stage."));
}

} // namespace
