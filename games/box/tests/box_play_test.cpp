// The box game on a whole device: keys and taps in, the tiles on the screen and the texts out.
#include "games/common/testing/game_device.h"
#include "platform/window/input.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

constexpr std::string_view kGame = "\\HideNand\\Sys\\App\\Game\\QV_Box.exe";
constexpr std::string_view kStages = "HideNand/Sys/App/Game/Box_Map.dat";
constexpr POINT kMenuButton{692, 372};
// The layout's game area and tile size.
constexpr POINT kArea{8, 16};
constexpr SIZE kAreaSize{560, 448};
constexpr int kTile = 48;

/// The room within a stage's one ring of walls.
SIZE RoomOf(SIZE stage)
{
    return {stage.cx - 2, stage.cy - 2};
}

/// A stage's cells: as large as the area leaves its room, in steps of 8, from the tile up to twice it.
int CellOf(SIZE stage)
{
    const SIZE room = RoomOf(stage);
    const int most = std::min(kAreaSize.cx / room.cx, kAreaSize.cy / room.cy);
    return std::clamp(most / 8 * 8, kTile, 2 * kTile);
}

/// The room is centred in the area; its ring of walls lies round it.
POINT StageCorner(SIZE stage)
{
    const int cell = CellOf(stage);
    const SIZE room = RoomOf(stage);
    return {kArea.x + (kAreaSize.cx - room.cx * cell) / 2 - cell, kArea.y + (kAreaSize.cy - room.cy * cell) / 2 - cell};
}

/// Where a stage of that many columns and rows shows a cell: inside the tile's box and the player's
/// disc, above the picture in their middle.
POINT CellProbe(SIZE stage, int column, int row)
{
    const int cell = CellOf(stage);
    const POINT corner = StageCorner(stage);
    return {corner.x + column * cell + cell / 2, corner.y + row * cell + cell * 9 / kTile};
}

class BoxGame : public testing::Test {
protected:
    void Start()
    {
        device.Start();
        ASSERT_TRUE(device.WaitText("Stage:1"));
        ASSERT_TRUE(device.WaitIdle());
    }

    COLORREF At(SIZE stage, int column, int row)
    {
        const POINT at = CellProbe(stage, column, row);
        return device.Pixel(at.x, at.y);
    }

    /// The cells of one row, from the first column given.
    std::vector<COLORREF> Row(SIZE stage, int row, int from, int count)
    {
        std::vector<COLORREF> cells;
        for (int column = from; column < from + count; ++column)
            cells.push_back(At(stage, column, row));
        return cells;
    }

    void Keys(std::initializer_list<std::string_view> names)
    {
        for (const std::string_view name : names) {
            device.Key(name);
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    /// Opens the menu and gives what it offers.
    std::vector<std::string> Menu(std::string_view lastItem)
    {
        return qv::games::OpenMenu(device, hasTouch ? std::optional(kMenuButton) : std::nullopt, lastItem);
    }

    /// A held exit asks once, as a short press does.
    void Leave(int holdMs = 0)
    {
        device.ForgetTexts();
        device.Key("exit", holdMs);
        ASSERT_TRUE(device.WaitText("Leave the game?"));
        device.Key("left"); // from No, which the question starts on, to Yes
        device.Key("ok");
        EXPECT_TRUE(device.WaitLog("Leave CQV_BoxApp"));
    }

    qv::Device device{{.boot = std::string(kGame), .start = false}};
    bool hasTouch = true;
};

using testing::Contains;
using testing::Not;

TEST_F(BoxGame, APushMovesTheBoxUndoPutsItBackASolvedStageLeadsToTheNextAndAStageIsChosenByNumber)
{
    // Stage 1 is one push from solved; stage 2 has a box to push along row 2.
    device.Put(kStages, "M1\r\n------\r\n-^#.-\r\n------\r\n\r\n"
                        "M2\r\n--------\r\n-      -\r\n- ^#  .-\r\n-      -\r\n-      -\r\n--------\r\n\r\n"
                        "M4\r\n-----\r\n-^#.-\r\n-----\r\n\r\n");
    Start();
    device.ForgetTexts();
    Keys({"right"});
    ASSERT_TRUE(device.WaitText("Solved! On to the next stage."));
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Stage:2"));
    ASSERT_TRUE(device.WaitIdle());

    // Stage 2, row 2: floor, player, box, floor.
    constexpr SIZE kStage2{8, 6};
    const std::vector<COLORREF> before = Row(kStage2, 2, 1, 4);
    const COLORREF floor = before[0], player = before[1], box = before[2];
    ASSERT_NE(player, floor);
    ASSERT_NE(box, floor);
    ASSERT_EQ(before[3], floor);
    EXPECT_THAT(Menu("Choose a stage"), Not(Contains("Undo push")));
    Keys({"exit"});

    Keys({"right"});
    const std::vector<COLORREF> pushed{floor, floor, player, box};
    ASSERT_TRUE(device.WaitUntil([&] { return Row(kStage2, 2, 1, 4) == pushed; }));

    // The menu of a touch device leaves restart and exit to the buttons; undo is the fourth entry. The menu
    // key opens it as the button does, though the buttons take no focus.
    const auto offered = qv::games::OpenMenu(device, std::nullopt, "Undo push");
    EXPECT_THAT(offered, Not(Contains("Restart")));
    Keys({"down", "down", "down", "ok"});
    EXPECT_TRUE(device.WaitUntil([&] { return Row(kStage2, 2, 1, 4) == before; }));
    EXPECT_THAT(Menu("Choose a stage"), Not(Contains("Undo push")));

    // A stage chosen by its number.
    Keys({"down", "down", "ok"});
    ASSERT_TRUE(device.WaitText("Choose a stage"));
    constexpr POINT kFour{252, 264}, kOk{497, 376};
    for (const POINT key : {kFour, kOk}) {
        device.Tap(key.x, key.y);
        ASSERT_TRUE(device.WaitIdle());
    }
    EXPECT_TRUE(device.WaitText("Stage:4"));
    Leave(qv::platform::kKeyHoldDelayMs + qv::platform::kKeyRepeatMs);
}

TEST_F(BoxGame, WithoutTouchTheMenuRestartsAndLeavesAndTheLastStageStaysSolved)
{
    hasTouch = false;
    qv::games::WithoutTouch(device);
    // One stage, one push from solved: ". #^-" pushed left.
    device.Put(kStages, "M1\r\n------\r\n-.#^ -\r\n------\r\n\r\n");
    Start();
    EXPECT_THAT(device.Texts(), Not(Contains("Menu")));

    constexpr SIZE kStage{6, 3};
    const std::vector<COLORREF> start = Row(kStage, 1, 1, 4);
    device.ForgetTexts();
    Keys({"left"});
    ASSERT_TRUE(device.WaitText("Solved! That was the last stage."));
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    const std::vector<COLORREF> solved = Row(kStage, 1, 1, 4);
    EXPECT_NE(solved, start);
    // A solved stage takes no more steps.
    Keys({"right"});
    EXPECT_EQ(Row(kStage, 1, 1, 4), solved);

    // Restart is the first entry, exit the last; restart brings the stage back as it began.
    const auto offered = Menu("Exit");
    ASSERT_FALSE(offered.empty());
    EXPECT_THAT(offered, Contains("Restart"));
    Keys({"ok"});
    EXPECT_TRUE(device.WaitUntil([&] { return Row(kStage, 1, 1, 4) == start; }));

    Menu("Exit");
    Keys({"down", "down", "down", "down", "ok"});
    ASSERT_TRUE(device.WaitText("Leave the game?"));
    device.Key("left"); // from No, which the question starts on, to Yes
    device.Key("ok");
    EXPECT_TRUE(device.WaitLog("Leave CQV_BoxApp"));
}

TEST_F(BoxGame, AStagesWallsJoinTheMasonryRoundThemWithoutASeamInCellsAsLargeAsTheFieldLeavesRoomFor)
{
    // Stages of odd and of even width, both of odd height, lie off the screen's grid of tiles by half a
    // tile one way or both. Walls are the screen's own; a cell outside the stage, as in their corners,
    // is drawn with its tile. The first stage is one push from solved.
    device.Put(kStages, "M1\r\n+----\r\n-^#.-\r\n-----\r\n\r\n"
                        "M2\r\n+-----\r\n-^#. -\r\n------\r\n\r\n");
    Start();
    // Two lines through the corner, which lie in two courses of bricks, against the same lines a cell
    // further out, and a cell down in the stage's own wall, where the screen's wall shows.
    const auto lines = [&](POINT from, int cell) {
        std::vector<COLORREF> pixels;
        for (const int y : {from.y + cell / 8, from.y + cell / 2 + cell / 8}) {
            for (int x = from.x; x < from.x + cell; ++x)
                pixels.push_back(device.Pixel(x, y));
        }
        return pixels;
    };
    for (const SIZE stage : {SIZE{5, 3}, SIZE{6, 3}}) {
        SCOPED_TRACE(stage.cx);
        const int cell = CellOf(stage);
        const POINT corner = StageCorner(stage);
        const std::vector<COLORREF> outside = lines(corner, cell);
        EXPECT_EQ(lines({corner.x, corner.y - cell}, cell), outside) << "above the stage";
        EXPECT_EQ(lines({corner.x, corner.y + cell}, cell), outside) << "below, the stage's own wall";
        if (stage.cx == 5) {
            device.ForgetTexts();
            Keys({"right"});
            ASSERT_TRUE(device.WaitText("Solved! On to the next stage."));
            device.Key("ok");
            ASSERT_TRUE(device.WaitText("Stage:2"));
            ASSERT_TRUE(device.WaitIdle());
        }
    }
    // A room this small, four cells in a row, is drawn in the largest cells, twice the tile: the
    // player's disc reaches past where a tile's width would end.
    constexpr SIZE kSecond{6, 3};
    ASSERT_EQ(CellOf(kSecond), 96);
    const int cell = CellOf(kSecond);
    const POINT middle{StageCorner(kSecond).x + cell + cell / 2, StageCorner(kSecond).y + cell + cell / 2};
    const POINT floor = CellProbe(kSecond, 4, 1);
    // Either side of the figure in the disc's middle, 28 px out: past a tile's half width.
    constexpr int kOut = 28;
    EXPECT_NE(device.Pixel(middle.x - kOut, middle.y), device.Pixel(floor.x, floor.y));
    EXPECT_EQ(device.Pixel(middle.x + kOut, middle.y), device.Pixel(middle.x - kOut, middle.y));
}

} // namespace
