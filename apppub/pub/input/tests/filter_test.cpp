/*
 * Feeds window messages through CQV_Pub::PreTranslateMessage and checks what the program still
 * gets, what the listening windows are sent and which state the shared data ends in. Time is
 * passed as step messages, so more than an hour of idling needs no waiting. The Power tests set
 * short, known times and start the countdowns afresh. Touch correction and the count set at
 * startup are tested without the filter.
 */
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/input/touch_correction.h"
#include "apppub/pub/startup/tests/startup_test.h"
#include "apppub/testing/app_test.h"
#include "core/state/top_bar.h"
#include "platform/window/window.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using Heard = qv::Listener::Heard;

namespace {

class Filter : public qv::AppTest {
protected:
    Filter()
    {
        CQV_Pub::RegisterDsktpWnd(desktop.GetSafeHwnd());
        g_PubSetting.KEY_TONE_ON = false;
    }

    /// The message as the program gets it; nothing when the filter keeps it.
    std::optional<Heard> Pass(UINT message, WPARAM wParam = 0, UINT flags = 0, LPARAM lParam = 0)
    {
        MSG msg{program.GetSafeHwnd(), message, wParam, lParam};
        if (CQV_Pub::PreTranslateMessage(msg.hwnd, msg, flags))
            return std::nullopt;
        // The filter takes msg by reference and may rewrite it, so the result shows changed keys,
        // counts and messages.
        return Heard{msg.message, msg.wParam, msg.lParam};
    }

    // Each step stands for 2 seconds; an odd number would be rounded up, 5 giving three steps.
    void Idle(int seconds)
    {
        for (; seconds > 0; seconds -= 2)
            Pass(WM_PUB_SYS_STATE_STEP, 2);
    }

    // Created before program, which therefore covers it; the test of screens that cannot be drawn
    // relies on that.
    qv::Listener desktop;
    qv::Listener program;
};

class Power : public Filter {
protected:
    Power()
    {
        // Choice 0 of {1, 10} is 10 seconds. The lists below therefore give 10 seconds of half
        // bright, 30 to dark, 100 to the automatic power off and 1000 to the sleep power off.
        g_PubSetting.POWER_TIME_ID.fill(0);
        g_PubSetting.KEYLOCK_TIME_ID = 0;
        g_PubUI.SYSMNG.RESET_SLEEP_TIME_FLAG = false;
        g_AppConfig.HALF_BKLT_TIME_LIST = {1, 10};
        g_AppConfig.BAT_BKLTOFF_TIME_LIST = {1, 30};
        g_AppConfig.BAT_AUTO_PWOFF_TIME_LIST = {1, 100};
        g_AppConfig.BAT_SLEEP_PWOFF_TIME_LIST = {1, 1000};
        g_PubSetting.LCD_PARAM[LCD_BACKLIGHT] = 8;
        // Comes last because it loads the counts from the settings above: the back light starts at
        // 30 - 10 = 20.
        CQV_Pub::ResetPowerTimer();
    }
};

} // namespace

TEST_F(Filter, CountsAHeldKeyAndKeepsItsRelease)
{
    EXPECT_EQ(Pass(WM_KEYUP, APP_KEY_OK), (Heard{WM_KEYUP, APP_KEY_OK, 0}));
    Pass(WM_KEYDOWN, APP_KEY_DOWN);
    // The second press in a row arrives with the repeat count 2 in lParam, and the release after
    // it is kept.
    EXPECT_EQ(Pass(WM_KEYDOWN, APP_KEY_DOWN), (Heard{WM_KEYDOWN, APP_KEY_DOWN, 2}));
    EXPECT_FALSE(Pass(WM_KEYUP, APP_KEY_DOWN));

    Pass(WM_KEYDOWN, APP_KEY_UP);
    // With these flags the release of a held key does pass, with its count of 1, and up becomes
    // left.
    EXPECT_EQ(Pass(WM_KEYUP, APP_KEY_UP, PRETRANS_PASS_HELD_KEY_UP | PRETRANS_TURN_DIRECTIONS),
              (Heard{WM_KEYUP, APP_KEY_LEFT, 1}));
    EXPECT_FALSE(Pass(WM_KEYUP, 5000));
}

TEST_F(Filter, ASlideSwitchTurnedOnIsNoHeldKeyThatSwallowsTheNextPress)
{
    for (const WPARAM slide : {APP_KEY_CAMERA_MODE_SWITCH, APP_KEY_FUNC_SWITCH}) {
        EXPECT_TRUE(Pass(WM_KEYDOWN, slide)) << slide;
        // The switch stays down while it is on, so its press must not count as held: the release
        // of OK would then be kept.
        EXPECT_EQ(Pass(WM_KEYUP, APP_KEY_OK), (Heard{WM_KEYUP, APP_KEY_OK, 0})) << slide;
        EXPECT_TRUE(Pass(WM_KEYUP, slide)) << slide;
    }
}

TEST_F(Filter, AHeldCaptureKeyTakesOnePicture)
{
    CQV_Pub::SetCaptureScreenKey(APP_KEY_SUBTITLE);
    for (int press = 0; press < 2; ++press) {
        // Two presses of four repeats each: a picture for each repeat would make eight and reach
        // Capture002.
        for (int repeat = 0; repeat < 4; ++repeat)
            Pass(WM_KEYDOWN, APP_KEY_SUBTITLE);
        Pass(WM_KEYUP, APP_KEY_SUBTITLE);
    }
    CQV_Pub::SetCaptureScreenKey(APP_KEY_NONE);
    const std::u16string folder = CQV_Pub::GetAppPath(NAND_FLASH_DIR, u"CaptureScreen\\");
    EXPECT_TRUE(CQV_FileManage::IsExist(folder + u"Capture001.bmp"));
    EXPECT_FALSE(CQV_FileManage::IsExist(folder + u"Capture002.bmp"));
}

TEST_F(Filter, ReturningHomeBlocksInputUntilAnErase)
{
    // With the flag the program gets the request itself; without it the key is kept and the
    // desktop is asked, which blocks further input.
    EXPECT_EQ(Pass(WM_KEYUP, APP_KEY_HOME, PRETRANS_PASS_RETURN_HOME)->message, WM_PUB_RETURN_HOME);
    EXPECT_FALSE(Pass(WM_KEYUP, APP_KEY_HOME));
    EXPECT_THAT(desktop.Take(), ElementsAre(Heard{WM_PUB_RETURN_HOME}));
    EXPECT_FALSE(Pass(WM_LBUTTONDOWN));

    EXPECT_TRUE(CQV_Pub::EraseBkgnd(program.GetSafeHwnd()));
    EXPECT_FALSE(CQV_Pub::EraseBkgnd(desktop.GetSafeHwnd()));
    EXPECT_TRUE(Pass(WM_LBUTTONDOWN));
}

TEST_F(Filter, AHeldKeyReleasedWhileInputIsBlockedDoesNotSwallowTheNextPress)
{
    Pass(WM_KEYDOWN, APP_KEY_ESC);
    CQV_Pub::DisableUserOper(USER_OPER_ALL);
    // Kept because of the block, but it must still end the hold. Otherwise the release below would
    // count as that of a held key and be kept.
    EXPECT_FALSE(Pass(WM_KEYUP, APP_KEY_ESC));
    CQV_Pub::DisableUserOper(USER_OPER_NONE);
    EXPECT_TRUE(Pass(WM_KEYUP, APP_KEY_ESC));
}

TEST_F(Filter, ABlockLastsOnlyWhileTheScreenItWaitsForCanStillBeDrawn)
{
    qv::PumpMessages();
    // A screen that has drawn already is asked for the erase that the block waits for.
    CQV_Pub::BlockInputUntilDrawn(program.GetSafeHwnd());
    EXPECT_FALSE(Pass(WM_KEYUP, APP_KEY_OK));
    EXPECT_TRUE(IsEraseComing(program.GetSafeHwnd()));
    EXPECT_FALSE(Pass(WM_KEYUP, APP_KEY_OK));
    CQV_Pub::EraseBkgnd(program.GetSafeHwnd());
    EXPECT_TRUE(Pass(WM_KEYUP, APP_KEY_OK));

    // One that is hidden, gone or covered whole gets none: the next input goes through.
    qv::Listener hidden(u"", SW_HIDE);
    HWND gone = 0;
    {
        const qv::Listener closed;
        gone = closed.GetSafeHwnd();
    }
    for (const HWND screen : {hidden.GetSafeHwnd(), gone, desktop.GetSafeHwnd()}) {
        CQV_Pub::BlockInputUntilDrawn(screen);
        EXPECT_EQ(Pass(WM_KEYUP, APP_KEY_OK), (Heard{WM_KEYUP, APP_KEY_OK, 0})) << screen;
        EXPECT_EQ(g_AppSharedData.USER_OPER_DISABLED, USER_OPER_NONE) << screen;
    }

    // A block that waits for any erase stays until one comes.
    CQV_Pub::DisableUserOper(USER_OPER_ALL);
    EXPECT_FALSE(Pass(WM_KEYUP, APP_KEY_OK));
    // This block names no window, so even the erase of the covered desktop ends it.
    CQV_Pub::EraseBkgnd(desktop.GetSafeHwnd());
    EXPECT_TRUE(Pass(WM_KEYUP, APP_KEY_OK));
}

TEST_F(Filter, LockedKeysArriveAsOneKeyAndTouchIsDead)
{
    CQV_TopBar::SetValue(TOPBAR_KEY_LOCK, 1);
    EXPECT_EQ(Pass(WM_KEYUP, APP_KEY_HOME)->wParam, APP_KEY_LOCKED);
    EXPECT_FALSE(Pass(WM_LBUTTONDOWN));

    Pass(WM_KEYUP, APP_KEY_HOLD_SWITCH);
    EXPECT_THAT(program.Take(), ElementsAre(Heard{WM_PUB_TOPBAR_UPDATE, TOPBAR_KEY_LOCK, 0}));
}

TEST_F(Filter, TheHoldSwitchLocksAndUnlocksAlsoWhileInputIsBlocked)
{
    // A screen that is starting takes no presses, but a slide switch stays where it was put.
    CQV_Pub::DisableUserOper(USER_OPER_ALL);
    CQV_TopBar::SetValue(TOPBAR_KEY_LOCK, 1);
    // Sliding the switch off arrives as a release and unlocks; sliding it on arrives as a press
    // and asks for the lock dialog.
    Pass(WM_KEYUP, APP_KEY_HOLD_SWITCH);
    EXPECT_THAT(program.Take(), ElementsAre(Heard{WM_PUB_TOPBAR_UPDATE, TOPBAR_KEY_LOCK, 0}));

    CQV_TopBar::SetValue(TOPBAR_KEY_LOCK, 0);
    Pass(WM_KEYDOWN, APP_KEY_HOLD_SWITCH);
    EXPECT_THAT(program.Take(), ElementsAre(Heard{WM_PUB_POP_PUB_DLG, 0, PUB_DLG_KEY_LOCK}));
    EXPECT_FALSE(Pass(WM_KEYUP, APP_KEY_OK));
}

TEST_F(Filter, TheKeyLockHoldsFromItsRequestAndALateMessageDoesNotBringItBack)
{
    // Its messages to the window in front and to the desktop are read only later, the desktop's passed on
    // again after a moment; the hold switch may have been slid back meanwhile.
    CQV_Pub::PostTopBarMessage(TOPBAR_KEY_LOCK, 1);
    EXPECT_EQ(Pass(WM_KEYUP, APP_KEY_OK)->wParam, APP_KEY_LOCKED);
    Pass(WM_KEYUP, APP_KEY_HOLD_SWITCH);
    // Replays the updates the program was sent; the passed-on one then comes last and still says
    // locked.
    for (const Heard& heard : program.Take())
        CQV_TopBar::HandleUpdate(heard.wParam, heard.lParam);
    CQV_TopBar::HandleUpdate(TOPBAR_KEY_LOCK | TOPBAR_MSG_FORWARDED, 1);

    // Drops what was heard so far. A locked home key would reach the program, so only an unlocked
    // one leads to the desktop's message.
    desktop.Take();
    EXPECT_FALSE(Pass(WM_KEYUP, APP_KEY_HOME));
    EXPECT_THAT(desktop.Take(), Contains(Heard{WM_PUB_RETURN_HOME}));
}

TEST_F(Filter, ATouchBesideAPopUpClosesItUnlessItIsGone)
{
    {
        qv::Listener popUp;
        CQV_Pub::SetPoppedDialog(popUp.GetSafeHwnd());
        // The press is only kept; the release closes the pop-up, so one message arrives for the
        // whole touch.
        EXPECT_FALSE(Pass(WM_LBUTTONDOWN));
        EXPECT_FALSE(Pass(WM_LBUTTONUP));
        EXPECT_THAT(popUp.Take(), ElementsAre(Heard{WM_PUB_CLOSE_WND}));
    }
    EXPECT_TRUE(Pass(WM_LBUTTONDOWN));
}

TEST_F(Filter, TheHomeStandbyAndLaunchKeysLeaveTheProgramThroughTheDesktop)
{
    constexpr WPARAM kVideoKey = APP_KEY_SHUTTER + 2;
    EXPECT_FALSE(Pass(WM_KEYDOWN, kVideoKey));
    EXPECT_FALSE(Pass(WM_KEYUP, kVideoKey));
    EXPECT_EQ(g_AppSharedData.LAUNCH_KEY, kVideoKey);
    EXPECT_EQ(Pass(WM_KEYUP, kVideoKey, PRETRANS_NO_CAMERA_KEYS), (Heard{WM_KEYUP, kVideoKey, 0}));
    EXPECT_THAT(desktop.Take(), ElementsAre(Heard{WM_PUB_OPEN_CAMERA}));

    EXPECT_EQ(Pass(WM_KEYUP, APP_KEY_HOME_OR_STANDBY, PRETRANS_PASS_STANDBY_KEY),
              (Heard{WM_KEYUP, APP_KEY_HOME_OR_STANDBY, 0}));
    EXPECT_FALSE(Pass(WM_KEYUP, APP_KEY_HOME_OR_STANDBY));
    EXPECT_THAT(desktop.Take(), ElementsAre(Heard{WM_PUB_RETURN_HOME, APP_KEY_HOME_OR_STANDBY}));

    MSG onDesktop{desktop.GetSafeHwnd(), WM_KEYUP, APP_KEY_HOME_OR_STANDBY};
    // The return home above has blocked input, so an erase must end that before the next key.
    CQV_Pub::EraseBkgnd(desktop.GetSafeHwnd());
    EXPECT_TRUE(CQV_Pub::PreTranslateMessage(onDesktop.hwnd, onDesktop, 0));
    EXPECT_EQ(CQV_Pub::GetSystemState(), SYS_STATE_STANDBY);
    EXPECT_THAT(desktop.Take(), IsEmpty());
}

TEST(TouchCorrection, CorrectsThePanelsOwnQuadrantInEveryOrientation)
{
    constexpr SIZE kPanel{800, 480};
    // Only the top right quadrant is off: there the reading (640, 90) means (618, 105).
    const WORD calibration[] = {0, 0, 1000, 0, 0, 1000, 0,   0,   1000, 0,  0,  1000,
                                0, 0, 1000, 0, 0, 1000, 700, 731, 900,  50, 40, 1100};
    // One spot seen in four orientations: a quarter turn makes (640, 90) into (90, 800 - 640) =
    // (90, 160), and the corrected (619, 105) into (105, 181).
    const std::pair<POINT, POINT> turned[] = {
        {{640, 90}, {619, 105}}, {{90, 160}, {105, 181}}, {{160, 390}, {181, 375}}, {{390, 640}, {375, 619}}};
    for (int turns = 0; turns < 4; ++turns)
        EXPECT_EQ(qv::CorrectTouchPoint(turned[turns].first, kPanel, turns, calibration), turned[turns].second)
            << turns;
    EXPECT_EQ(qv::CorrectTouchPoint({-5, 900}, kPanel, 0, calibration), (POINT{0, 479}));
}

TEST_F(Power, DimsThenSleepsAndWakesOnAReleaseThatGoesNoFurther)
{
    // Leaves 2 of the 20 seconds; the next step dims from 8 to 4, which the device shows as 40.
    Idle(18);
    EXPECT_EQ(CQV_Pub::GetSystemState(), SYS_STATE_NORMAL);
    Idle(2);
    EXPECT_EQ(device.Get("back-light"), "40");
    Idle(10);
    EXPECT_EQ(device.Get("back-light"), "0");

    EXPECT_FALSE(Pass(WM_KEYDOWN, APP_KEY_OK));
    EXPECT_EQ(CQV_Pub::GetSystemState(), SYS_STATE_STANDBY);
    EXPECT_FALSE(Pass(WM_KEYUP, APP_KEY_OK));
    EXPECT_EQ(device.Get("back-light"), "80");

    // Waking has loaded the full 100 seconds again. With the old count, 70 would have been left,
    // and the retry every 10 seconds would have posted more than one shutdown.
    Idle(100);
    EXPECT_THAT(desktop.Take(), ElementsAre(Heard{WM_PUB_SHUTDOWN, 1}));
    EXPECT_FALSE(Pass(WM_KEYUP, APP_KEY_OK));
}

TEST_F(Power, OnlyTheSleepTimerRunsWhileAProgramKeepsTheScreenOn)
{
    // Stops the dimming, the screen saver and the automatic power off; only the 1000 seconds of
    // the sleep power off still run.
    CQV_Pub::DisableAutoStandby(true);
    Idle(998);
    EXPECT_EQ(CQV_Pub::GetSystemState(), SYS_STATE_NORMAL);
    Idle(2);
    EXPECT_EQ(CQV_Pub::GetSystemState(), SYS_STATE_POWER_OFF);
}

TEST_F(Power, AChoiceOutsideItsListMeansNever)
{
    g_PubSetting.POWER_TIME_ID.fill(500);
    CQV_Pub::ResetPowerTimer();
    Idle(5000);
    EXPECT_EQ(CQV_Pub::GetSystemState(), SYS_STATE_NORMAL);
    EXPECT_THAT(program.Take(), IsEmpty());
}

TEST_F(Power, KeyLockAndScreenSaverThatAreDueTogetherAreOneRequest)
{
    g_AppConfig.AUTO_KEYLOCK_TIME_LIST = g_AppConfig.BAT_SCRNSAVER_TIME_LIST = {1, 10};
    CQV_Pub::ResetPowerTimer();
    // Both fall due on the fifth step. The sixth shows that the request is not repeated, as both
    // counts restart at 2000.
    Idle(12);
    EXPECT_THAT(program.Take(), ElementsAre(Heard{WM_PUB_POP_PUB_DLG, 1, PUB_DLG_KEY_LOCK}));
}

TEST_F(Power, ThePowerKeyOnlyBringsStandbyWhileCharging)
{
    // With the adapter attached this forbids the power off, so standby is asked for instead.
    g_AppConfig.DSBL_SHUTDOWN_IN_CHG = true;
    CQV_DeviceAPI::SetAdaptAttach(true);
    Pass(WM_KEYDOWN, APP_KEY_POWER);
    EXPECT_THAT(program.Take(), Contains(Heard{WM_PUB_ENTER_STANDBY}));
    EXPECT_THAT(desktop.Take(), IsEmpty());

    // The listener only records the request, so the test hands it to the filter. The release of
    // the same key press must not wake the device again.
    Pass(WM_PUB_ENTER_STANDBY);
    Pass(WM_KEYUP, APP_KEY_POWER);
    EXPECT_EQ(CQV_Pub::GetSystemState(), SYS_STATE_STANDBY);
}

TEST_F(Power, ATouchWakesFromStandbyOnlyWhereTheConfigurationAndPocketModeAllowIt)
{
    enum Setting : BYTE { kWakes, kNeverWakes, kNotOverASaver };
    const struct {
        BYTE setting;
        bool pocket;
        std::u16string_view inFront;
        UINT flags;
        bool wakes;
        bool passed;
    } cases[] = {
        {kWakes, false, {}, 0, true, false},
        {kWakes, false, {}, PRETRANS_PASS_WAKE_UP, true, true},
        {kWakes, true, {}, PRETRANS_PASS_WAKE_UP, false, false},
        {kWakes, false, u"CQV_ScrnSvClockDlg", 0, true, false},
        {kNeverWakes, false, {}, PRETRANS_PASS_WAKE_UP, false, false},
        {kNotOverASaver, false, {}, 0, true, false},
        {kNotOverASaver, false, u"CQV_ScrnSvBubbleDlg", 0, false, false},
    };
    for (const auto& row : cases) {
        const auto context = testing::Message() << int{row.setting} << row.pocket << row.flags;
        g_AppConfig.DSBL_TOUCH_IN_STDBY = row.setting;
        // Closed at the end of each row, so the next one has the program in front again.
        std::optional<qv::Listener> front;
        if (!row.inFront.empty())
            front.emplace(row.inFront);
        Pass(WM_PUB_ENTER_STANDBY, row.pocket);

        // Press and move are kept in standby whatever the row says; only the release may wake.
        EXPECT_FALSE(Pass(WM_LBUTTONDOWN, 0, row.flags)) << context;
        EXPECT_FALSE(Pass(WM_MOUSEMOVE, 0, row.flags)) << context;
        EXPECT_EQ(Pass(WM_LBUTTONUP, 0, row.flags).has_value(), row.passed) << context;
        EXPECT_EQ(CQV_Pub::GetSystemState() == SYS_STATE_NORMAL, row.wakes) << context;
        // Also clears POCKET_STANDBY and leaves standby after a row that did not wake.
        CQV_Pub::ResetPowerTimer();
    }
}

TEST_F(Power, ATouchOnWhatAModalDialogHoldsKeepsTheScreenOnAndWakesItButGoesNoFurther)
{
    // The dialog hears such a stroke outside itself.
    const LPARAM beside = LParamFromPoint({-20, 30});
    const auto touch = [&](UINT flags = 0) {
        for (const UINT message : {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP})
            EXPECT_FALSE(Pass(message, 0, flags, beside)) << message;
    };
    // Each round stops 2 seconds short of the dimming. Without the touches the screen would go
    // half bright at 20 seconds of the 90.
    for (int round = 0; round < 5; ++round) {
        Idle(18);
        touch();
    }
    EXPECT_EQ(CQV_Pub::GetSystemState(), SYS_STATE_NORMAL);

    Pass(WM_PUB_ENTER_STANDBY);
    // The flag that passes a waking touch on makes no difference for a stroke begun outside the
    // dialog.
    touch(PRETRANS_PASS_WAKE_UP);
    EXPECT_EQ(CQV_Pub::GetSystemState(), SYS_STATE_NORMAL);

    // The next stroke within the dialog reaches it.
    EXPECT_TRUE(Pass(WM_LBUTTONDOWN, 0, 0, LParamFromPoint({20, 30})));
}

using PowerOn = qv::pub::StartupTest;

TEST_F(PowerOn, StartsTheSleepPowerOffAlsoWhereActivityDoesNotPostponeIt)
{
    // With this flag ResetPowerTimer skips the sleep count, so startup itself has to set the 900
    // seconds expected below.
    Edit(qv::pub::kLayout, "SYSMNG", {{"RESET_SLEEP_TIME_FLAG", "1"}});
    Edit(qv::pub::kDefaults, "PUBLIC_SETTING", {{"POWER_TIME_ID", "0,5,0,1,0,0,0,0"}});
    ASSERT_TRUE(Boot());
    EXPECT_EQ(g_AppSharedData.CHG_STANDBY_COUNT, 900);
}
