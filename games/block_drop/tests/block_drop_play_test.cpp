// The falling-blocks game on a whole device: keys and taps in, the well on the screen and the texts out.
#include "games/common/testing/game_device.h"
#include "platform/graphics/pixels.h"
#include "platform/window/input.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdlib>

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
    void Start(std::span<const qv::games::IniValue> layout = {})
    {
        if (!hasTouch)
            qv::games::WithoutTouch(device);
        qv::games::SetIniValues(device, kLayout, layout);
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
        cells.reserve(kRows);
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
        return qv::games::OpenMenu(device, hasTouch ? std::optional(kMenuButton) : std::nullopt, lastItem);
    }

    void Keys(std::initializer_list<std::string_view> names)
    {
        for (const std::string_view name : names) {
            device.Key(name);
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    qv::Device device{{.boot = std::string(kGame), .start = false}};
    bool hasTouch = true;
};

// A well of four rows, whose shapes fall a row every tenth of a second.
constexpr std::array<qv::games::IniValue, 2> kShortWell{{{"GAME_RECT", "290, 20, 220, 88"}, {"DONW_TIME", "100"}}};

TEST_F(BlockDrop, AHeldKeyCarriesTheShapeToTheWallAndTheMenuSetsTheLevelAndPauses)
{
    Start();
    const std::vector<COLORREF> empty = Column(0);
    device.Key("left", 1000);
    EXPECT_TRUE(device.WaitUntil([&] { return Filled(0, empty); })) << "three steps from the middle";

    // Record, level, pause, by the menu key as by the button, though the buttons take no focus. A level
    // past the last is the last.
    qv::games::OpenMenu(device, std::nullopt, "Pause");
    Keys({"down", "ok"});
    ASSERT_TRUE(device.WaitText("Choose a level"));
    constexpr POINT kOne{252, 208}, kTwo{350, 208}, kOk{497, 376};
    for (const POINT key : {kOne, kTwo, kOk}) {
        device.Tap(key.x, key.y);
        ASSERT_TRUE(device.WaitIdle());
    }
    EXPECT_TRUE(device.WaitText("Level:9"));

    // The pause shows its message, and the menu then offers to continue.
    Menu("Pause");
    Keys({"down", "down", "ok"});
    ASSERT_TRUE(device.WaitText("Paused"));
    const auto offered = Menu("Continue");
    EXPECT_THAT(offered, Not(Contains("Pause")));
    EXPECT_THAT(offered, Not(Contains("New game"))) << "the button starts a game";
    Keys({"exit"});

    device.ForgetTexts();
    Keys({"exit"});
    ASSERT_TRUE(device.WaitText("Leave the game?"));
    device.Key("left"); // from No, which the question starts on, to Yes
    device.Key("ok");
    EXPECT_TRUE(device.WaitLog("Leave CQV_BlockDropApp"));
}

TEST_F(BlockDrop, TheRecordBoxHoldsTheGameAndTheOkThatClosesItStaysWithIt)
{
    Start();
    Menu("Pause");
    Keys({"ok"});
    ASSERT_TRUE(device.WaitText("Record: 0"));
    ASSERT_TRUE(device.WaitIdle());
    // The top of the well, above the box: the shape stands there while the box is up, however long.
    const auto top = [&] {
        std::vector<COLORREF> cells;
        for (int row = 0; row < 4; ++row) {
            for (int column = 2; column < 8; ++column)
                cells.push_back(Cell(column, row));
        }
        return cells;
    };
    const std::vector<COLORREF> before = top();
    const std::string opened = device.Get("clock");
    device.Set("speed", "20");
    ASSERT_TRUE(device.WaitUntil([&] { return device.Get("clock").substr(0, 16) != opened.substr(0, 16); }));
    device.Set("speed", "1");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(top(), before) << "nothing fell behind the box";

    // A held OK closes the box by its first key-down; neither its repeats nor its key-up pause the game.
    device.ForgetTexts();
    device.Key("ok", qv::platform::kKeyHoldDelayMs + 2 * qv::platform::kKeyRepeatMs);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Texts(), Not(Contains("Paused")));
    EXPECT_TRUE(device.WaitUntil([&] { return top() != before; })) << "the game goes on";
}

// The well is opaque: its empty cells show the screen's own ground, not that ground dimmed by the picture
// under it.
TEST_F(BlockDrop, TheEmptyWellIsTheScreensGround)
{
    Start();
    constexpr POINT kBesideThePad{150, 100};
    EXPECT_EQ(Cell(9, kRows - 1), device.Pixel(kBesideThePad.x, kBesideThePad.y));
}

TEST_F(BlockDrop, TheNextShapeStandsInTheMiddleOfItsBox)
{
    // The layout's box of the next shape, and a point of its ground that no shape covers.
    constexpr RECT kBox{548, 60, 636, 148};
    Start();
    const qv::Surface screen = device.Screen();
    ASSERT_TRUE(screen.IsValid());
    const qv::PixelView pixels = screen.Pixels();
    const COLORREF ground = qv::ColorAt(pixels, kBox.left + 1, kBox.top + 1);
    LONG left = kBox.right, right = kBox.left, top = kBox.bottom, bottom = kBox.top;
    for (LONG y = kBox.top; y < kBox.bottom; ++y) {
        for (LONG x = kBox.left; x < kBox.right; ++x) {
            if (qv::ColorAt(pixels, x, y) == ground)
                continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    ASSERT_LT(left, right) << "a shape is shown";
    EXPECT_NEAR(left - kBox.left, kBox.right - right, 1);
    EXPECT_NEAR(top - kBox.top, kBox.bottom - bottom, 1);
}

TEST_F(BlockDrop, AFullWellEndsTheGameWithTheRecordAndTheButtonStartsAgain)
{
    Start(kShortWell);
    ASSERT_TRUE(device.WaitText("Game over"));
    ASSERT_TRUE(device.WaitText("Record: 0"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());

    // After the end the menu offers the record alone.
    const auto offered = Menu("Record");
    EXPECT_THAT(offered, Not(Contains("Level")));
    EXPECT_THAT(offered, Not(Contains("Pause")));
    Keys({"exit"});

    device.ForgetTexts();
    device.Tap(kStartButton.x, kStartButton.y);
    EXPECT_TRUE(device.WaitText("Score:0"));
    EXPECT_TRUE(device.WaitText("Game over")) << "the new game runs";
}

// A well of eight rows, slow enough to place each shape, that drops a shape at once. With the seed fixed the
// first shapes are two bars lying flat and a square: set side by side they fill the bottom row.
constexpr std::array<qv::games::IniValue, 3> kRowToClear{
    {{"GAME_RECT", "290, 20, 220, 176"}, {"DONW_TIME", "2000"}, {"DOWN_TO_BOTTOM", "1"}}};
constexpr std::string_view kFirstShapesSeed = "3361";

TEST_F(BlockDrop, ARecordThatTheStorageDoesNotKeepIsToldInItsBoxAndTheNextIsKept)
{
    constexpr std::string_view kNotSaved = "The score could not be saved.";
    constexpr std::string_view kRecord = "HideNand/Sys/Set/GmBlockDropSet.ini";
    ASSERT_EQ(setenv("QV_RANDOM_SEED", kFirstShapesSeed.data(), 1), 0);
    Start(kRowToClear);
    unsetenv("QV_RANDOM_SEED");
    const std::vector<COLORREF> empty = Column(0);
    // Whether a shape stands in the column above the bottom row.
    const auto above = [&](int column) {
        for (int row = 0; row < 7; ++row) {
            if (Cell(column, row) != empty[static_cast<std::size_t>(row)])
                return true;
        }
        return false;
    };
    // Each shape is moved and dropped; the next one comes with the fall that locks it.
    const auto place = [&](std::string_view way, int steps) {
        for (int step = 0; step < steps; ++step)
            Keys({way});
        Keys({"down"});
    };
    ASSERT_TRUE(above(4));
    place("left", 3);
    ASSERT_TRUE(device.WaitUntil([&] { return Filled(0, empty) && above(5); }));
    place("right", 1);
    ASSERT_TRUE(device.WaitUntil([&] { return above(3); }));
    place("right", 5);
    ASSERT_TRUE(device.WaitText("Score:100"));
    ASSERT_TRUE(device.WaitIdle());

    // The record command enters the score that beats the record, which the storage refuses.
    device.Set("storage-fault", "write 1 in QV_BlockDrop.exe under \\HideNand\\Sys\\Set\\");
    device.ForgetTexts();
    Menu("Pause");
    Keys({"ok"});
    EXPECT_TRUE(device.WaitText(kNotSaved));
    EXPECT_THAT(device.Texts(), Contains(testing::HasSubstr("Record: 100")));
    EXPECT_FALSE(device.Exists(kRecord) && device.Read(kRecord).find("100") != std::string::npos);
    device.Set("storage-fault", "none");
    Keys({"ok"});

    // With the storage well again the same record is kept without a word.
    device.ForgetTexts();
    Menu("Pause");
    Keys({"ok"});
    ASSERT_TRUE(device.WaitText("Record: 100"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Texts(), Not(Contains(testing::HasSubstr(kNotSaved))));
    EXPECT_THAT(device.Read(kRecord), testing::HasSubstr("SCORE=100"));
}

TEST_F(BlockDrop, WithoutTouchTheMenuKeyOpensAMenuThatStartsAndLeaves)
{
    hasTouch = false;
    Start(kShortWell);
    ASSERT_TRUE(device.WaitText("Record: 0"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Texts(), Not(Contains("New game"))) << "no buttons";

    // New game, record and exit: the first starts again.
    const auto offered = Menu("Exit");
    EXPECT_THAT(offered, Contains("New game"));
    EXPECT_THAT(offered, Not(Contains("Level")));
    Keys({"ok"});
    ASSERT_TRUE(device.WaitText("Record: 0"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());

    Menu("Exit");
    Keys({"down", "down", "ok"});
    ASSERT_TRUE(device.WaitText("Leave the game?"));
    device.Key("left"); // from No, which the question starts on, to Yes
    device.Key("ok");
    EXPECT_TRUE(device.WaitLog("Leave CQV_BlockDropApp"));
}

TEST_F(BlockDrop, AWellOfMoreRowsThanItHoldsIsRefusedAndTheGameCloses)
{
    const qv::games::IniValue layout[] = {{"GAME_RECT", "290, 20, 220, 572"}};
    qv::games::SetIniValues(device, kLayout, layout);
    device.Start();
    EXPECT_TRUE(
        device.WaitLog("CQV_BlockDropData::Init: a well of 220 x 572 with blocks of 22 x 22 is not supported!"));
    EXPECT_TRUE(device.WaitLog("Leave CQV_BlockDropApp"));
}

} // namespace
