// The code finder on a whole device, with the data files that the image build makes.
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"

namespace {

// Where the keypads of the skin put their keys.
constexpr POINT kChangeKey{80, 450};
constexpr POINT kDigitZero{760, 273};
constexpr POINT kDigitOne{40, 273};
constexpr POINT kDigitTwo{120, 273};
constexpr POINT kBackspace{760, 331};
// The selector's arrow that moves to the next kind of code.
constexpr POINT kNextType{513, 100};

void TapAll(qv::Device& device, std::initializer_list<POINT> points)
{
    for (const POINT point : points) {
        device.Tap(point.x, point.y);
        ASSERT_TRUE(device.WaitIdle());
    }
}

} // namespace

TEST(FinderScreen, TypedCodesFindTheirPlacesByAreaCodeAndByPostcode)
{
    qv::Device device;
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    ASSERT_TRUE(device.WaitIdle());
    device.Launch("\\HideNand\\Sys\\App\\ToolBox\\QV_Finder.exe");
    ASSERT_TRUE(device.WaitWindow("CQV_FinderDlg"));
    ASSERT_TRUE(device.WaitIdle());
    // The line that the code is typed into stands apart from the band of the selector and the button above it.
    EXPECT_NE(device.Pixel(400, 130), device.Pixel(400, 190));
    // A fresh device types letters; the change key goes on to pinyin and then to digits.
    TapAll(device, {kChangeKey, kChangeKey, kDigitZero, kDigitOne, kDigitZero});
    ASSERT_TRUE(device.WaitText("010"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("北京,东城区,西城区,朝阳区,海淀区"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitWindow("CQV_FinderDlg"));
    ASSERT_TRUE(device.WaitIdle());

    // The same digits as a postcode find nothing; a whole postcode finds its district.
    TapAll(device, {kNextType});
    ASSERT_TRUE(device.WaitText("Postcode"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Nothing was found"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitWindow("CQV_FinderDlg"));
    ASSERT_TRUE(device.WaitIdle());
    TapAll(device,
           {kBackspace, kBackspace, kBackspace, kDigitOne, kDigitZero, kDigitZero, kDigitZero, kDigitTwo, kDigitZero});
    ASSERT_TRUE(device.WaitText("100020"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("朝阳区"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitWindow("CQV_FinderDlg"));
    ASSERT_TRUE(device.WaitIdle());

    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_FinderApp"));
    EXPECT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
}

TEST(FinderScreen, WithoutEitherDataFileTheProgramEndsAtStart)
{
    qv::Device device({.start = false});
    device.Remove("NandFlash/UserApp/Finder/Fnd_ChinaCode.dat");
    device.Remove("NandFlash/UserApp/Finder/Fnd_WorldCode.dat");
    device.Start();
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    device.Launch("\\HideNand\\Sys\\App\\ToolBox\\QV_Finder.exe");
    EXPECT_TRUE(device.WaitLog("Open file UserApp\\Finder\\Fnd_WorldCode.dat faile!"));
    EXPECT_TRUE(device.WaitLog("Leave CQV_FinderApp"));
    EXPECT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
}

TEST(FinderScreen, ATextAreaThatReachesIntoTheKeypadStopsTheProgramAtStart)
{
    qv::Device device;
    constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/TbFinderUI.ini";
    qv::SetIniValue(device, kLayout, "TXT_OFFSET_CY", "400");
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    device.Launch("\\HideNand\\Sys\\App\\ToolBox\\QV_Finder.exe");
    EXPECT_TRUE(device.WaitLog("wrong param g_AppUI.FINDER.TXT_OFFSET_CY!"));
    EXPECT_TRUE(device.WaitLog("Leave CQV_FinderApp"));
}
