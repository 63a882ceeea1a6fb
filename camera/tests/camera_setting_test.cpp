#include "camera/camera_setting.h"
#include "camera/camera_ui.h"
#include "core/state/app_key.h"

#include <gmock/gmock.h>

namespace {

void Load(CQV_Ini& ini, std::string_view text)
{
    ASSERT_TRUE(ini.Load({reinterpret_cast<const BYTE*>(text.data()), text.size()}));
}

CAMERA_SETTING Read(std::string_view file, const CAMERA_SETTING::Context& context, bool fromDefaultCopy = false)
{
    CQV_Ini ini;
    Load(ini, file);
    const auto section = ini.Section("APP_SETTING");
    CAMERA_SETTING setting;
    setting.Read(&section, fromDefaultCopy, context);
    return setting;
}

TEST(CameraSetting, ACameraKeyChoosesTheModeOverTheSavedOne)
{
    constexpr std::string_view kSaved = "[APP_SETTING]\nLAST_CAMERA_MODE=1\n";
    EXPECT_EQ(Read(kSaved, {.launchKey = APP_KEY_RECORD_VIDEO}).LAST_CAMERA_MODE, CAM_MODE_DV);
    EXPECT_EQ(Read("[APP_SETTING]\nLAST_CAMERA_MODE=2\n", {.launchKey = APP_KEY_TAKE_PHOTO}).LAST_CAMERA_MODE,
              CAM_MODE_DC);
    EXPECT_EQ(Read("[APP_SETTING]\nLAST_CAMERA_MODE=2\n", {.launchKey = APP_KEY_NONE}).LAST_CAMERA_MODE, CAM_MODE_DV);
    // A mode that is none of the two would leave the camera without a preview.
    EXPECT_EQ(Read("[APP_SETTING]\nLAST_CAMERA_MODE=7\n", {}).LAST_CAMERA_MODE, CAM_MODE_DC);
    EXPECT_EQ(Read("[APP_SETTING]\nLAST_CAMERA_MODE=1\n", {.avIn = true}).LAST_CAMERA_MODE, CAM_MODE_DV);
}

TEST(CameraSetting, AutomaticFlashNeedsADeviceThatOffersItAndTheShutterVolumeItsChoices)
{
    constexpr std::string_view kFile = "[APP_SETTING]\nDC_FLASH_LIGHT=2\nDV_FLASH_LIGHT=1\nCAPTURE_VOLUME=3\n";
    const CAMERA_SETTING plain = Read(kFile, {.autoFlash = false, .volumeChoices = 2});
    EXPECT_EQ(plain.DC_FLASH_LIGHT, FLASH_LIGHT_OFF);
    EXPECT_EQ(plain.DV_FLASH_LIGHT, FLASH_LIGHT_ON);
    EXPECT_EQ(plain.CAPTURE_VOLUME, 1U);
    const CAMERA_SETTING rich = Read(kFile, {.autoFlash = true, .volumeChoices = 0});
    EXPECT_EQ(rich.DC_FLASH_LIGHT, FLASH_LIGHT_AUTO);
    EXPECT_EQ(rich.CAPTURE_VOLUME, 3U);
}

TEST(CameraSetting, TheDefaultCopyTakesItsSizesFromTheLayoutAndNoFileGivesTheBuiltInValues)
{
    constexpr std::string_view kFile = "[APP_SETTING]\nLAST_DV_MODE=5\nLAST_AVIN_MODE=6\nLAST_DC_MODE=7\n";
    const CAMERA_SETTING::Context context{.factorySizes = {1, 2, 3}};
    const CAMERA_SETTING camera = Read(kFile, context, true);
    EXPECT_EQ(camera.LAST_DV_MODE, 1U);
    EXPECT_EQ(camera.LAST_DC_MODE, 2U);
    auto avIn = context;
    avIn.avIn = true;
    EXPECT_EQ(Read(kFile, avIn, true).LAST_DV_MODE, 3U);
    EXPECT_EQ(Read(kFile, context, false).LAST_DV_MODE, 5U);

    CAMERA_SETTING none;
    none.CAPTURE_VOLUME = 0;
    none.Read(nullptr, false, context);
    EXPECT_EQ(none.LAST_CAMERA_MODE, CAM_MODE_DC);
    EXPECT_THAT(none.SCREEN_PARAM, testing::ElementsAre(4, 4, 3));
    EXPECT_EQ(none.CAPTURE_VOLUME, 3U);
}

TEST(CameraSetting, TheRecorderKeepsTheCamerasModesAndNoZoomIsKept)
{
    CQV_Ini ini;
    Load(ini, "[APP_SETTING]\nLAST_CAMERA_MODE=1\nLAST_DV_MODE=4\nDIGITAL_ZOOM=2\n");
    CAMERA_SETTING setting;
    setting.LAST_CAMERA_MODE = CAM_MODE_DV;
    setting.LAST_DV_MODE = 9;
    setting.DIGITAL_ZOOM = 3;
    setting.NIGHT_MODE = {1, 1};
    setting.Write(ini, {.avIn = true});
    const auto saved = ini.Section("APP_SETTING");
    DWORD value = 0;
    EXPECT_TRUE(saved.Read("LAST_CAMERA_MODE", value));
    EXPECT_EQ(value, 1U);
    EXPECT_TRUE(saved.Read("LAST_DV_MODE", value));
    EXPECT_EQ(value, 4U);
    EXPECT_TRUE(saved.Read("LAST_AVIN_MODE", value));
    EXPECT_EQ(value, 9U);
    EXPECT_TRUE(saved.Read("DIGITAL_ZOOM", value));
    EXPECT_EQ(value, 2U);
    EXPECT_FALSE(saved.Optional().Has("NIGHT_MODE"));
}

TEST(CameraLayout, ListsAreBroughtIntoTheTablesAndTimesOfZeroMeanNever)
{
    CQV_Ini ini;
    Load(ini, "[CAMERA]\nROTATE_MODE=0,0\nUI_SHOW_TIME=0,0,0,0,3000,2000,0\n"
              "FINISH_ANI_PARAM=4,50,3\nFINISH_ANI_MAX_RECT=10,10,100,80\n"
              "[CAMSET]\nDV_MODE_LIST=2,1,12\nDC_MODE_LIST=2,3,9\nDC_PREV_MODE=5\n");
    CAMERA_UI ui;
    ui.Read(ini, /*avIn=*/false, /*touch=*/false);
    EXPECT_THAT(std::span(ui.CAMSET.DV_MODE_LIST).first(3), testing::ElementsAre(2, 2, 10));
    EXPECT_THAT(std::span(ui.CAMSET.DC_MODE_LIST).first(3), testing::ElementsAre(2, 3, 8));
    EXPECT_EQ(ui.CAMSET.DC_PREV_MODE, 1);
    EXPECT_THAT(ui.CAMERA.UI_SHOW_TIME,
                testing::ElementsAre(kShowForever, kShowForever, kShowForever, kShowForever, 3000, 2000, 6000));
    EXPECT_EQ(ui.CAMERA.FINISH_ANI_MAX_RECT.cx, 98);
    EXPECT_EQ(ui.CAMERA.FINISH_ANI_MAX_RECT.cy, 78);
    EXPECT_EQ(ui.HOTKEY.CAPTURE_KEY, APP_KEY_NONE);
}

TEST(CameraLayout, TheRecorderHasNoPhotoControlsAndItsOwnSizes)
{
    CQV_Ini ini;
    Load(ini, "[CAMERA]\nROTATE_MODE=0,0\nMODE_ICON_RECT=1,2,30,40\nDC_STATE_ICON_RECT=1,2,30,40\n"
              "[CAMSET]\nDV_MODE_LIST=1,5\n[HOTKEY]\nMULTI_CAPTURE_KEY=30\nCAPTURE_KEY=4\n"
              "[AVIN]\nAVIN_MODE_LIST=3,1,4,40\nCAPTURE_KEY=31\n");
    CAMERA_UI ui;
    ui.Read(ini, /*avIn=*/true, /*touch=*/false);
    EXPECT_EQ(ui.CAMERA.MODE_ICON_RECT.cx, 0);
    EXPECT_EQ(ui.CAMERA.DC_STATE_ICON_RECT.cx, 0);
    // A row beyond the table is its last; the stills' rows stay, as the recorder may use any.
    EXPECT_THAT(std::span(ui.VideoModes(true)).first(4), testing::ElementsAre(3, 1, 4, 10));
    EXPECT_EQ(ui.HOTKEY.CAPTURE_KEY, 31);
    EXPECT_EQ(ui.HOTKEY.MULTI_CAPTURE_KEY, APP_KEY_NONE);
}

TEST(CameraLayout, SettingsIndexesBeyondTheirListsTakeTheLastElementAndEmptyListsTheFirst)
{
    CQV_Ini ini;
    Load(ini, "[CAMERA]\nROTATE_MODE=0,0\n[CAMSET]\nDV_MODE_LIST=3,2,5,7\nDC_MODE_LIST=2,0,1\n"
              "BRIGHTNESS_LIST=3,-1,0,1\nCONTRAST_LIST=2,0,1\nSATURATION_LIST=1,0\nFIT_MODE_LIST=0\n"
              "MULTI_SHOOT_NUM_LIST=3,3,5,10\nSELF_SHOOT_DELAY_LIST=2,2000,5000\n[AVIN]\nAVIN_MODE_LIST=1,3\n");
    CAMERA_UI ui;
    ui.Read(ini, /*avIn=*/false, /*touch=*/false);
    CAMERA_SETTING setting;
    setting.LAST_DV_MODE = 3;
    setting.LAST_DC_MODE = 1;
    setting.SCREEN_PARAM = {4, 4, 3};
    setting.FIT_MODE_ID = {2, 0};
    setting.MULTI_SHOOT_NUM_ID = 99;
    setting.SELF_SHOOT_DELAY_ID = 1;
    ui.ClampSettingIndexes(setting, false);
    EXPECT_EQ(setting.LAST_DV_MODE, 2U);
    EXPECT_EQ(setting.LAST_DC_MODE, 1U);
    EXPECT_THAT(setting.SCREEN_PARAM, testing::ElementsAre(2, 1, 0));
    EXPECT_THAT(setting.FIT_MODE_ID, testing::ElementsAre(0, 0));
    EXPECT_EQ(setting.MULTI_SHOOT_NUM_ID, 2U);
    EXPECT_EQ(setting.SELF_SHOOT_DELAY_ID, 1U);
    // A burst of the clamped index takes pictures, where one beyond the list would take none.
    EXPECT_EQ(ListValue(ui.CAMSET.MULTI_SHOOT_NUM_LIST, setting.MULTI_SHOOT_NUM_ID), 10);

    CQV_Ini recorder;
    Load(recorder, "[CAMERA]\nROTATE_MODE=0,0\n[CAMSET]\nDV_MODE_LIST=3,2,5,7\n[AVIN]\nAVIN_MODE_LIST=1,3\n");
    ui.Read(recorder, /*avIn=*/true, /*touch=*/false);
    setting.LAST_DV_MODE = 2;
    ui.ClampSettingIndexes(setting, true);
    EXPECT_EQ(setting.LAST_DV_MODE, 0U);
}

} // namespace
