// The falling-blocks game on a whole device: keys and taps in, the well on the screen and the texts out.
#include "host/simulator/fixture/device.h"

#include <gmock/gmock.h>

namespace {

constexpr std::string_view kGame = "\\HideNand\\Sys\\App\\Game\\QV_BlockDrop.exe";
constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/GmBlockDropUI.ini";
constexpr POINT kStartButton{660, 310}, kMenuButton{660, 372};
// The layout's well corner and cell size.
constexpr POINT kWell{290, 20};
constexpr int kUnit = 22;
constexpr int kRows = 20;

using testing::Contains;
using testing::Not;

class BlockDrop : public testing::Test {
protected:
    /// `layout` lines replace the layout's lines of the same keys.
    void Start(std::initializer_list<std::pair<std::string_view, std::string_view>> layout = {})
    {
        std::string text = device.Read(kLayout);
        for (const auto& [key, value] : layout) {
            const auto at = text.find("\n" + std::string(key) + "=") + 1;
            ASSERT_NE(at, 0u) << key;
            text.replace(at, text.find_first_of(";\r\n", at) - at, std::string(key) + "=" + std::string(value));
        }
        device.Put(kLayout, text);
        device.Start();
        ASSERT_TRUE(device.WaitText("Score:0"));
        ASSERT_TRUE(device.WaitIdle());
    }

    COLORREF Cell(int column, int row)
    {
        return device.Pixel(kWell.x + column * kUnit + kUnit / 2, kWell.y + row * kUnit + kUnit / 2);
    }

    /// The column's cells from the top.
    std::vector<COLORREF> Column(int column)
    {
        std::vector<COLORREF> cells;
        for (int row = 0; row < kRows; ++row)
            cells.push_back(Cell(column, row));
        return cells;
    }

    /// Whether a block stands anywhere in the column that stood empty as `empty`. A shape that has landed stays,
    /// so a slow look down the column cannot miss it.
    bool Filled(int column, const std::vector<COLORREF>& empty)
    {
        for (int row = kRows - 1; row >= 0; --row) {
            if (Cell(column, row) != empty[static_cast<std::size_t>(row)])
                return true;
        }
        return false;
    }

    std::vector<std::string> Menu(std::string_view lastItem)
    {
        device.Texts();
        device.Tap(kMenuButton.x, kMenuButton.y);
        EXPECT_TRUE(device.WaitText(lastItem));
        EXPECT_TRUE(device.WaitIdle());
        return device.Texts();
    }

    void Keys(std::initializer_list<std::string_view> names)
    {
        for (const std::string_view name : names) {
            device.Key(name);
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    qv::Device device{{.boot = std::string(kGame), .start = false}};
};

TEST_F(BlockDrop, AHeldKeyCarriesTheShapeToTheWallAndTheMenuPauses)
{
    Start();
    const std::vector<COLORREF> empty = Column(0);
    device.Key("left", 1000);
    EXPECT_TRUE(device.WaitUntil([&] { return Filled(0, empty); })) << "three steps from the middle";

    // Record, level, pause: the pause shows its message, and the menu then offers to continue.
    device.Texts();
    Menu("Pause");
    Keys({"down", "down", "ok"});
    ASSERT_TRUE(device.WaitText("Paused"));
    const auto offered = Menu("Continue");
    EXPECT_THAT(offered, Not(Contains("Pause")));
    EXPECT_THAT(offered, Not(Contains("New game"))) << "the button starts a game";
    Keys({"exit"});

    device.Texts();
    Keys({"exit"});
    ASSERT_TRUE(device.WaitText("Leave the game?"));
    device.Key("ok");
    EXPECT_TRUE(device.WaitLog("Leave CQV_BlockDropApp"));
}

TEST_F(BlockDrop, AFullWellEndsTheGameWithTheRecordAndTheButtonStartsAgain)
{
    // A well of four rows, whose shapes fall a row every tenth of a second.
    Start({{"GAME_RECT", "290, 20, 220, 88"}, {"DONW_TIME", "100"}});
    ASSERT_TRUE(device.WaitText("Game over"));
    ASSERT_TRUE(device.WaitText("Record: 0"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());

    // After the end the menu offers the record alone.
    const auto offered = Menu("Record");
    EXPECT_THAT(offered, Not(Contains("Level")));
    EXPECT_THAT(offered, Not(Contains("Pause")));
    Keys({"exit"});

    device.Texts();
    device.Tap(kStartButton.x, kStartButton.y);
    EXPECT_TRUE(device.WaitText("Score:0"));
    EXPECT_TRUE(device.WaitText("Game over")) << "the new game runs";
}

} // namespace
