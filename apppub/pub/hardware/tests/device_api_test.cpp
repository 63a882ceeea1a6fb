#include "apppub/pub/hardware/device_api.h"

#include "apppub/pub/hardware/fm_api.h"
#include "apppub/testing/app_test.h"
#include "core/lists/pop_menu_data.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "platform/graphics/display.h"
#include "platform/kernel/clock.h"
#include "platform/sound/wave_out.h"

using Api = CQV_DeviceAPI;

class DeviceApi : public qv::AppTest {};

TEST_F(DeviceApi, AveragesTheBatteryOverFourReadings)
{
    device.Set("battery", "80");
    EXPECT_EQ(Api::GetBatteryPercent(true), 80);
    device.Set("battery", "40");
    for (const int average : {70, 60, 50, 40})
        EXPECT_EQ(Api::GetBatteryPercent(), average);

    for (const auto& [percent, state] :
         {std::pair{"50", BATTERY_NORMAL}, {"9", BATTERY_LOW}, {"2", BATTERY_SHUTDOWN}}) {
        device.Set("battery", percent);
        Api::GetBatteryPercent(true);
        EXPECT_EQ(Api::GetBatteryState(), state) << percent;
    }
    Api::SetAdaptAttach(true);
    Api::GetBatteryPercent(true);
    EXPECT_EQ(Api::GetBatteryState(), BATTERY_NORMAL);
}

TEST_F(DeviceApi, VolumeKeysStepTheLevelAndLeaveTheMuteAlone)
{
    g_AppConfig.SYS_VOL_MAX_VAL = {20, 1000};
    EXPECT_EQ(Api::SetVolume(25, VOLUME_BALANCE_LEFT), 20u);
    EXPECT_EQ(waveOutGetVolume(), MAKELONG(1000, 0));
    EXPECT_TRUE(Api::ChangeVolumeByKey(APP_KEY_VOLUME_DOWN, 3));
    EXPECT_EQ(waveOutGetVolume(), MAKELONG(850, 850));

    Api::SetVolume(VOLUME_MUTE_BIT | 1);
    Api::ChangeVolumeByKey(APP_KEY_VOLUME_DOWN, 3);
    EXPECT_EQ(Api::GetVolume(), VOLUME_MUTE_BIT);
    EXPECT_EQ(waveOutGetVolume(), 0u);
    EXPECT_FALSE(Api::ChangeVolumeByKey(APP_KEY_OK));
}

TEST_F(DeviceApi, WakesUpOnTheAlarmsNextDay)
{
    constexpr DWORD kSeven = qv::AlarmWord::kOn | 7 << 8;
    constexpr DWORD kMonday = 1 << (qv::AlarmWord::kSundayBit + 1);
    const struct {
        WORD hour;
        DWORD alarm;
        WORD day, wakeHour;
    } cases[] = {{6, kSeven | kMonday, 1, 7}, {7, kSeven | kMonday, 8, 7}, {7, kSeven | qv::AlarmWord::kOnce, 2, 7},
                 {6, kMonday, 11, 0},         {6, kSeven, 9, 0},           {7, kSeven, 9, 0}};
    for (const auto& row : cases) {
        ASSERT_TRUE(SetLocalTime({.wYear = 2027, .wMonth = 2, .wDay = 1, .wHour = row.hour}));
        ASSERT_TRUE(Api::SetRTCAlarm(row.alarm));
        const SYSTEMTIME wakeUp = qv::platform::PendingWakeUp().value();
        EXPECT_EQ(std::pair(wakeUp.wDay, wakeUp.wHour), std::pair(row.day, row.wakeHour)) << std::hex << row.alarm;
    }
}

TEST_F(DeviceApi, DriversTakeTheConfiguredFunctionsAndLimits)
{
    g_AppConfig.LED_IO_FUNC = {2, 0, 0, 0, 0, 0};
    EXPECT_TRUE(Api::SwitchLED(1, 1)) << "a board with one LED uses it for the second as well";
    EXPECT_EQ(device.Get("leds"), "0 1 0 0 0 0 0");
    EXPECT_FALSE(Api::SwitchLED(2, 1));
    EXPECT_FALSE(Api::SwitchLED(6, 1));

    g_AppConfig.SYS_VOL_GAIN = {1, 8};
    EXPECT_TRUE(Api::SetSysAudioGain(8));
    EXPECT_EQ(device.Get("gain"), "7");
    g_AppConfig.SYS_VOL_GAIN = {0, 8};
    EXPECT_FALSE(Api::SetSysAudioGain(3));
    EXPECT_EQ(device.Get("gain"), "7");

    DWORD state = 5;
    EXPECT_FALSE(Api::GetSwitchKeyState(37, state));
    device.Set("hold-switch", "on");
    EXPECT_TRUE(Api::GetSwitchKeyState(APP_KEY_HOLD_SWITCH, state));
    EXPECT_EQ(state, 1u);

    const qv::Listener window;
    EXPECT_FALSE(Api::RegisterDeviceCallBack(static_cast<DEVICE_CALLBACK>(8), window.GetSafeHwnd(), WM_USER));
    EXPECT_FALSE(Api::RegisterDeviceCallBack(DEVICE_CALLBACK_USB, 0, WM_USER));
}

TEST_F(DeviceApi, BatteryLevelsAndPowerOffFollowTheConfiguration)
{
    g_AppConfig.BATTERY_LEVEL_PER = {80, 60, 40, 20, 5};
    g_pCoreUI->TOPBAR.MAX_VALUE[TOPBAR_BATTERY] = 5;
    for (const auto& [percent, level] : {std::pair{90u, 5}, {80u, 5}, {50u, 3}, {5u, 1}, {3u, 0}})
        EXPECT_EQ(Api::GetBatteryLevel(percent), level) << percent;

    const struct {
        bool refuseWhileCharging, hostPort, charger;
        USB_STATE usb;
        BYTE usbDisk;
        bool allowed;
    } cases[] = {
        {true, true, false, USB_STATE_ATTACHED, EXT_STORAGE_ATTACHED, true},
        {true, true, false, USB_STATE_ATTACHED, EXT_STORAGE_DETACHED, false},
        {true, true, true, USB_STATE_DETACHED, EXT_STORAGE_DETACHED, false},
        {false, true, true, USB_STATE_ATTACHED, EXT_STORAGE_DETACHED, true},
        {false, false, false, USB_STATE_DETACHED, EXT_STORAGE_MOUNTED, false},
    };
    for (const auto& row : cases) {
        g_AppConfig.DSBL_SHUTDOWN_IN_CHG = row.refuseWhileCharging;
        g_AppConfig.OTG_FLAG[0] = row.hostPort;
        Api::SetAdaptAttach(row.charger);
        Api::SetUsbState(row.usb);
        Api::SetExtStorageState(EXT_STORAGE_USB_DISK, row.usbDisk);
        EXPECT_EQ(Api::CanShutDown(), row.allowed) << &row - cases;
    }
}

TEST_F(DeviceApi, TheBackLightIsLimitedAndLeftAloneWhileATvShowsThePicture)
{
    g_AppConfig.LCD_MAX_VAL[LCD_BACKLIGHT] = 10;
    EXPECT_EQ(Api::SetLCDParam(LCD_BACKLIGHT, 50, true), 10u);
    EXPECT_EQ(device.Get("back-light"), "100");
    EXPECT_EQ(g_PubSetting.LCD_PARAM[LCD_BACKLIGHT], 10u);
    EXPECT_EQ(Api::SetLCDParam(LCD_BACKLIGHT, 5), 5u);
    EXPECT_EQ(device.Get("back-light"), "50");
    EXPECT_EQ(g_PubSetting.LCD_PARAM[LCD_BACKLIGHT], 10u) << "not saved";

    g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] = TVOUT_BY_DISPLAY_MODE;
    device.Set("hdmi", "in");
    ASSERT_TRUE(Api::SetTvOutType(TVOUT_HDMI_60));
    EXPECT_EQ(Api::SetLCDParam(LCD_BACKLIGHT, 2, true), 2u);
    EXPECT_EQ(g_PubSetting.LCD_PARAM[LCD_BACKLIGHT], 10u);
    EXPECT_TRUE(Api::SetTvOutType(TVOUT_LCD));
    EXPECT_EQ(device.Get("back-light"), "50");
}

TEST_F(DeviceApi, TheBrightnessMenuPreviewsAndUndoes)
{
    Api::SetLCDParam(LCD_BACKLIGHT, 50, true);
    CQV_PopMenuData menu;
    ASSERT_GT(Api::GetBrightnessMenu(menu), 0u);
    menu.ChangeFocusItem(0);
    menu.ExecuteCallBack(CTL_NOTIFY_CHANGED);
    EXPECT_EQ(device.Get("back-light"), "20");
    menu.ExecuteCallBack(CTL_NOTIFY_CANCEL);
    EXPECT_EQ(device.Get("back-light"), "100");
}

TEST_F(DeviceApi, TurnsTheScreenAndResizesItForATv)
{
    EXPECT_TRUE(Api::SetLcdOrientation(5));
    EXPECT_EQ(qv::ScreenSize(), (SIZE{480, 800}));
    EXPECT_TRUE(Api::IsLcdVerticalRotated());
    EXPECT_FALSE(Api::SetLcdOrientation(LCD_ROTATE_180, LCD_ROTATE_BY_HW_SW));
    EXPECT_TRUE(Api::SetLcdOrientation(LCD_ROTATE_0));

    g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] = TVOUT_BY_DISPLAY_MODE;
    device.Set("hdmi", "in");
    const auto overlayTurns = [] {
        std::vector<bool> turns;
        for (const WORD mode : {LCD_ROTATE_BY_SW, LCD_ROTATE_BY_HW, LCD_ROTATE_BY_HW_SW, LCD_ROTATE_BY_APP})
            turns.push_back(Api::TurnsOsdWithScreen(mode));
        return turns;
    };
    EXPECT_EQ(overlayTurns(), (std::vector{false, false, true, true}));
    EXPECT_TRUE(Api::SetTvOutType(TVOUT_HDMI_60));
    EXPECT_FALSE(Api::SetTvOutType(TVOUT_HDMI_60));
    EXPECT_EQ(qv::ScreenSize(), (SIZE{1280, 720}));
    EXPECT_EQ(overlayTurns(), (std::vector{false, false, false, true})) << "the set is not turned with the panel";
    EXPECT_TRUE(Api::FuncIsForbidByTVOUT(APP_ID_FMPLY));
    EXPECT_TRUE(Api::SetTvOutType(TVOUT_LCD));
    EXPECT_EQ(qv::ScreenSize(), (SIZE{800, 480}));
}

TEST_F(DeviceApi, TheTunerFindsStationsAndAFailureLeavesNothingOn)
{
    device.Set("stations", "91.5,101.7");
    g_AppConfig.FMPLY.HAS_FM_TRANSFER = true;
    {
        CQV_FmAPI tuner;
        DWORD found = 0;
        ASSERT_TRUE(tuner.Open());
        EXPECT_TRUE(tuner.ScanOne(10800, 8750, 0, 0, found));
        EXPECT_EQ(found, 10170u);
        EXPECT_TRUE(tuner.PlayReceive(found));
        EXPECT_TRUE(CQV_FmAPI::IsReceiving());
    }
    EXPECT_FALSE(CQV_FmAPI::IsReceiving());

    // A send the chip refuses leaves it sending the old frequency, and the indicator on to switch it off by.
    ASSERT_TRUE(CQV_FmAPI::PlayTransfer(8800));
    EXPECT_FALSE(CQV_FmAPI::PlayTransfer(5000));
    EXPECT_EQ(device.Get("fm-sending"), "88");
    EXPECT_TRUE(CQV_FmAPI::IsTransfering());
    EXPECT_TRUE(CQV_FmAPI::PlayTransfer(0));
    EXPECT_EQ(device.Get("fm-sending"), "none");

    device.Set("broken-driver", "RFM1:");
    CQV_FmAPI tuner;
    EXPECT_FALSE(tuner.Open());
    EXPECT_FALSE(tuner.Open());
    EXPECT_FALSE(CQV_FmAPI::PlayTransfer(8800));
    EXPECT_FALSE(CQV_FmAPI::IsTransfering());
}
