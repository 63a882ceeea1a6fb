// FmPlySet.ini, read and written without the screen.
#include "apppub/testing/app_test.h"
#include "audio/radio/fmply_setting.h"

namespace {

constexpr std::string_view kSettings = "HideNand/Sys/Set/FmPlySet.ini";

class RadioSettings : public qv::AppTest {
protected:
    FMPLY_APP_SETTING Load(std::string_view file)
    {
        device.Put(kSettings, file);
        FMPLY_APP_SETTING setting;
        EXPECT_TRUE(FmPly_LoadAppSetting(&setting));
        return setting;
    }

    static std::vector<DWORD> Channels(const FMPLY_APP_SETTING& setting)
    {
        // Entries from TOTAL_NUM on are no part of the table and stay out of the comparison.
        return {setting.CHANNELS.begin(), setting.CHANNELS.begin() + setting.TOTAL_NUM};
    }
};

TEST_F(RadioSettings, MissingChannelsAndThoseOutsideTheRegionAreDroppedAndTheRestCloseUp)
{
    // Region 1 spans 76.0 to 90.0 MHz: 95.0 MHz lies outside it.
    const FMPLY_APP_SETTING setting =
        Load("[APP_SETTING]\nREGION_ID=1\nBKGND_PLAY=1\nFOCUS_ID=3\nTOTAL_NUM=5\n0=7600\n1=8000\n3=9500\n4=9000\n");
    // Slot 2 has no key and slot 3 is out of range, while 9000 on the region's upper end is kept:
    // five slots become three.
    EXPECT_THAT(Channels(setting), ::testing::ElementsAre(7600u, 8000u, 9000u));
    EXPECT_EQ(setting.REGION_ID, 1);
    EXPECT_EQ(setting.BKGND_PLAY, 1);
    EXPECT_EQ(setting.FOCUS_ID, 3u);
}

TEST_F(RadioSettings, ACountBeyondTheTableReadsNoMoreThanItHolds)
{
    std::string file = "[APP_SETTING]\nTOTAL_NUM=500\n";
    // The frequencies run from 8750 to 8849 again and again, so that the table's size limits the
    // count and not the region.
    for (int i = 0; i < 500; ++i)
        file += qv::Format("%d=%d\n", i, 8750 + i % 100);
    EXPECT_EQ(Load(file).TOTAL_NUM, FMPLY_APP_SETTING::kMaxChannels);
}

TEST_F(RadioSettings, AWrittenTableComesBackWhole)
{
    EXPECT_FALSE(FmPly_LoadAppSetting(nullptr));
    FMPLY_APP_SETTING setting;

    // A shorter table leaves none of the longer one's keys behind.
    Load("[APP_SETTING]\nTOTAL_NUM=3\n0=8800\n1=8900\n2=9000\n");
    setting = {.REGION_ID = 2, .HAS_DEF_NAME = 0, .FOCUS_ID = 1, .TOTAL_NUM = 2, .CHANNELS = {10000, 8750}};
    ASSERT_TRUE(FmPly_SaveAppSetting(&setting));
    // Key 2 held 9000 in the longer table; the shorter one has only the keys 0 and 1.
    EXPECT_EQ(device.Read(kSettings).find("2="), std::string::npos) << device.Read(kSettings);
    FMPLY_APP_SETTING again;
    ASSERT_TRUE(FmPly_LoadAppSetting(&again));
    // 10000 stays ahead of 8750: the table keeps the order it was saved in and is not sorted.
    EXPECT_THAT(Channels(again), ::testing::ElementsAre(10000u, 8750u));
    EXPECT_EQ(again.REGION_ID, 2);
    EXPECT_EQ(again.FOCUS_ID, 1u);
}

} // namespace
