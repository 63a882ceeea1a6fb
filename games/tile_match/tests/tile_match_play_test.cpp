// The tile-matching game on a whole device, on a board of one row of four like tiles, so that any two
// neighbours make a pair.
#include "host/simulator/fixture/device.h"

#include <gmock/gmock.h>

namespace {

constexpr std::string_view kGame = "\\HideNand\\Sys\\App\\Game\\QV_TileMatch.exe";
constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/GmTileMatchUI.ini";
constexpr std::string_view kScores = "HideNand/Sys/Set/GmTileMatchSet.ini";
constexpr POINT kMenuButton{644, 382};
// Four tiles of the layout's size, centred in its game area.
constexpr int kTile = 40;
constexpr POINT kFirstCell{16 + (568 - 4 * kTile) / 2 + kTile / 2, 48 + (368 - kTile) / 2 + kTile / 2};

POINT Cell(int index)
{
    return {kFirstCell.x + index * kTile, kFirstCell.y};
}

class TileMatch : public testing::Test {
protected:
    /// The first grade gets one row of four tiles of one picture and that many seconds per stage.
    void Start(int seconds, bool touch = true)
    {
        if (!touch) {
            constexpr std::string_view kConfig = "HideNand/Sys/Config.ini";
            std::string config = device.Read(kConfig);
            const auto at = config.find("SUPPORT_TOUCH=1");
            ASSERT_NE(at, std::string::npos);
            device.Put(kConfig, config.replace(at, 15, "SUPPORT_TOUCH=0"));
        }
        std::string layout = device.Read(kLayout);
        const auto set = [&](std::string_view key, std::string_view value) {
            const auto at = layout.find("\n" + std::string(key) + "=") + 1;
            ASSERT_NE(at, 0u) << key;
            const auto end = layout.find_first_of(",;\r\n", at);
            layout.replace(at, end - at, std::string(key) + "=" + std::string(value));
        };
        set("SELECT_TOTAL_NUMBER", "1");
        set("LEVEL_TOTAL", "2");
        set("ROW_NUMBER", "4");
        set("LINE_NUMBER", "1");
        set("TOTAL_TIME", std::to_string(seconds));
        device.Put(kLayout, layout);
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

    bool Shows(int cell, bool tile) { return (Look(cell) == dealt[static_cast<std::size_t>(cell)]) == tile; }

    void Keys(std::initializer_list<std::string_view> names)
    {
        for (const std::string_view name : names) {
            device.Key(name);
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    qv::Device device{{.boot = std::string(kGame), .start = false}};
    std::vector<COLORREF> dealt;
};

TEST_F(TileMatch, APairLeavesTheBoardAndAClearedBoardLeadsToTheNextStage)
{
    Start(240);
    device.Texts();
    Tap(0);
    Tap(1);
    EXPECT_TRUE(device.WaitText("10"));
    ASSERT_TRUE(device.WaitUntil([&] { return !Shows(0, true) && !Shows(1, true); }));
    EXPECT_TRUE(Shows(2, true));
    EXPECT_TRUE(Shows(3, true));

    Tap(2);
    Tap(3);
    ASSERT_TRUE(device.WaitText("Board cleared! On to the next stage."));
    device.Key("ok");
    EXPECT_TRUE(device.WaitUntil([&] { return Shows(0, true) && Shows(3, true); })) << "a new board is dealt";

    device.Texts();
    Keys({"exit"});
    ASSERT_TRUE(device.WaitText("Leave the game?"));
    device.Key("ok");
    EXPECT_TRUE(device.WaitLog("Leave CQV_TileMatchApp"));
    EXPECT_FALSE(device.Exists(kScores)) << "an unfinished game enters no score";
}

TEST_F(TileMatch, RunningOutOfTimeEndsTheGameAndItsScoreEntersTheBestScores)
{
    Start(3);
    Tap(0);
    Tap(1);
    ASSERT_TRUE(device.WaitText("Game over"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    // The end frees the cells: the board shows no tile.
    EXPECT_FALSE(Shows(2, true));
    EXPECT_FALSE(Shows(3, true));

    device.Texts();
    device.Tap(kMenuButton.x, kMenuButton.y);
    ASSERT_TRUE(device.WaitText("Best scores"));
    EXPECT_THAT(device.Texts(), testing::Not(testing::Contains("Pause")));
    Keys({"down", "down", "ok"});
    EXPECT_TRUE(device.WaitText("No. 1:  10"));
    EXPECT_TRUE(device.WaitText("No. 2:  0"));
}

TEST_F(TileMatch, WithoutTouchTheKeyCursorChoosesAPair)
{
    Start(240, false);
    // The cursor starts on the first cell; a step left wraps round to the last.
    device.Texts();
    Keys({"left", "ok", "left", "ok"});
    EXPECT_TRUE(device.WaitText("10"));
    ASSERT_TRUE(device.WaitUntil([&] { return !Shows(2, true) && !Shows(3, true); }));
    EXPECT_TRUE(Shows(0, true));
}

} // namespace
