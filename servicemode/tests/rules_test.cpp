// The service mode's rules that need no screen: its layout and list of tests, the result protocol,
// the automatic run, the charge graph's record, key scripts and the calibration data.
#include "servicemode/audio_test_dlg.h"
#include "servicemode/calibration_data.h"
#include "servicemode/charge_record.h"
#include "servicemode/engmode_ui.h"
#include "servicemode/key_script.h"
#include "servicemode/test_sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace qv::engmode;
using ::testing::ElementsAre;

namespace {

constexpr SIZE kScreen{800, 480};
constexpr int kTop = 48;

std::unique_ptr<CQV_Ini> IniOf(std::string_view text)
{
    auto ini = std::make_unique<CQV_Ini>();
    EXPECT_TRUE(ini->Load(std::span(reinterpret_cast<const BYTE*>(text.data()), text.size())));
    return ini;
}

/// A board whose keys are the codes named, with board ids 100 above them.
auto Board(std::initializer_list<UINT> codes)
{
    // The codes are copied because the array behind an initializer_list ends with the call that
    // made it, while the returned function is asked later, from inside ReadLayout.
    std::vector<UINT> keys(codes);
    return [keys](APP_KEY key) { return std::ranges::count(keys, key) ? static_cast<int>(key) + 100 : -1; };
}

const FeatureCheck kEverything = [](BYTE) { return true; };

ENGMODE_UI Read(std::string_view text, const FeatureCheck& has = kEverything,
                const std::function<int(APP_KEY)>& board = Board({0, 1, 2, 3, 4, 5, 7, 42}))
{
    ENGMODE_UI ui;
    ReadLayout(*IniOf(text), ui, kScreen, kTop, has, board);
    return ui;
}

// INFRARED_ONLY_KEY begins with its count: 2 codes follow, 1 and 42, so key 2 itself stays on the
// keypad. The view covers a whole literal, so its data() is null-terminated and can be appended as
// a C string.
constexpr std::string_view kKeypad = "[KEYPAD]\nKEY_TOP = 100\nKEY_SIZE = 80, 40\nKEY_GAP = 100, 50\n"
                                     "KEY_COL_NUM = 3\nINFRARED_ONLY_KEY = 2, 1, 42\n";

} // namespace

TEST(EngModeLayout, ReadsAtMostFortyFourItems)
{
    std::string text = "[ENGMODE]\nTEST_ITEM_NUM = 60\nTEST_ITEM_LIST = ";
    // The ids run from 2 to 41 and then begin again at 2, which keeps clear of the key tests 0 and
    // 1. Repeated ids are not merged, so the last entry kept, i = 43, is 43 % 40 + 2 = 5.
    for (int i = 0; i < 60; ++i)
        text += std::to_string(i % 40 + 2) + (i < 59 ? ", " : "\n");
    const ENGMODE_UI ui = Read(text);
    ASSERT_EQ(ui.TEST_ITEM_LIST.size(), kEngModeItemCount);
    EXPECT_EQ(ui.TEST_ITEM_LIST.back(), 5);
}

TEST(EngModeLayout, DropsWhatTheDeviceLacksIncludingNeighbours)
{
    // 22 and 23 stand side by side in the list, so a removal that stepped over the entry after an
    // erased one would leave 23 behind.
    const FeatureCheck lacksRadio = [](BYTE item) {
        return item != ENGMODE_ITEM_FM_RECEIVE && item != ENGMODE_ITEM_FM_TRANSMIT;
    };
    // No infrared-only keys are named, so the full key test goes too.
    const ENGMODE_UI ui = Read("[ENGMODE]\nTEST_ITEM_NUM = 5\nTEST_ITEM_LIST = 0, 1, 2, 22, 23\n"
                               "[KEYPAD]\nKEY_SIZE = 80, 40\nKEY_GAP = 100, 50\nKEY_COL_NUM = 3\n",
                               lacksRadio);
    EXPECT_THAT(ui.TEST_ITEM_LIST, ElementsAre(0, 2));
}

TEST(EngModeLayout, LaysKeysOutInACentredGridWithTheRemoteOnlyKeysApart)
{
    const ENGMODE_UI ui = Read(std::string("[ENGMODE]\nTEST_ITEM_NUM = 2\nTEST_ITEM_LIST = 0, 1\n") + kKeypad.data());
    // Every board key but power, in order; the keypad leaves out what only the remote has.
    EXPECT_THAT(ui.fullKeys.keys, ElementsAre(0, 1, 2, 3, 4, 5, 42));
    EXPECT_THAT(ui.keypadKeys.keys, ElementsAre(0, 2, 3, 4, 5));
    // Three columns 100 apart, 80 wide: 280 across, so the grid begins at 260.
    EXPECT_EQ(ui.keypadKeys.cells[0], RECT::At(260, 100, 80, 40));
    EXPECT_EQ(ui.keypadKeys.cells[4], RECT::At(360, 150, 80, 40));
    // The status line lies one step of 50 below the last row: five keys fill two rows, 100 + 2 *
    // 50 = 200, and the seven of the full grid fill three, giving 250.
    EXPECT_EQ(ui.keypadKeys.status, RECT::At(260, 200, 280, 40));
    EXPECT_EQ(ui.fullKeys.status, RECT::At(260, 250, 280, 40));
    EXPECT_THAT(ui.TEST_ITEM_LIST, ElementsAre(0, 1));
}

TEST(EngModeLayout, NoColumnsMeansOneAndKeysWithoutSizeDropTheKeyTests)
{
    // One column of 80 begins at (800 - 80) / 2 = 360. KEY_TOP is missing and counts as 0, so the
    // second key lies one step down, at 50.
    const ENGMODE_UI column = Read("[KEYPAD]\nKEY_SIZE = 80, 40\nKEY_GAP = 100, 50\nKEY_COL_NUM = 0\n");
    EXPECT_EQ(column.fullKeys.cells[1], RECT::At(360, 50, 80, 40));

    const ENGMODE_UI none = Read("[ENGMODE]\nTEST_ITEM_NUM = 3\nTEST_ITEM_LIST = 0, 1, 2\n"
                                 "[KEYPAD]\nKEY_SIZE = 0, 40\nINFRARED_ONLY_KEY = 1, 42\n");
    EXPECT_TRUE(none.fullKeys.empty());
    EXPECT_EQ(none.KEYPAD.INFRARED_ONLY_KEY[0], 0);
    EXPECT_THAT(none.TEST_ITEM_LIST, ElementsAre(2));
}

TEST(EngModeLayout, KeepsTheListAndButtonsBelowTheFrameAndOnTheScreen)
{
    // The list's top moves down from 0 to 48, and its size is cut to what the screen has left, 800
    // - 700 = 100 by 480 - 48 = 432. The buttons keep their size and move instead: 460 + 56 would
    // end at 516, so they go up to 424.
    const ENGMODE_UI ui = Read("[ENGMODE]\nTEST_ITEM_NUM = 0\nITEM_LIST_RECT = 700, 0, 400, 500\n"
                               "RES_BTN_POS = 16, 460\nRES_BTN_SIZE = 120, 56\n");
    EXPECT_EQ(ui.ITEM_LIST_RECT, RECT::At(700, kTop, 100, kScreen.cy - kTop));
    EXPECT_EQ(ui.RES_BTN_POS.y, kScreen.cy - 56);
}

TEST(EngModeLayout, AResultColourThatReadsFaintlyOnTheListsGroundIsDeepened)
{
    constexpr std::string_view kColours = "[ENGMODE]\nITEM_CL_UK = %s\nITEM_CL_PASS = 64,168,120\n"
                                          "ITEM_CL_NG = %s\n[LOOK]\nLIST_GROUND_CL = %s\n";
    // The pale skin's green by channel: 64 * 5/8 + 24 * 3/8 = 49, then 168 with 36 gives 118.5,
    // cut to 118, and 120 with 48 gives 93.
    const struct {
        std::string_view text, ng, ground;
        COLORREF pass, ngShown;
    } kSkins[] = {
        // On a dark ground both read as they are.
        {"240,244,248", "240,104,96", "16,24,32", RGB(64, 168, 120), RGB(240, 104, 96)},
        // On a pale one the green takes three eighths of the dark text; the red reads already.
        {"24,36,48", "200,56,48", "240,244,248", RGB(49, 118, 93), RGB(200, 56, 48)},
    };
    for (const auto& skin : kSkins) {
        const ENGMODE_UI ui = Read(qv::Format(kColours, skin.text, skin.ng, skin.ground));
        EXPECT_EQ(ui.ITEM_CL_PASS, skin.pass) << skin.ground;
        EXPECT_EQ(ui.ITEM_CL_NG, skin.ngShown) << skin.ground;
    }
    // Without a ground the colours stay as given.
    EXPECT_EQ(Read("[ENGMODE]\nITEM_CL_PASS = 64,168,120\n").ITEM_CL_PASS, RGB(64, 168, 120));
}

TEST(EngModeResults, ButtonsReportByHandAndInAnAutomaticRun)
{
    using Then = ButtonOutcome::Then;
    struct Row {
        RESULT_BUTTON button;
        ButtonOutcome byHand;
        ButtonOutcome automatic;
    };
    // Empty braces mean that the test runs again and gives no result. FAIL_OR_AGAIN does so by
    // hand, but in an automatic run it reports NG and goes on to the next item, whereas FAIL
    // reports NG and ends the run.
    const Row rows[] = {
        {RESULT_BUTTON_PASS, {ENGMODE_RESULT_PASS}, {ENGMODE_RESULT_PASS, Then::NextItem}},
        {RESULT_BUTTON_AGAIN, {}, {}},
        {RESULT_BUTTON_FAIL_OR_AGAIN, {}, {ENGMODE_RESULT_NG, Then::NextItem}},
        {RESULT_BUTTON_FAIL, {ENGMODE_RESULT_NG}, {ENGMODE_RESULT_NG, Then::StopAuto}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(OutcomeOf(row.button, false), row.byHand) << row.button;
        EXPECT_EQ(OutcomeOf(row.button, true), row.automatic) << row.button;
    }
    EXPECT_TRUE(OutcomeOf(RESULT_BUTTON_FAIL_OR_AGAIN, false).RunsAgain());
}

TEST(EngModeResults, IdsBeyondTheBookAreNeitherRecordedNorReadAndShowAsUntested)
{
    // 43 is the last id with a place in the book and 44 the first beyond it. Reading needs the
    // same bound as recording.
    ResultBook book;
    book.Record(43, ENGMODE_RESULT_PASS);
    book.Record(44, ENGMODE_RESULT_NG);
    book.Record(255, ENGMODE_RESULT_NG);
    EXPECT_EQ(book.Of(43), ENGMODE_RESULT_PASS);
    for (const std::size_t beyond : {44u, 45u, 255u})
        EXPECT_EQ(book.Of(beyond), ENGMODE_RESULT_NONE) << beyond;
    book.Clear();
    EXPECT_EQ(book.Of(43), ENGMODE_RESULT_NONE);
}

TEST(EngModeResults, AnAutomaticRunStopsAtTheEndOrPastTheLastId)
{
    // The list's last entry, 3, sets the limit: after 2 comes 10, which is greater, so the run
    // ends and the 3 is not reached. In the ascending list 10 is itself the last entry, so it
    // still runs and the end comes after it.
    const BYTE unordered[] = {0, 2, 10, 3};
    EXPECT_EQ(NextAutoItem(unordered, 0).item, 2);
    EXPECT_EQ(NextAutoItem(unordered, 0).end, AutoEnd::No);
    EXPECT_EQ(NextAutoItem(unordered, 2).end, AutoEnd::PastLastItem);

    const BYTE ascending[] = {0, 2, 3, 10};
    EXPECT_EQ(NextAutoItem(ascending, 3).item, 10);
    EXPECT_EQ(NextAutoItem(ascending, 10).end, AutoEnd::LastItem);
    // An id that is not listed counts from the first row.
    EXPECT_EQ(NextAutoItem(ascending, 29).item, 2);
}

TEST(EngModeCharge, TheAxisGrowsStepByStepAndTheCurveStopsAtItsEnd)
{
    ChargeRecord record({60, 10, 5});
    ASSERT_TRUE(record.Records());
    EXPECT_EQ(record.Span(), 60u);
    EXPECT_FALSE(record.Record(40, 0, true));
    EXPECT_FALSE(record.Record(41, 59, false));
    // A span of 60 covers seconds 0 to 59, so second 60 is the first that needs another step; the
    // true result tells that the axis grew.
    EXPECT_TRUE(record.Record(42, 60, false));
    EXPECT_EQ(record.Span(), 120u);
    EXPECT_EQ(record.Sample(0), 40);
    EXPECT_EQ(record.Sample(59), 41);
    EXPECT_EQ(record.Sample(60), 42);
    // Each of these seconds equals the span so far, so each call adds one step: 120 makes it 180,
    // and 540 makes it 600, which is 10 steps of 60 and the limit.
    for (DWORD second = 120; second < 600; second += 60)
        record.Record(50, second, false);
    EXPECT_EQ(record.Span(), 600u);
    EXPECT_FALSE(record.Record(60, 700, false));
    EXPECT_FALSE(record.Recording());
    EXPECT_EQ(record.LastSample(), 540u);

    EXPECT_FALSE(ChargeRecord({60, 0, 5}).Records());
}

TEST(EngModeScripts, ReadsStepsAndSkipsTheEmptyOnes)
{
    // A step line gives its cycles, its number of pairs, then pairs of key code and pause. A code
    // from 100 up is a press of the code less 100, a smaller one a release: 104, 0 presses key 4,
    // which is OK, and 4, 2 releases it with a pause of 2.
    const auto script = ParseKeyScript(*IniOf("[BRIEF]\nMAINMENU_FOC_ID = 3\nRUN_FOC_APP = 1\n"
                                              "[TEST]\nSTEP_NUM = 3\n1 = 1, 2, 104, 0, 4, 2\n3 = 0, 1, 5, 1\n"));
    ASSERT_TRUE(script);
    EXPECT_EQ(script->focusItem, 3);
    EXPECT_EQ(script->openItem, 1);
    ASSERT_EQ(script->steps.size(), 3u);
    EXPECT_THAT(script->steps[0].events,
                ElementsAre(ScriptEvent{APP_KEY_OK, true, 0}, ScriptEvent{APP_KEY_OK, false, 2}));
    // Step 2 has no line and step 3 has 0 cycles. Both keep their place in the list, so steps[n -
    // 1] is still the step numbered n.
    EXPECT_FALSE(script->steps[1].Runs());
    EXPECT_FALSE(script->steps[2].Runs());

    // A step that asks for more pairs than its line holds plays the 499 that fit, the missing ones as zeros.
    const auto long_ = ParseKeyScript(*IniOf("[BRIEF]\nMAINMENU_FOC_ID = 0\nRUN_FOC_APP = 0\n"
                                             "[TEST]\nSTEP_NUM = 1\n1 = 1, 600, 103, 1\n"));
    ASSERT_TRUE(long_);
    ASSERT_EQ(long_->steps[0].events.size(), 499u);
    EXPECT_EQ(long_->steps[0].events.front(), (ScriptEvent{APP_KEY_RIGHT, true, 1}));
    EXPECT_EQ(long_->steps[0].events.back(), (ScriptEvent{APP_KEY_UP, false, 0}));

    for (const std::string_view broken : {"[BRIEF]\nRUN_FOC_APP = 1\n[TEST]\nSTEP_NUM = 1\n",
                                          "[BRIEF]\nMAINMENU_FOC_ID = 3\nRUN_FOC_APP = 1\n[TEST]\nSTEP_NUM = 0\n"})
        EXPECT_FALSE(ParseKeyScript(*IniOf(broken))) << broken;
}

TEST(EngModeScripts, PlaysEveryCycleWithItsPausesUntilAborted)
{
    KeyScript script{.steps = {{.cycles = 2, .events = {{APP_KEY_OK, true, 0}, {APP_KEY_OK, false, 2}}}}};
    std::vector<std::string> played;
    bool abort = false;
    const ScriptPlayer player{.send =
                                  [&](const ScriptEvent& event, DWORD cycle) {
                                      played.push_back((event.down ? "down " : "up ") + std::to_string(event.key) + "#"
                                                       + std::to_string(cycle));
                                  },
                              .sleep = [&](DWORD ms) { played.push_back(std::to_string(ms)); },
                              .aborted = [&] { return abort; }};
    EXPECT_TRUE(PlayKeyScript(script, player));
    EXPECT_THAT(played,
                ElementsAre("down 4#1", "200", "up 4#1", "1000", "1000", "down 4#2", "200", "up 4#2", "1000", "1000"));

    played.clear();
    int seconds = 0;
    // The 200 ms after the press do not count as a second, so abort turns true at the first full
    // second of the release's pause. It would turn false again at another one: a player that slept
    // on without asking would go into the next cycle, and "down 4#2" would show in the log.
    const ScriptPlayer aborting{.send = player.send,
                                .sleep = [&](DWORD ms) { abort = ms == kSecondMs && ++seconds == 1; },
                                .aborted = [&] { return abort; }};
    EXPECT_FALSE(PlayKeyScript(script, aborting));
    EXPECT_THAT(played, ElementsAre("down 4#1", "up 4#1"));
}

TEST(EngModeCalibration, ParsesRunsOfDigitsAndFillsTheRestWithZeros)
{
    EXPECT_THAT(ParseCalibrationData(u"100,200 300,400"), ElementsAre(100, 200, 300, 400, 0, 0, 0, 0, 0, 0));
    // Each separator is one character: two in a row leave a zero between them.
    EXPECT_THAT(ParseCalibrationData(u"1,,2"), ElementsAre(1, 0, 2, 0, 0, 0, 0, 0, 0, 0));
}

TEST(EngModeRadio, NamesStationsByNumberAndMegahertz)
{
    // The frequency comes in hundredths of a megahertz, and both decimals are written even when
    // they are zeros.
    EXPECT_EQ(CQV_EMAudioTestDlg::StationText(0, 8750), u"CH00   87.50MHz");
    EXPECT_EQ(CQV_EMAudioTestDlg::StationText(99, 10800), u"CH99   108.00MHz");
}

TEST(EngModeRecording, EachStageEndsAtTheTickThatCompletesItsSeconds)
{
    using qv::engmode::TimedStage;
    for (const WORD seconds : {TimedStage::kRecordSeconds, TimedStage::kPlaySeconds}) {
        TimedStage stage;
        stage.Start(seconds);
        // For n seconds, ticks 1 to n - 1 report nothing and tick n ends the stage. The tick after
        // it has to report false again, or a caller that acts on true would end one stage twice.
        for (WORD tick = 1; tick < seconds; ++tick)
            EXPECT_FALSE(stage.Tick()) << "tick " << tick << " of " << seconds;
        EXPECT_TRUE(stage.Tick()) << "tick " << seconds;
        EXPECT_FALSE(stage.Tick()) << "a stage ends once";
    }
}
