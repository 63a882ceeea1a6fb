// The dictionary on a whole device, with the system's word list.
#include "host/simulator/fixture/device.h"

#include <gmock/gmock.h>

#include <sstream>
#include <vector>

namespace {

/// Starts the dictionary from the desktop and waits until it rests.
testing::AssertionResult OpenTheDictionary(qv::Device& device)
{
    if (auto shown = device.WaitWindow("CQV_DsktpDlg"); !shown)
        return shown;
    if (auto rests = device.WaitIdle(); !rests)
        return rests;
    device.Launch("\\HideNand\\Sys\\App\\ToolBox\\QV_Dict.exe");
    if (auto shown = device.WaitWindow("CQV_DictDlg"); !shown)
        return shown;
    return device.WaitIdle();
}

} // namespace

TEST(DictScreen, TypingAWordFocusesItAndOkExplainsIt)
{
    // The keys of the letters' keypad.
    constexpr POINT kB{440, 389}, kO{680, 273}, kK{600, 331};
    qv::Device device;
    ASSERT_TRUE(OpenTheDictionary(device));
    for (const POINT key : {kB, kO, kO, kK}) {
        device.Tap(key.x, key.y);
        ASSERT_TRUE(device.WaitIdle());
    }
    ASSERT_TRUE(device.WaitText("book jacket"));
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("a written work or composition"));

    // Back at the list, the first exit clears the word and the second leaves.
    ASSERT_TRUE(device.WaitIdle());
    device.Key("exit");
    ASSERT_TRUE(device.WaitWindow("CQV_DictDlg"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("exit");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Log().find("Leave CQV_DictApp"), std::string::npos);
    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_DictApp"));
}

TEST(DictScreen, SwitchingToAnotherKindOfDictionaryEmptiesTheInputAndTheSameKindIsRefused)
{
    constexpr UINT kSwitchDict = 0x8072;
    constexpr POINT kB{440, 389};
    qv::Device device;
    ASSERT_TRUE(OpenTheDictionary(device));
    device.Tap(kB.x, kB.y);
    ASSERT_TRUE(device.WaitText("b"));
    ASSERT_TRUE(device.WaitIdle());
    device.Post("CQV_DictDlg", kSwitchDict, 0, 0);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Log().find("OnSwitchDict"), std::string::npos);
    device.Post("CQV_DictDlg", kSwitchDict, 0, 1);
    EXPECT_TRUE(device.WaitLog("CQV_DictDlg::OnSwitchDict"));
    ASSERT_TRUE(device.WaitIdle());
    // Nothing is typed any more, so the first exit ends the program.
    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_DictApp"));
}

TEST(DictScreen, ClosingWhileTheListSpringsBackLeavesCleanly)
{
    // Pulled down past its first word, the list springs back in a thread of its own, which draws the words
    // until it stops; the exit key at once ends the screen while it still does.
    constexpr POINT kListTop{400, 150}, kBelow{400, 235};
    qv::Device device;
    ASSERT_TRUE(OpenTheDictionary(device));
    device.Drag(kListTop, kBelow, 60);
    device.Key("exit");
    std::string log;
    ASSERT_TRUE(device.WaitUntil([&] {
        log = device.Log();
        return log.find("Leave CQV_DictApp") != log.npos || log.find("QV_Dict.exe crashed") != log.npos;
    }));
    EXPECT_EQ(log.find("crashed"), log.npos) << log;
}

TEST(DictScreen, ThreeWordsStandBetweenTheInputAndTheKeypad)
{
    qv::Device device;
    device.ForgetTexts();
    ASSERT_TRUE(OpenTheDictionary(device));
    EXPECT_THAT(device.Texts(), testing::IsSupersetOf({"A", "a bit", "a couple of"}));
}

TEST(DictScreen, TheHistorysButtonsAreDrawnDisabledUntilTheyHaveAnotherWordToGive)
{
    // Previous, next and the history's list, on the bar beside the input.
    constexpr std::string_view kPrevious = "536,50,592,98", kNext = "600,50,656,98", kList = "664,50,720,98";
    qv::Device device;
    ASSERT_TRUE(OpenTheDictionary(device));
    // The kind of control that `qvsim controls` lists at that place: its sixth column, before the place.
    const auto kind = [&](std::string_view place) {
        std::istringstream rows(device.Command({"controls"}));
        for (std::string row; std::getline(rows, row);) {
            std::vector<std::string> columns;
            std::istringstream cells(row);
            for (std::string cell; std::getline(cells, cell, '\t');)
                columns.push_back(cell);
            if (columns.size() == 7 && columns[6] == place)
                return columns[5];
        }
        return std::string("none");
    };
    // Live, the bar's buttons answer the touch alone: the keys stay with the input.
    constexpr std::string_view kLive = "button no focus";
    for (const std::string_view place : {kPrevious, kNext, kList})
        EXPECT_EQ(kind(place), "button disabled") << place;

    // One word looked up: the list offers it, and the ends give no other.
    device.Key("ok");
    ASSERT_TRUE(device.WaitWindow("CQV_DictExpDlg"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("exit");
    ASSERT_TRUE(device.WaitWindow("CQV_DictDlg"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(kind(kList), kLive);
    EXPECT_EQ(kind(kPrevious), "button disabled");
    EXPECT_EQ(kind(kNext), "button disabled");

    // Once the input is cleared, the one word is there to go back to either way.
    device.Key("exit");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(kind(kPrevious), kLive);
    EXPECT_EQ(kind(kNext), kLive);
}
