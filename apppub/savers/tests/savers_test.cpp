#include "apppub/pub/hardware/device_api.h"
#include "apppub/savers/key_lock_arch_dlg.h"
#include "apppub/savers/key_lock_dlg.h"
#include "apppub/savers/scrn_sv_bubble_dlg.h"
#include "apppub/savers/scrn_sv_clock_dlg.h"
#include "apppub/testing/app_test.h"
#include "core/state/top_bar.h"
#include "platform/graphics/scoped.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using Heard = qv::Listener::Heard;

constexpr COLORREF kWhite = RGB(255, 255, 255);

/// A white program window, and one dialog over it.
class Covered : public qv::AppTest {
protected:
    template <typename Cover, typename... Arguments>
    void Open(Arguments... arguments)
    {
        cover.reset();
        qv::PumpMessages();
        FillRect(qv::WindowDC(Owner()), g_PubUI.LCD.RECT, kWhite);
        cover = std::make_unique<Cover>(arguments...);
        ASSERT_TRUE(cover->Create(Owner()));
        ASSERT_TRUE(device.WaitUntil([] { return g_AppSharedData.USER_OPER_DISABLED != USER_OPER_ALL; }));
    }

    HWND Owner() const { return program.GetSafeHwnd(); }
    bool IsOpen() const
    {
        qv::PumpMessages();
        return cover->IsWindowVisible();
    }
    testing::AssertionResult WaitPixel(POINT at, const std::function<bool(COLORREF)>& wanted)
    {
        return device.WaitUntil([&] { return wanted(device.Pixel(at.x, at.y)); });
    }

    qv::Listener program;
    std::unique_ptr<CDialog> cover;
};

using ScreenSaver = Covered;

TEST_F(ScreenSaver, BubblesFloatOverTheDimmedScreenUntilAKeyIsPressed)
{
    g_PubUI.SCRNSV_BUBBLE.BUBBLE_NUM = 16;
    Open<CQV_ScrnSvBubbleDlg>(Owner());
    EXPECT_EQ(g_PubUI.SCRNSV_BUBBLE.BUBBLE_NUM, 16) << "the next run slices the strip by it";
    EXPECT_FALSE(g_AppSharedData.AUTO_SCRNSAVER_ON);
    EXPECT_EQ(CQV_ScrnSvBubbleDlg::ScreenSaver(Owner()), qv::Dialog::kAlreadyOpen);

    const auto sample = [] {
        const qv::DisplayDC screen;
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 480; y += 32)
            for (int x = 0; x < 800; x += 4)
                pixels.push_back(GetPixel(screen, x, y));
        return pixels;
    };
    const auto first = sample();
    EXPECT_THAT(first, Not(Contains(kWhite)));
    EXPECT_TRUE(device.WaitUntil([&] { return sample() != first; }));

    device.Key("left");
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(g_AppSharedData.AUTO_SCRNSAVER_ON);
}

TEST_F(ScreenSaver, ClocksShowTheDateOnTheChosenColourUntilATap)
{
    g_PubSetting.CLK_SCRN_SAVER_BK = 4;
    CQV_TopBar::SetSystemTime({.wYear = 2031, .wMonth = 5, .wDay = 9, .wHour = 10});
    g_PubUI.SCRNSV_HANDCLK.DATE_RECT = {100, 200, 120, 24};
    g_PubUI.SCRNSV_HANDCLK.WEEK_RECT = {120, 96, 80, 24};
    for (const WORD style : {CLOCK_DIGITAL, CLOCK_HAND}) {
        device.ForgetTexts();
        Open<CQV_ScrnSvClockDlg>(style, Owner());
        EXPECT_THAT(device.Texts(), testing::IsSupersetOf({"2031-05-09", "Fri"}));
        EXPECT_EQ(device.Pixel(400, 479), RGB(0, 0, 255));
        device.Tap(10, 10);
        EXPECT_FALSE(IsOpen());
    }
}

TEST_F(ScreenSaver, OneThatCannotBeBuiltIsAStillPictureThatAnyRequestCloses)
{
    g_PubUI.SCRNSV_BUBBLE.BUBBLE_NUM = 0;
    Open<CQV_ScrnSvBubbleDlg>(Owner());
    EXPECT_THAT(device.Log(), HasSubstr("BUBBLE_NUM is invalid!"));
    Open<CQV_ScrnSvClockDlg>(CLOCK_BALL, Owner());
    EXPECT_THAT(device.Log(), HasSubstr("InitBallClock return FALSE!"));
    EXPECT_TRUE(IsOpen());
    cover->PostMessage(WM_PUB_CLOSE_WND, 1);
    EXPECT_FALSE(IsOpen());
}

TEST_F(ScreenSaver, AKeyLockWaitsUntilItHasEnded)
{
    const struct {
        std::array<BYTE, 3> support;
        bool onDesktop;
        bool locks;
    } kCases[] = {{{1, 1}, true, true}, {{1, 1}, false, false}, {{2, 1}, false, true}, {{0, 2}, true, false}};
    for (const auto& [support, onDesktop, locks] : kCases) {
        g_PubUI.KEY_LOCK.SUPPORT = support;
        CQV_Pub::RegisterDsktpWnd(onDesktop ? Owner() : 0);
        Open<CQV_ScrnSvBubbleDlg>(Owner());
        cover->PostMessage(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_KEY_LOCK);
        EXPECT_TRUE(IsOpen());
        device.Key("ok");
        program.Take();
        CQV_Pub::EraseBkgnd(Owner());
        EXPECT_THAT(program.Take(), Contains(Heard{WM_PUB_POP_PUB_DLG, 0, PUB_DLG_KEY_LOCK}).Times(locks));
    }
}

class KeyLock : public Covered {
protected:
    void SetUp() override
    {
        Covered::SetUp();
        g_PubUI.KEY_LOCK.QUICK_STANDBY_TIME = {};
        g_PubUI.KEY_LOCK.CANCEL_UNLOCK_TIMEOUT = 0;
    }

    void ChooseStyle(UNLOCK_STYLE style)
    {
        constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/PublicUI.ini";
        std::string layout = device.Read(kLayout);
        const std::size_t support = layout.find("SUPPORT=", layout.find("[KEY_LOCK]"));
        layout[layout.find('\r', support) - 1] = static_cast<char>('0' + style);
        device.Put(kLayout, layout);
        ASSERT_TRUE(CQV_Pub::SwitchUI(0));
        SetUp();
    }

    /// Leaves the pen down.
    void Stroke(std::initializer_list<POINT> path)
    {
        std::string_view action = "down";
        for (const POINT point : path)
            device.Pen(std::exchange(action, "move"), point.x, point.y);
    }

    /// Waits until the handle, which is of the accent colour, lies there.
    testing::AssertionResult WaitHandle(POINT center)
    {
        return WaitPixel(center + POINT{-26, 0}, [](COLORREF color) { return GetRValue(color) > 240; });
    }

    static constexpr POINT kThumb{236, 396};
    static constexpr POINT kArchStart{488, 408};
};

TEST_F(KeyLock, OnlyASlideToTheEndOpensTheSlider)
{
    Open<CQV_KeyLockDlg>(Owner(), false);
    EXPECT_TRUE(device.WaitText("Slide to unlock"));
    EXPECT_TRUE(CQV_TopBar::GetValue(TOPBAR_KEY_LOCK));

    device.Tap(580, kThumb.y);
    device.Drag(kThumb, {480, kThumb.y});
    EXPECT_TRUE(WaitHandle(kThumb));
    Stroke({kThumb, {400, kThumb.y}, {400, 300}});
    device.Pen("up", 590, 300);
    EXPECT_TRUE(WaitHandle(kThumb));
    ASSERT_TRUE(IsOpen());

    device.Drag(kThumb, {540, kThumb.y});
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(g_AppSharedData.KEYLOCK_DLG_FLAG);
    EXPECT_THAT(program.Take(), Contains(Heard{WM_PUB_TOPBAR_UPDATE, TOPBAR_KEY_LOCK, 0}));
}

TEST_F(KeyLock, ASliderThatIsHeldStillSlidesBack)
{
    Open<CQV_KeyLockDlg>(Owner(), false);
    Stroke({kThumb, {400, kThumb.y}});
    EXPECT_TRUE(WaitHandle({400, kThumb.y}));
    g_PubUI.KEY_LOCK.CANCEL_UNLOCK_TIMEOUT = 100;
    device.Pen("move", 420, kThumb.y);
    EXPECT_TRUE(WaitHandle(kThumb));
    device.Pen("up", 420, kThumb.y);
}

TEST_F(KeyLock, TheButtonOpensAtATap)
{
    ChooseStyle(UNLOCK_BY_BUTTON);
    Open<CQV_KeyLockDlg>(Owner(), false);
    device.Tap(100, 380);
    ASSERT_TRUE(IsOpen());
    device.Tap(400, 380);
    EXPECT_FALSE(IsOpen());
}

TEST_F(KeyLock, TheArchOpensOnlyAlongItsCurve)
{
    ChooseStyle(UNLOCK_BY_ARCH);
    Open<CQV_KeyLockArchDlg>(Owner(), false);
    device.Tap(728, 168);
    Stroke({kArchStart, {632, 360}});
    EXPECT_TRUE(WaitHandle({632, 360}));
    device.Pen("move", 560, 240);
    EXPECT_TRUE(WaitHandle(kArchStart));
    device.Pen("up", 560, 240);
    ASSERT_TRUE(IsOpen());

    Stroke({kArchStart, {632, 360}, {680, 312}, {726, 190}});
    EXPECT_FALSE(IsOpen());
    device.Pen("up", 726, 190);
}

TEST_F(KeyLock, SwallowsKeysButForTheVolumeOfMusicAndTheUnlockKey)
{
    Open<CQV_KeyLockDlg>(Owner(), false);
    const DWORD volume = g_PubSetting.VOLUME;
    for (const char* key : {"ok", "exit", "home", "volume-up"})
        device.Key(key);
    ASSERT_TRUE(IsOpen());
    EXPECT_FALSE(CQV_Pub::IsReturningHome());
    EXPECT_EQ(g_PubSetting.VOLUME, volume);

    g_AppSharedData.BKPLAY_STATE = APP_SHARED_DATA::kPlaying;
    device.Key("volume-up");
    EXPECT_EQ(g_PubSetting.VOLUME, volume + 1);

    device.Key("ok", 1200);
    EXPECT_FALSE(IsOpen());
    // The key was released over the listener, which has no filter to end the hold.
    g_AppSharedData.KEY_DOWN_COUNT = 0;
}

TEST_F(KeyLock, GoesIntoStandbySoonAfterTheLastInput)
{
    g_PubUI.KEY_LOCK.QUICK_STANDBY_TIME = {0, 100};
    Open<CQV_KeyLockDlg>(Owner(), false);
    device.Key("left");
    EXPECT_TRUE(device.WaitUntil([] { return CQV_Pub::GetSystemState() == SYS_STATE_STANDBY; }));
}

TEST_F(KeyLock, WithoutTouchNamesItsKey)
{
    g_AppConfig.SUPPORT_TOUCH = false;
    Open<CQV_KeyLockDlg>(Owner(), false);
    EXPECT_TRUE(device.WaitText("Hold OK to unlock"));
}

} // namespace
