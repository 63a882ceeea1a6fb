// The settings file and the wallpaper, without the screens.
#include "apppub/testing/app_test.h"
#include "host/simulator/fixture/media.h"
#include "pictures/settings/picbrw_setting.h"
#include "pictures/settings/wallpaper.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kUserFile = "HideNand/Sys/Set/PicBrwSet.ini";

using PictureSettings = qv::AppTest;

} // namespace

// Plants a file with values in and out of range, loads it, then saves and loads it again, so that
// both the correction on reading and the clearing of a system path are seen to hold.
TEST_F(PictureSettings, AreBroughtIntoRangeAndKeepNoSystemPath)
{
    // STAY_TIME_ID=9 lies past the last of the five stay times and must come back as 4, the last
    // valid index; the sort type and the slide values are in range and must come back unchanged.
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

    // After the round trip the folder comes from LAST_PLAY_PATH: a.jpg lies in
    // \NandFlash\Pictures\, so that folder replaces the one on the system volume.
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
    // Both planted values differ from the defaults expected below, so a load that let the user's
    // file through would fail here.
    device.Put(std::string(kUserFile), "[APP_SETTING]\nPLAY_SEQU=2\nLAST_PLAY_PATH=\\NandFlash\\x.png\n");
    PICBRW_APP_SETTING settings;
    ASSERT_TRUE(PicBrw_LoadAppSetting(&settings, true));
    EXPECT_EQ(settings.PLAY_SEQU, 0u);
    EXPECT_EQ(settings.SLIDE_PARAM[0], 14u);
    EXPECT_EQ(settings.LAST_PLAY_PATH, u"");
}

TEST_F(PictureSettings, TheWallpaperRefusesOnlyAJpegTooLongToCoverTheScreen)
{
    // 1000 x 200 covers a 320 x 240 screen at 1200 x 240, more than three times its height.
    struct Case {
        const char* name;
        bool saved;
    };
    for (const Case& test : {Case{"long.jpg", false}, Case{"long.png", true}, Case{"long.bmp", true}}) {
        SCOPED_TRACE(test.name);
        const std::u16string picture = qv::MakeMedia(device, std::string("NandFlash/") + test.name,
                                                     "-f lavfi -i testsrc=size=1000x200 -frames:v 1");
        // Each case starts from the same old content; otherwise a wallpaper saved by one case
        // would make a later refusal look like a change.
        device.Put("NandFlash/wall.bmp", "old");
        EXPECT_EQ(qv::pictures::SaveWallpaper(picture, u"\\NandFlash\\wall.bmp", WALLPAPER_FULL_RATIO, {320, 240},
                                              RGB(16, 24, 32)),
                  test.saved);
        EXPECT_EQ(device.Read("NandFlash/wall.bmp") != "old", test.saved) << "a refusal keeps the old wallpaper";
    }
}
