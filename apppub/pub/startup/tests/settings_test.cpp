/*
 * Checks how settings are read, repaired, saved and moved, by editing ini files on the device and
 * starting the library again. Boot() clears the shared section first, so the settings seen
 * afterwards came through the files and not from memory. Tests that edit the user's settings boot
 * once beforehand, because Edit() needs an existing file to open. The log files are checked here
 * too, since their number is kept among the settings.
 */
#include "apppub/pub/startup/tests/startup_test.h"
#include "platform/kernel/clock.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"

namespace qv::pub {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Settings = StartupTest;

// Eight groups of three numbers. Only the first ends in 900, so index 2 tells whether this data
// was carried over.
constexpr std::string_view kCalibration =
    "1,2,900, 0,0,1000, 0,0,1000, 0,0,1000, 0,0,1000, 0,0,1000, 0,0,1000, 0,0,1500";

TEST_F(Settings, SurviveARestartEvenWhenTheDefaultsAreLost)
{
    ASSERT_TRUE(Boot());
    // The top bit is set: 0x803E0700 is 2151548672 unsigned but negative as a signed 32-bit
    // number, so the text in the file shows which way it was written.
    g_PubSetting.ALARM[0] = 0x803E0700;
    g_PubSetting.VOLUME = 7;
    ASSERT_TRUE(CQV_Pub::SavePubSetting());
    EXPECT_THAT(ReadWholeText(kSettings).value_or(""), HasSubstr("\r\nALARM=2151548672,"));
    ASSERT_TRUE(CQV_Pub::SavePubPathSetting("KEY_TONE_PATH", u"$(SD_CARD_DIR)滴.wav"));

    // Their loss is logged before any setting is known, and a first record saves the settings.
    DeleteFile(kDefaults);
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Boot());
    EXPECT_EQ(g_PubSetting.ALARM[0], 0x803E0700);
    EXPECT_EQ(g_PubSetting.VOLUME, 7u);
    EXPECT_EQ(CQV_Pub::LoadPubPathSetting("KEY_TONE_PATH"), u"\\Storage Card\\滴.wav");
    EXPECT_EQ(CQV_Pub::LoadPubPathSetting("KEY_TONE_PATH", /*fromDefault*/ true), u"");
    EXPECT_THAT(device.Read("HideNand/Sys/Log/LogApp00.txt"), HasSubstr("first time"));
    EXPECT_THAT(device.Read("HideNand/Sys/Log/LogApp01.txt"), HasSubstr("Can't open ini file"));

    // Files written before words were written unsigned hold them signed.
    Edit(kSettings, "PUBLIC_SETTING", {{"ALARM", "-1073740032,0,0,0,0"}});
    ASSERT_TRUE(Boot());
    // -1073740032 plus 2^32 is 3221227264, which is 0xC0000700.
    EXPECT_EQ(g_PubSetting.ALARM[0], 0xC0000700);
}

TEST_F(Settings, AreBroughtIntoRange)
{
    ASSERT_TRUE(Boot());
    Edit(kDefaults, "PUBLIC_SETTING", {{"LANGUAGE_ID", "9"}});
    Edit(kSettings, "PUBLIC_SETTING",
         {{"TEXT_COLOR_ID", "14,3"},
          {"BK_MASK_COLOR_ID", "12"},
          {"VOLUME", "32786"},
          {"REC_QUALITY", "7"},
          {"LANGUAGE_ID", "9"},
          {"LCD_PARAM", "0,99,5"},
          {"SCRN_SAVER_ID", "9"},
          {"SCREEN_CLBR_SAVED", "1"},
          {"SCREEN_CLBR_DATA", "5,5,499"}});
    ASSERT_TRUE(Boot());

    // An index that is too high comes down to the last valid one and its good neighbour stays: 14
    // becomes 11, 3 is kept.
    EXPECT_THAT(g_PubSetting.TEXT_COLOR_ID, ElementsAre(11, 3));
    EXPECT_EQ(g_PubSetting.BK_MASK_COLOR_ID, 10u);
    EXPECT_EQ(g_PubSetting.VOLUME, 18u);
    // Element 0 of the list serves as its count, so the highest index is one less. The screen
    // saver's list works the same way.
    EXPECT_EQ(g_PubSetting.REC_QUALITY, g_AppConfig.ADOREC.BITRATE_LIST[0] - 1u);
    EXPECT_EQ(g_PubSetting.LANGUAGE_ID, CQV_Pub::GetLangNum() - 1);
    EXPECT_EQ(g_PubSettingDef.LANGUAGE_ID, CQV_Pub::GetLangNum() - 1);
    // 0 is raised to the first minimum, 99 is lowered to the second maximum, and 5 is already in
    // range.
    EXPECT_THAT(g_PubSetting.LCD_PARAM, ElementsAre(g_AppConfig.LCD_MIN_VAL[0], g_AppConfig.LCD_MAX_VAL[1], 5));
    EXPECT_EQ(g_PubSetting.SCRN_SAVER_ID, g_PubUI.SCREEN_SAVER.TYPE_LIST[0] - 1u);
    // A bad calibration is not clamped number by number: the default data replaces it whole and
    // the saved flag is cleared.
    EXPECT_EQ(g_PubSetting.SCREEN_CLBR_SAVED, 0);
    EXPECT_EQ(g_PubSetting.SCREEN_CLBR_DATA, g_PubSettingDef.SCREEN_CLBR_DATA);
}

TEST_F(Settings, DamagedDefaultsComeFromTheBackupOrAreBuiltIn)
{
    // TIME_MODE is the marker here: it reads 0 if the whole file was replaced and 1 if the damaged
    // file was kept.
    const Values damage = {{"LCD_PARAM", "1,1,1"}, {"TIME_MODE", "1"}};
    Edit(kDefaults, "PUBLIC_SETTING", damage);
    ASSERT_TRUE(Boot());
    EXPECT_EQ(g_PubSettingDef.TIME_MODE, 0u);

    // The first start put the good file back, so the damage is done again, now with no backup to
    // turn to. LCD_PARAM then gets built-in values while TIME_MODE keeps what the file says.
    Edit(kDefaults, "PUBLIC_SETTING", damage);
    device.Remove("Windows/QVApp.dat");
    ASSERT_TRUE(Boot());
    EXPECT_THAT(g_PubSettingDef.LCD_PARAM, ElementsAre(6, 6, 6));
    EXPECT_EQ(g_PubSettingDef.TIME_MODE, 1u);
}

TEST_F(Settings, AFirstRunSetsTheClockUnlessItFollowsAnUpgrade)
{
    Edit(kConfig, "APP_CONFIG", {{"SYS_DEF_TIME", "2011,5,26"}, {"FACTORY_SET_LIST", "-1,2"}});
    // This file makes the start count as following an upgrade. Its calibration is taken over, its
    // VOLUME=1 is not, and it is deleted afterwards.
    device.Put("NandFlash/__PublicSet.ini",
               Format("[PUBLIC_SETTING]\nVOLUME=1\nSCREEN_CLBR_SAVED=1\nSCREEN_CLBR_DATA=%s\n", kCalibration));
    SetSystemTime({.wYear = 2030, .wMonth = 6, .wDay = 1});
    ASSERT_TRUE(Boot());
    // The upgrade's file is gone by now, but settings exist, so this is no first run and the clock
    // still stays at 2030.
    ASSERT_TRUE(Boot());
    EXPECT_EQ(GetSystemTime().wYear, 2030);
    EXPECT_EQ(g_PubSetting.SCREEN_CLBR_DATA[2], 900);
    EXPECT_EQ(g_PubSetting.VOLUME, g_PubSettingDef.VOLUME);
    EXPECT_EQ(g_PubSetting.POWER_TIME_ID[POWER_TIME_BAT_BKLTOFF], 2u);
    EXPECT_FALSE(device.Exists("NandFlash/__PublicSet.ini"));

    DeleteFile(kSettings);
    ASSERT_TRUE(Boot());
    EXPECT_EQ(GetSystemTime().wYear, 2011);
}

TEST_F(Settings, SettingsAndLogMoveWhenTheirFoldersCannotBeMade)
{
    // A plain file under the folder's name keeps the folder from being made.
    device.Put("HideNand/Sys/Set", "a file");
    device.Put("HideNand/Sys/Log", "a file");
    ASSERT_TRUE(Boot());
    EXPECT_EQ(CQV_Pub::GetAppDir(SYS_SET_DIR), u"\\HideNand\\Sys\\Set2\\");
    EXPECT_THAT(device.Read("NandFlash/Log/LogApp00.txt"), HasSubstr("first time"));

    device.Remove("HideNand/Sys/Set2");
    device.Put("HideNand/Sys/Set2", "a file");
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(device.Exists("NandFlash/__Set/PublicSet.ini"));
    EXPECT_TRUE(GetFileAttributes(u"\\NandFlash\\__Set") & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(Settings, EachBootThatLogsBeginsTheNextOfTenFiles)
{
    ASSERT_TRUE(Boot());
    // 9 is the last number: the old LogApp09.txt is begun afresh, not appended to, and the next
    // boot finds 0.
    Edit(kSettings, "PUBLIC_SETTING", {{"LOG_FILE_ID", "9"}});
    device.Put("HideNand/Sys/Log/LogApp09.txt", "ten boots ago");
    ASSERT_TRUE(Boot());
    CQV_Pub::PrintToLogFile(APP_ID_MAIN, "%d%%\r\n", 5);
    CQV_Pub::WPrintToLogFile(APP_ID_EBOOK, u"%s\r\n", u"书");
    // The comparison is exact, so it also shows that this boot wrote no record of its own. The
    // wide text arrives in GBK, where 书 is the bytes CA E9.
    EXPECT_EQ(device.Read("HideNand/Sys/Log/LogApp09.txt"),
              ">>Start logging...\r\n::APP/MAIN:\t5%\r\n::APP/EBOOK:\t\xCA\xE9\r\n");

    ASSERT_TRUE(Boot());
    EXPECT_EQ(g_PubSetting.LOG_FILE_ID, 0);
}

} // namespace
} // namespace qv::pub
