// The service mode on a whole device: opened from the desktop by its key sequence, a test run by
// hand, its result in the list, and the way back.
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"
#include "platform/graphics/pixels.h"

#include <gmock/gmock.h>

#include <sstream>

namespace {

using testing::HasSubstr;

/// The keys that the keypad test asks for on this board: all but the remote's and the power key.
constexpr std::string_view kKeypad[] = {"up",       "down",     "left",      "right",       "ok",    "exit",
                                        "menu",     "home",     "standby",   "shutter",     "video", "photo",
                                        "camera",   "camera-2", "volume-up", "volume-down", "mute",  "volume",
                                        "previous", "next",     "games"};

void OpenServiceMode(qv::Device& device)
{
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    ASSERT_TRUE(device.WaitIdle());
    for (const char* key : {"up", "up", "down", "down", "left", "right", "left", "right", "exit"})
        device.Key(key);
    ASSERT_TRUE(device.WaitWindow("CQV_EngModeDlg"));
    ASSERT_TRUE(device.WaitIdle());
}

} // namespace

TEST(EngMode, TheKeypadTestPassesOnceEveryKeyWasPressedAndTheListShowsIt)
{
    qv::Device device;
    OpenServiceMode(device);
    device.ForgetTexts();
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Up:0"));
    ASSERT_TRUE(device.WaitIdle());
    for (const std::string_view key : kKeypad) {
        device.Key(key);
        ASSERT_TRUE(device.WaitIdle());
    }
    ASSERT_TRUE(device.WaitText("Pass"));
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("Keys--PASS"));

    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_EngModeApp"));
    EXPECT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
}

TEST(EngMode, LeavingATestWithTheExitKeyRecordsAFailure)
{
    qv::Device device;
    OpenServiceMode(device);
    device.ForgetTexts();
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Up:0"));
    device.Key("exit", 800);
    EXPECT_TRUE(device.WaitText("Keys--NG"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_TRUE(device.WaitWindow("CQV_EngModeDlg"));
}

TEST(EngMode, AnAutomaticRunGoesOnAfterEachPassAndStopsAtATestThatHasNoScreen)
{
    qv::Device device;
    // The speaker first, then the earphones, then the flash light, which has no test here: a list of its
    // own, since which rows the full list shows depends on the programs the device has.
    constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/TbEngModeUI.ini";
    qv::SetIniValue(device, kLayout, "TEST_ITEM_LIST", "27, 28, 29");
    OpenServiceMode(device);
    device.Key("menu");
    ASSERT_TRUE(device.WaitText("Automatic test"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("SpeakerTest()"));
    ASSERT_TRUE(device.WaitText("Pass"));
    // Each question stands under what was tested, what passing means and what the device did.
    EXPECT_TRUE(device.WaitText("The sound from the speaker was clear."));
    EXPECT_TRUE(device.WaitText("The alarm tone played through the speaker."));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Please plug in the earphones"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_TRUE(device.WaitText("No earphones were in: the tone did not play."));
    device.ForgetTexts();
    device.Key("ok");
    EXPECT_TRUE(device.WaitLog("item 29 has no test"));
    EXPECT_TRUE(device.WaitText("Speaker--PASS"));
    EXPECT_TRUE(device.WaitText("Earphones--PASS"));
}

TEST(EngMode, ARowThatNoScreenTestsIsDrawnDisabledAndChoosingItOpensNothing)
{
    qv::Device device;
    // The speaker beside the camera, which the device has but no screen tests.
    qv::SetIniValue(device, "HideNand/Sys/UI/Dark/TbEngModeUI.ini", "TEST_ITEM_LIST", "27, 36");
    OpenServiceMode(device);
    ASSERT_TRUE(device.WaitText("Camera"));
    // The brightest ink of each row's name: the text's colour beside the skin's dim one.
    constexpr int kTop = 80, kBottom = 116, kColumn = 392, kFrom = 24;
    const auto brightest = [&](const qv::PixelView& pixels, int left) {
        int most = 0;
        for (int y = kTop; y < kBottom; ++y)
            for (int x = left + kFrom; x < left + kColumn - kFrom; ++x) {
                const COLORREF c = qv::ColorAt(pixels, x, y);
                most = std::max(most, GetRValue(c) + GetGValue(c) + GetBValue(c));
            }
        return most;
    };
    const qv::Surface screen = device.Screen();
    ASSERT_TRUE(screen.IsValid());
    const int speaker = brightest(screen.Pixels(), 0), camera = brightest(screen.Pixels(), kColumn);
    constexpr int kFainter = 96;
    EXPECT_LT(camera, speaker - kFainter) << "the camera's row reads as disabled";

    device.Key("right");
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    EXPECT_TRUE(device.WaitLog("item 36 has no test"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_TRUE(device.WaitWindow("CQV_EngModeDlg")) << "the list stays in front";
}

TEST(EngMode, ItsMenuAndTheBoxesItOpensAloneShowAFocusAndTheListHasItsBackAfter)
{
    const auto marks = [](qv::Device& device) {
        EXPECT_TRUE(device.WaitIdle());
        std::vector<std::string> lines;
        std::istringstream listed(device.Command({"focus"}));
        for (std::string line; std::getline(listed, line);)
            lines.push_back(line);
        return lines;
    };
    const auto inFront = [&](qv::Device& device, std::string_view where) {
        const auto seen = marks(device);
        ASSERT_EQ(seen.size(), 1u) << where;
        EXPECT_THAT(seen.front(), HasSubstr("\t" + device.Windows().front().title + "\t")) << where;
    };
    qv::Device device;
    OpenServiceMode(device);
    inFront(device, "the list");
    device.Key("menu");
    ASSERT_TRUE(device.WaitText("System information"));
    inFront(device, "the menu");
    // Below the two tests, the clearing and the capture key.
    for (const char* key : {"down", "down", "down", "down", "ok"})
        device.Key(key);
    ASSERT_TRUE(device.WaitText("AppCore"));
    inFront(device, "the system information");
    device.Key("ok");
    ASSERT_TRUE(device.WaitWindow("CQV_EngModeDlg"));
    inFront(device, "the list again");
    EXPECT_THAT(marks(device).front(), HasSubstr("CQV_EngModeDlg"));
}

TEST(EngMode, TheColourTestFillsTheTurnedScreenAndTurnsItBackAtTheEnd)
{
    constexpr COLORREF kGreen = RGB(0, 255, 0);
    qv::Device device;
    OpenServiceMode(device);
    // The colours are the fifth row: the third line of two columns.
    for (const char* key : {"down", "down", "ok"})
        device.Key(key);
    ASSERT_TRUE(device.WaitText("Press any key or touch the screen to go on"));
    ASSERT_TRUE(device.WaitIdle());
    // On to the upright bars, whose first is green, then the menu key turns the screen.
    for (int step = 0; step < 2; ++step) {
        device.Tap(400, 240);
        ASSERT_TRUE(device.WaitIdle());
    }
    EXPECT_EQ(device.Pixel(20, 470), kGreen);
    device.Key("menu");
    ASSERT_TRUE(device.WaitIdle());
    // The bars reach down the whole of the turned screen.
    EXPECT_EQ(device.Pixel(20, 790), kGreen);
    for (int step = 2; step < 6; ++step) {
        device.Tap(240, 400);
        ASSERT_TRUE(device.WaitIdle());
    }
    ASSERT_TRUE(device.WaitText("Pass"));
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("Colours--PASS"));
}

TEST(EngMode, LeavingTheTurnedColourTestWithTheExitKeyRecordsAFailureAndTurnsTheScreenBack)
{
    qv::Device device;
    OpenServiceMode(device);
    for (const char* key : {"down", "down", "ok"})
        device.Key(key);
    ASSERT_TRUE(device.WaitText("Press any key or touch the screen to go on"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("menu");
    ASSERT_TRUE(device.WaitLog("SetLcdOrientation(1)"));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    const int upright = device.LogCount("SetLcdOrientation(0)");
    // Held, the exit key leaves; a short press only steps on.
    device.Key("exit", 800);
    EXPECT_TRUE(device.WaitText("Colours--NG"));
    EXPECT_EQ(device.LogCount("SetLcdOrientation(0)"), upright + 1);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_TRUE(device.WaitWindow("CQV_EngModeDlg"));
}

TEST(EngMode, TheRadioListsTheStationsFoundAndTheRecordingIsPlayedBack)
{
    qv::Device device({.speed = 4, .hardware = {{"earphone", "in"}}});
    constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/TbEngModeUI.ini";
    qv::SetIniValue(device, kLayout, "TEST_ITEM_LIST", "22, 24");
    OpenServiceMode(device);
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("CH00   88.70MHz"));
    ASSERT_TRUE(device.WaitText("Pass"));
    EXPECT_TRUE(device.WaitText("6 stations found; playing 88.70 MHz."));
    ASSERT_TRUE(device.WaitIdle());
    // A station tapped is the one the summary tells of.
    device.Tap(150, 180);
    EXPECT_TRUE(device.WaitText("6 stations found; playing 94.60 MHz."));
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(106, 436);
    ASSERT_TRUE(device.WaitText("Radio reception--PASS"));
    ASSERT_TRUE(device.WaitIdle());

    device.Key("right");
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Recording for five seconds"));
    ASSERT_TRUE(device.WaitText("Playing the recording back"));
    ASSERT_TRUE(device.WaitText("Playback has ended"));
    EXPECT_TRUE(device.WaitText("5 s recorded from the microphone ("));
    EXPECT_TRUE(device.Exists("NandFlash/RecTest.wav"));
    ASSERT_TRUE(device.WaitIdle());
    // Testing again records anew.
    device.ForgetTexts();
    device.Key("right");
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Recording for five seconds"));
    ASSERT_TRUE(device.WaitText("Playing the recording back"));
    ASSERT_TRUE(device.WaitText("Playback has ended"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.LogCount("Create record file OK"), 2);
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("Recording and playback--PASS"));
}

// The touch page stands in the skin's colours, and the question after it says what passing means and what the
// test saw.
TEST(EngMode, TheTouchPageStandsInTheSkinsColoursAndItsQuestionTellsWhatItSaw)
{
    // Pure black is the colour that the overlays show through; the device starts in the dark skin.
    constexpr COLORREF kColourKey = RGB(0, 0, 0);
    constexpr COLORREF kGround = qv::ScreenColor(RGB(16, 24, 32));
    qv::Device device;
    OpenServiceMode(device);
    // The fifth line holds the upright touch test on its right.
    for (const char* key : {"down", "down", "down", "down", "right", "ok"})
        device.Key(key);
    ASSERT_TRUE(device.WaitText("every touch leaves a dot"));
    device.Tap(500, 300);
    ASSERT_TRUE(device.WaitText("500, 300 --> 500, 300.  MAX: 0, 0"));
    ASSERT_TRUE(device.WaitIdle());
    const COLORREF band = device.Pixel(776, 36);
    EXPECT_EQ(device.Pixel(100, 400), kGround) << "the page";
    EXPECT_NE(band, kColourKey);
    EXPECT_NE(band, kGround) << "the read-out stands on a panel of its own";
    EXPECT_NE(device.Pixel(500, 300), kColourKey) << "the pen's dot";

    device.Key("ok");
    EXPECT_TRUE(device.WaitText("Touch accuracy: did it pass?"));
    EXPECT_TRUE(device.WaitText("Every dot appeared under the pen"));
    EXPECT_TRUE(device.WaitText("as the screen took it: 500, 300 --> 500, 300.  MAX: 0, 0"));
    // Run again without a touch, the page says that none came.
    device.Key("right");
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("every touch leaves a dot"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("No touch arrived."));
}

TEST(EngMode, TheTurnedTouchTestKeepsItsPageAndShowsWhereThePenWas)
{
    constexpr COLORREF kGround = qv::ScreenColor(RGB(16, 24, 32));
    qv::Device device;
    OpenServiceMode(device);
    // The sixth line holds the turned touch test on its left.
    for (int row = 0; row < 5; ++row)
        device.Key("down");
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("every touch leaves a dot"));
    ASSERT_TRUE(device.WaitIdle());
    // Upright and below the landscape screen's edge, the page is the skin's ground.
    EXPECT_EQ(device.Pixel(240, 200), kGround);
    EXPECT_EQ(device.Pixel(240, 700), kGround);
    device.Tap(240, 600);
    EXPECT_TRUE(device.WaitText("240, 600 --> 240, 600.  MAX: 0, 0"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Pass"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("Touch accuracy, turned--PASS"));
}

TEST(EngMode, AKeyScriptPlaysItsKeysIntoTheDesktopAndTheServiceModeEnds)
{
    qv::Device device;
    // Step 2 is missing and reads as nothing; steps 1 and 3 press a key each.
    device.Put("NandFlash/walk.ini", "[BRIEF]\r\nMAINMENU_FOC_ID=0\r\nRUN_FOC_APP=0\r\n[TEST]\r\nSTEP_NUM=3\r\n"
                                     "1=2,1,3,0\r\n3=1,1,102,0\r\n");
    OpenServiceMode(device);
    device.Key("menu");
    ASSERT_TRUE(device.WaitText("Play a key script"));
    ASSERT_TRUE(device.WaitIdle());
    for (const char* key : {"up", "up", "ok"})
        device.Key(key);
    // The file choice opens at the top of the volumes; the flash disk lists the script after its folders.
    ASSERT_TRUE(device.WaitText("Device"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Books"));
    ASSERT_TRUE(device.WaitIdle());
    // Up from the first row is the last.
    device.Key("up");
    ASSERT_TRUE(device.WaitText("walk.ini"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    EXPECT_TRUE(device.WaitLog("StepId: 1, CycNum: 2, KeyNum: 1!"));
    EXPECT_TRUE(device.WaitLog("Cyc(2): UP/3/3!"));
    EXPECT_TRUE(device.WaitLog("Cyc(1): DOWN/102/2!"));
    EXPECT_TRUE(device.WaitLog("OnSimulateUserTest: Test end"));
    EXPECT_TRUE(device.WaitLog("Leave CQV_EngModeApp"));
    EXPECT_EQ(device.Log().find("StepId: 2"), std::string::npos);
    EXPECT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
}

TEST(EngMode, TheTvOutTestSwitchesToTheCabledOutputAndBackAtTheNextKey)
{
    qv::Device device({.hardware = {{"tv", "in"}}});
    constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/TbEngModeUI.ini";
    qv::SetIniValue(device, kLayout, "TEST_ITEM_LIST", "35");
    OpenServiceMode(device);
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("TV (PAL)"));
    EXPECT_TRUE(device.WaitText("No external screen has been chosen yet.")) << "the summary beside the outputs";
    ASSERT_TRUE(device.WaitIdle());
    // The HDMI outputs have no cable: the picture stays where it is.
    for (int row = 0; row < 3; ++row)
        device.Key("down");
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Plug in the HDMI cable first"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    for (int row = 0; row < 2; ++row)
        device.Key("up");
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("To set TV out type as 1"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("left");
    EXPECT_TRUE(device.WaitLog("To set TV out type as 0"));
    ASSERT_TRUE(device.WaitText("Pass"));
    EXPECT_TRUE(device.WaitText("The picture went to TV (PAL) and came back."));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("TV-out and HDMI--PASS"));
}

TEST(EngMode, TheCardTestSaysInLargeWordsWhetherACardIsIn)
{
    qv::Device device;
    qv::SetIniValue(device, "HideNand/Sys/UI/Dark/TbEngModeUI.ini", "TEST_ITEM_LIST", "3");
    OpenServiceMode(device);
    device.ForgetTexts();
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("No card"));
    device.Set("card", "in");
    EXPECT_TRUE(device.WaitText("A card is in"));
}

TEST(EngMode, TheChargeAndCardTestsEndByATapOnTheirOneFocusedButtonAsByAnyKey)
{
    struct Case {
        const char* item;
        const char* running;
        const char* question;
    };
    for (const Case& test :
         {Case{"2", "Charger 0", "Charging: did it pass?"}, Case{"3", "No card", "Memory card: did it pass?"}}) {
        SCOPED_TRACE(test.item);
        qv::Device device;
        qv::SetIniValue(device, "HideNand/Sys/UI/Dark/TbEngModeUI.ini", "TEST_ITEM_LIST", test.item);
        OpenServiceMode(device);
        device.Key("ok");
        ASSERT_TRUE(device.WaitText(test.running));
        ASSERT_TRUE(device.WaitText("End the test"));
        ASSERT_TRUE(device.WaitIdle());
        EXPECT_THAT(device.FocusMarks(), testing::ElementsAre("button"));
        device.ForgetTexts();
        device.Tap(400, 436);
        EXPECT_TRUE(device.WaitText(test.question));
        ASSERT_TRUE(device.WaitIdle());
        EXPECT_THAT(device.FocusMarks(), testing::ElementsAre("button"));
    }
}

TEST(EngMode, TheChargeCurveStandsOutFromTheGridLineItRunsAlong)
{
    // At 80 % the curve begins on the grid's 80 % line (y = 169), at y = 168.
    qv::Device device({.hardware = {{"battery", "80"}}});
    qv::SetIniValue(device, "HideNand/Sys/UI/Dark/TbEngModeUI.ini", "TEST_ITEM_LIST", "2");
    OpenServiceMode(device);
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Charger 0"));
    ASSERT_TRUE(device.WaitIdle());
    // It grows to the right by the second.
    const COLORREF ground = device.Pixel(90, 150);
    ASSERT_TRUE(device.WaitUntil([&] { return device.Pixel(90, 168) != ground; }));
    EXPECT_EQ(device.Pixel(90, 167), device.Pixel(90, 168)) << "a line of more than one pixel";
}

TEST(EngMode, TheChargeTestShowsTheChargerAndAFullBatteryOnlyOnceTheChargingHasEnded)
{
    qv::Device device({.hardware = {{"battery", "100"}}});
    constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/TbEngModeUI.ini";
    qv::SetIniValue(device, kLayout, "TEST_ITEM_LIST", "2");
    OpenServiceMode(device);
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Charger 0"));
    ASSERT_TRUE(device.WaitIdle());
    // The percentages stand clear of the graph's left line (x = 72): the strip left of it is the chart's
    // ground, as below the graph.
    const COLORREF ground = device.Pixel(8, 440);
    for (const int x : {64, 68, 71})
        for (int y = 120; y <= 364; ++y)
            ASSERT_EQ(device.Pixel(x, y), ground) << x << ", " << y;
    device.Set("charger", "in");
    // A full battery on the charger is no longer charged.
    EXPECT_TRUE(device.WaitText("Battery 100%"));
    EXPECT_TRUE(device.WaitText("state 3"));
    EXPECT_TRUE(device.WaitText("Charger 1"));
    // One that is charging is in the normal state, once the average has come down from full.
    device.Set("battery", "60");
    EXPECT_TRUE(device.WaitText("Battery 60%"));
    EXPECT_TRUE(device.WaitText("state 0"));
    device.Set("charger", "out");
    EXPECT_TRUE(device.WaitText("Charger 0"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("Pass"));
}

TEST(EngMode, OnABoardWhoseKeyCodesBeginAtTenTheServiceModeTakesItsKeysAndTaps)
{
    // The board's codes run from 10: each application key comes as its own number and ten.
    constexpr int kFirstCode = 10;
    constexpr UINT kKeyUp = 257;
    constexpr std::string_view kConfig = "HideNand/Sys/Config.ini";
    qv::Device device({.start = false});
    qv::SetIniValue(device, kConfig, "KEY_MAPPING", "TARGET_BOARD_FIRST_KEY_ID", std::to_string(kFirstCode));
    qv::SetIniValue(device, kConfig, "KEY_MAPPING", "TARGET_BOARD_LAST_KEY_ID", std::to_string(68 + kFirstCode));
    for (const int key : {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  30, 31, 32, 33, 34, 35, 36, 38,
                          39, 42, 43, 44, 45, 46, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61})
        qv::SetIniValue(device, kConfig, "KEY_MAPPING", std::to_string(key), std::to_string(key + kFirstCode));
    device.Start();
    const auto press = [&](std::string_view window, int key) {
        device.Post(window, kKeyUp, key + kFirstCode);
        ASSERT_TRUE(device.WaitIdle());
    };
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    ASSERT_TRUE(device.WaitIdle());
    // The desktop's sequence: up, up, down, down, left, right, left, right, exit.
    for (const int key : {0, 0, 1, 1, 2, 3, 2, 3, 5})
        press("CQV_DsktpDlg", key);
    ASSERT_TRUE(device.WaitWindow("CQV_EngModeDlg"));
    ASSERT_TRUE(device.WaitIdle());

    // Down to the charge test and OK; any key ends it, and a tap on Pass records it.
    press("CQV_EngModeDlg", 1);
    press("CQV_EngModeDlg", 4);
    ASSERT_TRUE(device.WaitText("Charger 0"));
    press("", 4);
    ASSERT_TRUE(device.WaitText("Charging: did it pass?"));
    device.Tap(106, 436);
    EXPECT_TRUE(device.WaitText("Charging--PASS"));

    // A tap on the memory card's row opens its test; the exit key's code and ten records a failure.
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(500, 156);
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(500, 156);
    ASSERT_TRUE(device.WaitText("Memory card state"));
    ASSERT_TRUE(device.WaitIdle());
    device.Post("", 256, 5 + kFirstCode, 1);
    EXPECT_TRUE(device.WaitText("Memory card--NG"));
}

TEST(EngMode, WhileItsMenuIsOpenTheListShowsNoFocusOfItsOwn)
{
    qv::Device device;
    OpenServiceMode(device);
    // The focused first row's mark stands at its left end, where the second row shows its ground.
    const auto marked = [&] { return device.Pixel(22, 100) != device.Pixel(22, 156); };
    ASSERT_TRUE(marked());
    device.Key("menu");
    ASSERT_TRUE(device.WaitText("Automatic test"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_FALSE(marked());
    device.Key("exit");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_TRUE(marked());
}

TEST(EngMode, TheQuestionBeforeReinstallingEveryProgramOffersNoFirst)
{
    qv::Device device;
    OpenServiceMode(device);
    device.ForgetTexts();
    device.Key("menu");
    ASSERT_TRUE(device.WaitText("Reinstall programs"));
    for (const char* key : {"down", "down", "down", "down", "down", "ok"})
        device.Key(key);
    ASSERT_TRUE(device.WaitText("Reinstall every program from the backup?"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitWindow("CQV_EngModeDlg"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Log(), testing::Not(testing::HasSubstr("WM_PUB_UPGRADE_SOFTWARE")));
}
