/*
 * Runs the startup on edited ini files and checks the shared records it leaves: folders, limits,
 * key codes, application lists, layout and the choice of skin. The tests change their input with
 * Edit, call Boot, and then read globals such as g_AppConfig and g_PubUI or ask CQV_Pub. An edit
 * stays in place for further boots of the same test unless the file is put back, so a second Boot
 * sees the earlier changes too. The TV test goes on after Boot to change the output type and
 * switch the skin at run time.
 */
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/startup/tests/startup_test.h"
#include "core/state/core_ui.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/storage/registry.h"

namespace qv::pub {
namespace {

using testing::ElementsAre;
using Config = StartupTest;

// Copies just the ids, without the count that the list keeps in its first element, so that
// ElementsAre can compare them.
std::vector<WORD> Ids(const APP_ID_LIST_DATA& list)
{
    const auto ids = ListValues(list);
    return {ids.begin(), ids.end()};
}

TEST_F(Config, FoldersComeFromTheRegistryAndTheBootFileButKeepOffTheSystemVolume)
{
    WriteRegistry(kFlashDiskProfileKey, kProfileFolderValue, u"");
    WriteRegistry(kUsbDiskProfileKey, kProfileFolderValue, std::u16string(120, u'u'));
    Edit(u"\\HideNand\\Sys\\App\\BootParam_NT.ini", "DIR",
         {{"NAND_FLASH_DIR", "\\HideNand\\User\\"}, {"SD_CARD_DIR", "\\Ignored\\"}, {"SYS_DIR", "\\NandFlash\\Sys\\"}});
    const std::string tooLong(95, 'x');
    Edit(kConfig, "USER_DIR", {{"MUSIC_SUBDIR", tooLong}});
    ASSERT_TRUE(Boot());

    EXPECT_EQ(CQV_Pub::GetAppPath(EBOOK_DIR, u"a.txt"), u"\\NandFlash\\Books\\a.txt");
    EXPECT_EQ(CQV_Pub::GetAppDir(MUSIC_DIR), u"\\NandFlash\\");
    EXPECT_EQ(g_SDCardDir, u"\\Storage Card\\");
    // The 120 letters are cut to 97, which makes 99 characters with both backslashes.
    EXPECT_EQ(CQV_Pub::GetAppDir(USB_DISK_DIR), u"\\" + std::u16string(97, u'u') + u"\\");
    EXPECT_EQ(CQV_Pub::GetAppDir(SYS_GAME_DIR), u"\\HideNand\\Sys\\App\\Game\\");
    EXPECT_EQ(CQV_Pub::GetUiDirByID(CQV_Pub::GetSysUiNum() + 2), u"\\HideNand\\Sys\\UI\\User02\\");
    // Language ids start at 0, so GetLangNum() is one past the last and must lead to the Default
    // folder.
    EXPECT_EQ(CQV_Pub::GetLangPath(CQV_Pub::GetLangNum(), u"a.ini"), u"\\HideNand\\Sys\\Language\\Default\\a.ini");
    // A folder id out of range and a path that is too long both give an empty text, not a
    // shortened path.
    EXPECT_EQ(CQV_Pub::GetAppPath(APP_DIR_NUM, u"a"), u"");
    EXPECT_EQ(CQV_Pub::GetAppPath(SYS_DIR, std::u16string(250, u'x')), u"");
}

TEST_F(Config, AnUnusableOneStopsTheStart)
{
    // Any one of these must stop the start by itself: an empty folder, a count that is too high, a
    // gap in the language names, or a language without a folder.
    const std::tuple<std::string_view, std::string_view, std::string_view> faults[] = {
        {"USER_DIR", "USER_DIR", ""}, {"UI_DIR", "SYS_UI_NUM", "11"},      {"LANG_NAME_LIST", "LANGUAGE_NUM", "21"},
        {"LANG_NAME_LIST", "1", ""},  {"LANG_SUBDIR_LIST", "Chinese", ""},
    };
    const auto sound = ReadWholeText(kConfig);
    for (const auto& [section, key, value] : faults) {
        Edit(kConfig, section, {{key, value}});
        EXPECT_FALSE(Boot()) << key;
        // Puts the file back, or the next pass would fail because of the previous fault and prove
        // nothing.
        ReplaceFile(kConfig, *sound);
    }
}

TEST_F(Config, ValuesAreLimitedAndMadeToAgree)
{
    Edit(kConfig, "APP_CONFIG",
         {{"TVOUT_TYPE_NUM", "2"},
          {"TVOUT_TYPE_LIST", "1,3,5"},
          {"TVOUT_DEF_TYPE", "5,2"},
          {"HIDENAND_MIN_FREE_MB", "1"},
          {"SPECIAL_KEYLOCK_FLAG", "1"},
          {"RESET_BAT_SLEEP_PWOFF_TIME", "2"},
          {"BAT_BKLTOFF_TIME_LIST", "2,45,90"},
          {"FACTORY_SET_LIST", "-1,1"},
          {"BATTERY_LEVEL_PER", "0,0,0,0,0,0,0,0,0,0"},
          {"BATTERY_STATE_PER", "0,3,12,98"}});
    Edit(kConfig, "LANG_PARAM_LIST", {{"English", "9,1,1252"}, {"Chinese", ""}});
    ASSERT_TRUE(Boot());

    // Only the first two types, 1 and 3, count. Neither 5 nor 2 is among them, so both defaults
    // are replaced.
    EXPECT_THAT(g_AppConfig.TVOUT_DEF_TYPE, ElementsAre(1, 3));
    // The file gives megabytes and the record holds bytes: 1 is raised to 3, and 3 * 1048576 =
    // 3145728.
    EXPECT_EQ(g_AppConfig.HIDENAND_MIN_FREE_MB, 3145728u);
    EXPECT_EQ(g_AppConfig.AUTO_KEYLOCK_TIME_LIST, (TIME_LIST_DATA{1, 90}));
    EXPECT_EQ(g_PubSetting.POWER_TIME_ID[POWER_TIME_BAT_SLEEP_PWOFF], 2u);
    EXPECT_EQ(g_AppConfig.BATTERY_LEVEL_PER[g_pCoreUI->TOPBAR.MAX_VALUE[1] - 1], 12);
    // Primary language 9 and sublanguage 1 make the Windows language id: (1 << 10) | 9 = 1033.
    EXPECT_EQ(CQV_Pub::GetLangID(1), 1033);
    EXPECT_EQ(CQV_Pub::GetLangCodePage(CQV_Pub::GetLangNum()), 1252u);
}

TEST_F(Config, MapsTheBoardsKeysOrNoneAtAll)
{
    Edit(kConfig, "KEY_MAPPING",
         {{"TARGET_BOARD_FIRST_KEY_ID", "10"}, {"TARGET_BOARD_LAST_KEY_ID", "20"}, {"2", "15"}, {"3", "16"}});
    ASSERT_TRUE(Boot());
    EXPECT_EQ(g_AppKeyMap.Translate(16), APP_KEY_RIGHT);
    // Code 4 lies below the board's first key, 10, and so means no key.
    EXPECT_EQ(g_AppKeyMap.Translate(4), APP_KEY_NONE);
    // The place in the table is the board's code less its first; a key script sends the code itself.
    EXPECT_EQ(CQV_Pub::GetBoardKeyID(APP_KEY_LEFT), 5);
    EXPECT_EQ(g_AppKeyMap.BoardCode(APP_KEY_LEFT), 15);
    EXPECT_EQ(g_AppKeyMap.Translate(g_AppKeyMap.BoardCode(APP_KEY_RIGHT)), APP_KEY_RIGHT);
    EXPECT_EQ(g_AppKeyMap.BoardCode(APP_KEY_NONE), -1);
    EXPECT_EQ(CQV_Pub::GetBoardKeyID(APP_KEY_NONE), -1);
    EXPECT_FALSE(Core_GetParam().KeyTrans.NO_LEFTRIGHT_KEY);

    // The first key is still 10 from the edit above, so the range now spans 151 codes. That is too
    // many, and the whole mapping is dropped, POPMENU_KEY included.
    Edit(kConfig, "KEY_MAPPING", {{"TARGET_BOARD_LAST_KEY_ID", "160"}});
    ASSERT_TRUE(Boot());
    EXPECT_EQ(g_AppKeyMap.Translate(160), APP_KEY_NONE);
    EXPECT_EQ(g_AppConfig.KEY_MAPPING.POPMENU_KEY, APP_KEY_NONE);
}

TEST_F(Config, ADeviceWithoutTouchLosesWhatNeedsIt)
{
    Edit(kConfig, "APP_CONFIG", {{"SUPPORT_TOUCH", "0"}});
    // The first number is the count: three ids follow, 5, 18 and 21. TOUCH_NEEDED_APP_ID below
    // likewise holds one id, 18, which must vanish from the toolbox.
    Edit(kSkinConfig, "APP_CONFIG", {{"TOOLBX_ID_LIST", "3,5,18,21"}});
    Edit(kLayout, "COM", {{"NO_TOUCH_PARAM", "1,0"}, {"TOUCH_NEEDED_APP_ID", "1,18"}});
    ASSERT_TRUE(Boot());

    EXPECT_FALSE(g_AppConfig.SUPPORT_EDITOR || g_AppConfig.SUPPORT_HANDWRITING
                 || g_PubUI.TEXT_DISP.SUPPORT_PAGE_EFFECT);
    EXPECT_EQ(g_PubUI.EDITOR_ENGLISH.KEYPAD_CY, 0);
    // Starts with the wrong answer, so that APP_IN_TOOLBOX can only come from the call.
    APP_PLACE place = APP_ON_DESKTOP;
    EXPECT_TRUE(CQV_Pub::AppIsInstalled(APP_ID_ENGMDE, &place));
    EXPECT_EQ(place, APP_IN_TOOLBOX);
    EXPECT_FALSE(CQV_Pub::AppIsInstalled(APP_ID_FLSPLY));
}

TEST_F(Config, TheLayoutIsCompletedAndDecidesAboutSaversAndLock)
{
    Edit(kLayout, "SYSMNG",
         {{"BKGND_MARGIN", "10,20"},
          {"CTN_MARGIN", "4,6"},
          {"CTN_SIZE", "500,300"},
          {"TAB_BTN_CX", "100"},
          {"BTN_GAP", "8,0"}});
    Edit(kLayout, "COM", {{"ICONBAR_SHOW_FLAG", "2"}});
    Edit(kLayout, "DEF_PUBPATH", {{"ALARM_TONE_DEF_PATH", "$(SYS_AUDIO_DIR)Tone.MP3"}});
    Edit(kLayout, "SCREEN_SAVER", {{"TYPE_LIST", "0"}});
    Edit(kLayout, "KEY_LOCK", {{"SUPPORT", "0,0,0"}});
    ASSERT_TRUE(Boot());

    const LONG top = g_pCoreUI->WINDOW.ICONBAR_BOTTOM + 20;
    EXPECT_EQ(g_PubUI.SYSMNG.CLIENT_RECT, (RECT{10, top, 790, 460}));
    // The container is centred in the client area: 780 wide less 500 leaves 280, and 10 + 140 =
    // 150. Its top is the area's top plus the margin of 6.
    EXPECT_EQ(g_PubUI.SYSMNG.CTN_RECT, RECT::At(150, top + 6, 500, 300));
    EXPECT_EQ(g_PubUI.SYSMNG.CTN_TAB_RECT.left, 200);
    EXPECT_EQ(g_PubUI.DEF_PUBPATH.ALARM_TONE_DEF_PATH, u"\\HideNand\\Sys\\Audio\\Tone.wav");
    EXPECT_FALSE(g_AppSharedData.AUTO_SCRNSAVER_ON || g_AppSharedData.AUTO_KEYLOCK_ON);
    // Element 0 is the count, so the list of times is empty.
    EXPECT_EQ(g_AppConfig.BAT_SCRNSAVER_TIME_LIST[0], 0u);

    // Only the gap differs from the first boot, so the move from 200 to 104 is due to it alone.
    Edit(kLayout, "SYSMNG", {{"BTN_GAP", "0,0"}});
    ASSERT_TRUE(Boot());
    EXPECT_EQ(g_PubUI.SYSMNG.CTN_TAB_RECT.left, 104);
}

TEST_F(Config, ASkinThatIsGoneOrBrokenGivesWayToTheDefault)
{
    Edit(kDefaults, "PUBLIC_SETTING", {{"UI_ID", "5"}});
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(CQV_Pub::CurUiIsDefultUI());

    // The folder now exists, so ChooseSkinDir accepts it, but it holds no Config.ini and the load
    // fails. The next Boot must recover without any change to the files.
    ASSERT_TRUE(CreateDirectories(CQV_Pub::GetUiDirByID(5)));
    EXPECT_FALSE(Boot());
    EXPECT_TRUE(Boot());
}

TEST_F(Config, ATvSkinShowsOnlyTheApplicationsOfTheDefaultSkin)
{
    Edit(kConfig, "APP_CONFIG", {{"TVOUT_FLAG", "0,0,0,0,0,0"}});
    Edit(kSkinConfig, "APP_LIST", {{"APP_PAGE_NUM", "1"}, {"APP_ID_LIST_00", "2,10,6"}});
    // Moves a whole skin to the folder that HDMI output looks for; its list can be edited only
    // after the move.
    ASSERT_TRUE(MoveFile(u"\\HideNand\\Sys\\UI\\Light", u"\\HideNand\\Sys\\UI\\1280_720"));
    Edit(u"\\HideNand\\Sys\\UI\\1280_720\\Config.ini", "APP_LIST", {{"APP_ID_LIST_00", "4,7,6,1000,10"}});
    ASSERT_TRUE(Boot());

    // The output type must be set first, because the load asks the device for it. Id 0 is then
    // overridden by the TV skin.
    ASSERT_TRUE(CQV_DeviceAPI::SetTvOutType(TVOUT_HDMI_60) && CQV_Pub::SwitchUI(0));
    EXPECT_EQ(CQV_Pub::GetUiDir(RES_DIR), u"\\HideNand\\Sys\\UI\\1280_720\\Res\\");
    // The TV page holds 7, 6, 1000 and 10, the default skin's page 10 and 6. So 7 goes, 1000 stays
    // as an id beyond APP_ID_NUM, and the TV skin's order is kept.
    EXPECT_THAT(Ids(g_AppConfig.APP_LIST.APP_ID_LIST[0]), ElementsAre(6, 1000, 10));
    EXPECT_FALSE(g_AppConfig.SUPPORT_TOUCH);
    // With LCD output NeedsTvSkin is false again, so a later load goes by the skin's id.
    CQV_DeviceAPI::SetTvOutType(TVOUT_LCD);
}

} // namespace
} // namespace qv::pub
