/*
 * Checks how the music player loads and saves its settings, reads its layout, picks lyric colours
 * and hands a file to an instance that already runs. The fixture writes ini text to a test device
 * or straight into an ini object, calls the real functions and compares the structures they
 * return. Much of the outcome hangs on globals such as g_AdoPlyUI, g_PubUI and g_AppSharedData, so
 * a test sets these before it loads or reads. A test that changes a global must leave it fit for
 * the next one, because SetUp here resets only g_AdoPlyUI itself.
 */
#include "apppub/pub/app_config.h"
#include "apppub/pub/app_shared_data.h"
#include "apppub/pub/pub_ui.h"
#include "apppub/testing/app_test.h"
#include "apppub/testing/layout_test.h"
#include "audio/player/adoply_setting.h"
#include "audio/player/adoply_ui.h"
#include "audio/player/hand_over.h"
#include "audio/player/lyric/lyric_show.h"
#include "audio/player/player_messages.h"
#include "audio/player/player_state.h"
#include "core/ini/ini.h"
#include "core/state/core_ui.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

constexpr std::string_view kUserSettings = "HideNand/Sys/Set/AdoPlySet.ini";
constexpr std::string_view kDefaultSettings = "HideNand/Sys/DefSet/AdoPlySet.ini";

class PlayerRecords : public qv::LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        g_AdoPlyUI = {};
        // The loader takes its limits from this layout: three font sizes make 2 the highest
        // LRC_FONT_ID, and the shown backlight item lets LYRIC_BKLIGHT_ON be read.
        g_AdoPlyUI.LYRIC_DLG.FONT_SIZE_NUM = 3;
        g_AdoPlyUI.ADOPLY.POPMENU_SHOW_FLAG[kPopMenuLyricBacklight] = 1;
    }

    ADOPLY_SETTING Load(bool& useDefault)
    {
        ADOPLY_SETTING setting;
        EXPECT_TRUE(AdoPly_LoadAppSetting(&setting, useDefault));
        return setting;
    }

    // Replaces the user's whole file, so settings from an earlier call do not linger. The caller
    // gives each line its own line end; the section header is added here.
    ADOPLY_SETTING LoadUser(std::string_view lines)
    {
        device.Put(kUserSettings, "[APP_SETTING]\r\n" + std::string(lines));
        bool useDefault = false;
        return Load(useDefault);
    }

    // Fills a fresh structure and leaves g_AdoPlyUI alone; a test that needs the layout in the
    // global assigns it itself.
    static ADOPLY_UI ReadLayout(std::string_view text)
    {
        CQV_Ini ini;
        LoadText(ini, text);
        ADOPLY_UI ui;
        AdoPly_ReadUI(ini, ui);
        return ui;
    }
};

TEST_F(PlayerRecords, SettingsOutOfRangeAreBroughtToTheirLimits)
{
    struct Case {
        std::string line;
        // A pointer to member lets one loop compare a different field in each case.
        DWORD ADOPLY_SETTING::*member;
        DWORD expected;
        bool consoleFlags;
    };
    // EQ_STYLE = 0 appears twice because its lower limit moves: 0 stays without the console flags
    // and becomes 1 with them. LRC_FONT_ID = 4 becomes 2 through the three font sizes set in
    // SetUp.
    const Case cases[] = {
        {"REPEAT_MODE = 7", &ADOPLY_SETTING::REPEAT_MODE, 4, false},
        {"LAST_CLASS_BTN = 9", &ADOPLY_SETTING::LAST_CLASS_BTN, 6, false},
        {"EQ_STYLE = 12", &ADOPLY_SETTING::EQ_STYLE, 8, false},
        {"EQ_STYLE = 0", &ADOPLY_SETTING::EQ_STYLE, 0, false},
        {"EQ_STYLE = 0", &ADOPLY_SETTING::EQ_STYLE, 1, true},
        {"LRC_FONT_ID = 4", &ADOPLY_SETTING::LRC_FONT_ID, 2, false},
        {"LRC_FONT_ID = 1", &ADOPLY_SETTING::LRC_FONT_ID, 1, false},
    };
    for (const Case& test : cases) {
        // Both flags are written for every case, so the one case that turns them on does not
        // affect the next, and the last case leaves them off.
        g_PubUI.COM.OSD_ONLY_FOR_CONSOLE = test.consoleFlags;
        g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG = test.consoleFlags;
        EXPECT_EQ(LoadUser(test.line + "\r\n").*test.member, test.expected) << test.line << ", " << test.consoleFlags;
    }
}

TEST_F(PlayerRecords, BacklightAndBookmarkAreReadOnlyWhereTheDeviceAllowsThem)
{
    const std::string lines = "PLAY_BOOKMARK = 1\r\nLYRIC_BKLIGHT_ON = 1\r\nLAST_PLAY_PATH = \\NandFlash\\a.mp3\r\n";
    EXPECT_EQ(LoadUser(lines).LYRIC_BKLIGHT_ON, 1);

    // The same lines are loaded again with the menu item hidden and the simulation on. The
    // backlight, the bookmark and the last path then come back empty although the file names them.
    g_AdoPlyUI.ADOPLY.POPMENU_SHOW_FLAG[kPopMenuLyricBacklight] = 0;
    g_AppSharedData.USER_SIMU_TEST = true;
    const ADOPLY_SETTING simulated = LoadUser(lines);
    // Cleared right after the load, since SetUp in this fixture does not reset it.
    g_AppSharedData.USER_SIMU_TEST = false;
    EXPECT_EQ(simulated.LYRIC_BKLIGHT_ON, 0);
    EXPECT_EQ(simulated.PLAY_BOOKMARK, 0);
    EXPECT_EQ(simulated.LAST_PLAY_PATH, u"");
}

TEST_F(PlayerRecords, AFileWithoutSettingsGivesWayToTheDefaultsWithTheBuiltInBands)
{
    // The file exists but lacks the [APP_SETTING] section, which is enough for the loader to
    // delete it and turn to the default file.
    device.Put(kUserSettings, "[OTHER]\r\nREPEAT_MODE = 1\r\n");
    device.Put(kDefaultSettings, "[APP_SETTING]\r\nREPEAT_MODE = 3\r\nEQ_2 = 1, 1, 1, 1, 1\r\n");
    bool useDefault = false;
    const ADOPLY_SETTING setting = Load(useDefault);

    EXPECT_TRUE(useDefault);
    EXPECT_FALSE(device.Exists(kUserSettings));
    EXPECT_EQ(setting.REPEAT_MODE, 3);
    // REPEAT_MODE comes from the default file, but its EQ_2 line of five ones does not: the bands
    // are those of the built-in table.
    EXPECT_EQ(setting.EQ, s_EqDefBandTable);
    EXPECT_THAT(setting.EQ[4], ElementsAre(12, 8, 3, -1, -8));
}

TEST_F(PlayerRecords, WithNoFileAtAllTheBuiltInSettingsApply)
{
    device.Remove(kDefaultSettings);
    bool useDefault = false;
    const ADOPLY_SETTING setting = Load(useDefault);
    EXPECT_EQ(setting.REPEAT_MODE, 2);
    EXPECT_EQ(setting.PLAY_BOOKMARK, 1);
    EXPECT_EQ(setting.EQ, s_EqDefBandTable);

    // A null pointer is refused with false by both functions.
    EXPECT_FALSE(AdoPly_LoadAppSetting(nullptr, useDefault));
    EXPECT_FALSE(AdoPly_SaveAppSetting(nullptr));
}

TEST_F(PlayerRecords, SavedSettingsReadBackAndForgetAPathOnTheSystemVolume)
{
    ADOPLY_SETTING setting;
    setting.REPEAT_MODE = 3;
    setting.LYRIC_COLOR_ID = {4, 9};
    setting.LAST_CLASS_NAME = u"周杰伦";
    setting.LAST_PLAY_PATH = u"\\NandFlash\\Music\\晴天.mp3";
    setting.LAST_POSITION = 81'250;
    setting.EQ[3] = {-3, 2, 0, 5, -12};
    // An ASSERT, because the comparisons below mean nothing if no file was written.
    ASSERT_TRUE(AdoPly_SaveAppSetting(&setting));
    bool useDefault = false;
    const ADOPLY_SETTING read = Load(useDefault);
    // Still false, so the values came from the user's file and not from the defaults.
    EXPECT_FALSE(useDefault);
    EXPECT_EQ(read.REPEAT_MODE, 3);
    EXPECT_THAT(read.LYRIC_COLOR_ID, ElementsAre(4, 9));
    EXPECT_EQ(read.LAST_CLASS_NAME, u"周杰伦");
    EXPECT_EQ(read.LAST_PLAY_PATH, u"\\NandFlash\\Music\\晴天.mp3");
    EXPECT_EQ(read.LAST_POSITION, 81'250);
    EXPECT_EQ(read.EQ[3], (EQ_BANDS{-3, 2, 0, 5, -12}));

    setting.LAST_PLAY_PATH = u"\\HideNand\\Sys\\Audio\\Tone.wav";
    ASSERT_TRUE(AdoPly_SaveAppSetting(&setting));
    // Saving also clears the path in the caller's own structure, not just in the file.
    EXPECT_EQ(setting.LAST_PLAY_PATH, u"");
    EXPECT_EQ(Load(useDefault).LAST_PLAY_PATH, u"");

    // A folder where the file should be: the failure is the player's own.
    device.Remove(kUserSettings);
    device.Put(std::string(kUserSettings) + "/");
    EXPECT_FALSE(AdoPly_SaveAppSetting(&setting));
    EXPECT_THAT(device.Log(),
                testing::HasSubstr("::APP/ADOPLY:\t---ASSERT---Can't create \\HideNand\\Sys\\Set\\AdoPlySet.ini!"));
}

TEST_F(PlayerRecords, LayoutLimitsAndPlacesFollowTheirRules)
{
    const SIZE lcd = g_PubUI.LCD.SIZE;
    const RECT client = ReadLayout("[ADOPLY]\r\nBKGND_MARGIN = 8, 4\r\n").ADOPLY.CLIENT_RECT;
    // The margin of 8, 4 is taken off on both sides: left is 8, right is the screen width less 8,
    // bottom is the height less 4.
    EXPECT_EQ(client.left, 8);
    EXPECT_EQ(client.right, lcd.cx - 8);
    EXPECT_EQ(client.bottom, lcd.cy - 4);

    const WORD iconBar = g_pCoreUI->WINDOW.ICONBAR_BOTTOM;
    const ADOPLY_UI ui = ReadLayout("[ADOLST]\r\nSUPPORT_POPMENU = 1\r\nFILELIST_RECT = 8, 8, 300, 2000\r\n"
                                    "FILEINFO_RECT = 320, 8, 0, 100\r\nFILEINFO_ITEM_CY = 30\r\n"
                                    "[LYRIC_DLG]\r\nSUPPORT = 1\r\nFONT_SIZE_NUM = 9\r\n"
                                    "[LYRIC]\r\nFIXED_CL_ID = 12\r\n");
    // The list is moved down by the icon bar, and its height of 2000 is cut so that it ends at the
    // screen's bottom: (8 + iconBar) + (cy - 8 - iconBar) = cy.
    EXPECT_EQ(ui.ADOLST.FILELIST_RECT, (QV_RECT{8, 8 + iconBar, 300, lcd.cy - 8 - iconBar}));
    EXPECT_EQ(ui.ADOLST.FILEINFO_ITEM_CY, 0) << "a box without width reads none of its keys";
    // The number of sizes is held between 1 and 5, so 9 gives 5 and 0 gives 1 below; without
    // SUPPORT it stays 0 whatever the key says.
    EXPECT_EQ(ui.LYRIC_DLG.FONT_SIZE_NUM, 5);
    // The first id is cut from 12 to 10, and the second, which the line does not give, reads as
    // -1.
    EXPECT_THAT(ui.LYRIC.FIXED_CL_ID, ElementsAre(10, -1));
    EXPECT_EQ(ReadLayout("[LYRIC_DLG]\r\nSUPPORT = 1\r\nFONT_SIZE_NUM = 0\r\n").LYRIC_DLG.FONT_SIZE_NUM, 1);
    EXPECT_EQ(ReadLayout("[LYRIC_DLG]\r\nFONT_SIZE_NUM = 3\r\n").LYRIC_DLG.FONT_SIZE_NUM, 0);
}

TEST_F(PlayerRecords, ASkinShadesOnlyTheLyricColoursThatItNames)
{
    // LyricColor takes only an id, so the layout has to be in the global before the call.
    g_AdoPlyUI = ReadLayout("[LYRIC]\r\nSHADE_CL_08 = 140, 72, 0\r\nSHADE_CL_11 = 1, 2, 3\r\n");
    EXPECT_EQ(LyricColor(8), RGB(140, 72, 0));
    EXPECT_EQ(LyricColor(3), 0xFF0000u) << "an id without a shade keeps the table's colour";
    EXPECT_EQ(LyricColor(11), 0xFFFFFFu) << "there is no id 11, and an unknown id is white";
    g_AdoPlyUI = {};
}

TEST_F(PlayerRecords, ConsoleButtonsTakeTheirPlaceAndTheirXWithoutTouch)
{
    const std::string layout = "[ADOPLY]\r\nBKGND_MARGIN = 10, 0\r\n"
                               "[CONSOLE]\r\nADD_TO_CONSOLE = 1, 0, 0, 0\r\n"
                               "POP_MENU_RECT = 1, 2, 30, 30\r\nPLAY_RECT = 40, 2, 30, 30\r\n"
                               "REP_MODE_RECT = 80, 2, 30, 30\r\nABRECITE_RECT = 120, 2, 30, 30\r\n"
                               "NO_TOUCH_BTN_X = 5, -2\r\n";
    // Set before the layout is read, because the places are worked out during the reading.
    g_PubUI.COM.NO_TOUCH_PARAM[0] = 0;
    const ADOPLY_UI touch = ReadLayout(layout);
    const LONG top = touch.ADOPLY.CLIENT_RECT.top;
    const auto& buttons = touch.CONSOLE.BTN_RECT;
    EXPECT_EQ(buttons[ADOPLY_BTN_POP_MENU], (QV_RECT{1, 2, 30, 30}));
    // A button outside the console is shifted by the client area's corner: x is 40 + 10 for the
    // margin, and y is 2 + top.
    EXPECT_EQ(buttons[ADOPLY_BTN_PLAY], (QV_RECT{50, 2 + top, 30, 30}));
    EXPECT_EQ(buttons[ADOPLY_BTN_REP_MODE], (QV_RECT{80, 2, 30, 30})) << "added to the console";
    EXPECT_EQ(buttons[ADOPLY_BTN_ABRECITE], (QV_RECT{130, 2 + top, 30, 30}));

    g_PubUI.COM.NO_TOUCH_PARAM[0] = 1;
    // Binding the reference to a member keeps the whole temporary layout alive until the end of
    // the test.
    const auto& keys = ReadLayout(layout).CONSOLE.BTN_RECT;
    // The first number of NO_TOUCH_BTN_X replaces the x of 1; PLAY and REP_MODE keep the 50 and 80
    // they had with touch.
    EXPECT_EQ(keys[ADOPLY_BTN_POP_MENU].x, 5);
    EXPECT_EQ(keys[ADOPLY_BTN_PLAY].x, 50);
    EXPECT_EQ(keys[ADOPLY_BTN_REP_MODE].x, 80);
}

TEST_F(PlayerRecords, ASecondStartHandsItsFileToTheRunningBrowser)
{
    EXPECT_FALSE(AdoPly_HandOverToRunning(u"\\NandFlash\\Music\\a.mp3")) << "no player runs";

    // Stands in for the running browser: a hidden window with the title that the hand-over looks
    // for.
    qv::Listener browser(kAudioListDlgTitle, SW_HIDE);
    g_AppSharedData.BKPLAY_FILE = u"\\NandFlash\\Music\\before.mp3";
    // kLastAccess names no file, so the message carries 0 and BKPLAY_FILE keeps its old path. A
    // real path below is stored there first and announced with 1.
    EXPECT_TRUE(AdoPly_HandOverToRunning(kLastAccess));
    EXPECT_THAT(browser.Take(), testing::Contains(qv::Listener::Heard{WM_PLAYER_SECOND_INSTANCE, 0, 0}));
    EXPECT_EQ(g_AppSharedData.BKPLAY_FILE.view(), u"\\NandFlash\\Music\\before.mp3");

    EXPECT_TRUE(AdoPly_HandOverToRunning(u"\\NandFlash\\Music\\a.mp3"));
    EXPECT_THAT(browser.Take(), testing::Contains(qv::Listener::Heard{WM_PLAYER_SECOND_INSTANCE, 0, 1}));
    EXPECT_EQ(g_AppSharedData.BKPLAY_FILE.view(), u"\\NandFlash\\Music\\a.mp3");
    // The window was made with SW_HIDE, so being visible now is the work of the hand-over.
    EXPECT_TRUE(browser.IsWindowVisible());
}

} // namespace
