#include "apppub/dialogs/screen_clbr_dlg.h"
#include "apppub/dialogs/tests/dialog_test.h"
#include "apppub/pub/startup/steps.h"

class Calibration : public DialogTest {
protected:
    void Calibrate(std::initializer_list<POINT> taps)
    {
        Open("Tap the centre", [] { return CQV_ScreenClbrDlg::ScreenCalibration(); });
        for (const POINT tap : taps)
            Tap(tap);
        EXPECT_EQ(Result(), IDOK);
    }
};

TEST_F(Calibration, StoresAWeightForEachCornerFromUncorrectedTaps)
{
    // The second round would go wrong if it saw the taps as the first has corrected them.
    for (int round = 0; round < 2; ++round) {
        Calibrate({{64, 54}, {400, 100}, {64, 426}, {736, 426}, {736, 54}, {400, 240}});
        EXPECT_TRUE(device.WaitText("calibrated"));
        EXPECT_EQ(g_PubSetting.SCREEN_CLBR_SAVED, 1);
        EXPECT_THAT(std::span(g_PubSetting.SCREEN_CLBR_DATA).last(6),
                    testing::ElementsAre(756, 736, 1059, 44, 54, 1053));
    }
}

TEST_F(Calibration, AFailureKeepsTheOldValues)
{
    const auto before = g_PubSetting.SCREEN_CLBR_DATA;
    Calibrate({{400, 100}, {400, 100}, {400, 100}});
    EXPECT_TRUE(device.WaitText("failed"));

    g_PubUI.SCRN_CLBR.MAX_OFFSET = 400;
    Calibrate({{44, 44}, {44, 436}, {402, 436}, {756, 44}, {400, 240}});
    EXPECT_TRUE(device.WaitLog("ClbrData[G2]: XDiv(400-402) is invalid!"));
    Calibrate({{44, 44}, {44, 436}, {756, 436}, {756, 200}, {400, 240}});
    EXPECT_TRUE(device.WaitLog("ClbrData[G3]: Error calibration value: 4900!"));
    EXPECT_EQ(g_PubSetting.SCREEN_CLBR_SAVED, 0);
    EXPECT_EQ(g_PubSetting.SCREEN_CLBR_DATA, before);
}

// The exit key leaves at any point and keeps what was there; each cross that is taken counts on.
TEST_F(Calibration, TheExitKeyLeavesAndTheHintCountsTheCrosses)
{
    const auto before = g_PubSetting.SCREEN_CLBR_DATA;
    Open("1 / 5", [] { return CQV_ScreenClbrDlg::ScreenCalibration(); });
    Tap({64, 54});
    EXPECT_TRUE(device.WaitText("2 / 5"));
    Keys({"exit"});
    EXPECT_EQ(Result(), IDOK);
    EXPECT_EQ(g_PubSetting.SCREEN_CLBR_DATA, before);
}

// It is drawn in the skin's colours: a dark ground in the dark skin, a light one in the light skin.
TEST_F(Calibration, IsDrawnInTheColoursOfEachSkin)
{
    constexpr POINT kBlank{400, 400};
    const auto brightness = [](COLORREF color) { return GetRValue(color) + GetGValue(color) + GetBValue(color); };
    const auto ground = [&](DWORD skin) {
        EXPECT_TRUE(qv::pub::LoadPubUiPath(skin) && qv::pub::LoadPubUI());
        Open("1 / 5", [] { return CQV_ScreenClbrDlg::ScreenCalibration(); });
        EXPECT_TRUE(device.WaitIdle());
        const COLORREF color = device.Pixel(kBlank.x, kBlank.y);
        Keys({"exit"});
        EXPECT_EQ(Result(), IDOK);
        return color;
    };
    constexpr DWORD kDark = 0, kLight = 1;
    EXPECT_LT(brightness(ground(kDark)), 3 * 128);
    EXPECT_GT(brightness(ground(kLight)), 3 * 128);
    EXPECT_TRUE(qv::pub::LoadPubUiPath(kDark) && qv::pub::LoadPubUI());
}
