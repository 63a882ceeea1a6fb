// The settings file, without the screens.
#include "apppub/testing/app_test.h"
#include "pictures/settings/picbrw_setting.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kUserFile = "HideNand/Sys/Set/PicBrwSet.ini";

using PictureSettings = qv::AppTest;

} // namespace

TEST_F(PictureSettings, AreBroughtIntoRangeAndKeepNoSystemPath)
{
    device.Put(std::string(kUserFile),
               "[APP_SETTING]\nSORT_TYPE=2\nSLIDE_PARAM=3,12,2\nSTAY_TIME_ID=9\nAUTO_PLAY=1\n"
               "LAST_LIST_DIR=\\HideNand\\Sys\\\nLAST_PLAY_PATH=\\NandFlash\\Pictures\\a.jpg\n");
    PICBRW_APP_SETTING settings;
    ASSERT_TRUE(PicBrw_LoadAppSetting(&settings));
    EXPECT_EQ(settings.SORT_TYPE, 2u);
    EXPECT_EQ(settings.SLIDE_PARAM, (std::array<DWORD, 3>{3, 12, 2}));
    EXPECT_EQ(settings.STAY_TIME_ID, 4u) << "five stay times in the configuration";
    EXPECT_EQ(settings.StayTime(), 30'000u);
    EXPECT_EQ(settings.AUTO_PLAY, 1);

    settings.LAST_LIST_DIR = u"\\HideNand\\Sys\\UI\\";
    ASSERT_TRUE(PicBrw_SaveAppSetting(settings));
    PICBRW_APP_SETTING again;
    ASSERT_TRUE(PicBrw_LoadAppSetting(&again));
    EXPECT_EQ(again.LAST_PLAY_PATH, u"\\NandFlash\\Pictures\\a.jpg");
    EXPECT_EQ(again.LAST_LIST_DIR, u"\\NandFlash\\Pictures\\") << "the system volume is never remembered";
    EXPECT_FALSE(PicBrw_LoadAppSetting(nullptr));
}

TEST_F(PictureSettings, TheDefaultsComeFromTheFactorysFileWhateverTheUsersSays)
{
    device.Put(std::string(kUserFile), "[APP_SETTING]\nPLAY_SEQU=2\nLAST_PLAY_PATH=\\NandFlash\\x.png\n");
    PICBRW_APP_SETTING settings;
    ASSERT_TRUE(PicBrw_LoadAppSetting(&settings, true));
    EXPECT_EQ(settings.PLAY_SEQU, 0u);
    EXPECT_EQ(settings.SLIDE_PARAM[0], 14u);
    EXPECT_EQ(settings.LAST_PLAY_PATH, u"");
}
