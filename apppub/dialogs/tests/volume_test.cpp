#include "apppub/dialogs/tests/dialog_test.h"
#include "apppub/dialogs/volume_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "platform/kernel/clock.h"
#include "platform/window/focus_marks.h"

#include <utility>

class VolumeBar : public DialogTest {
protected:
    /// The bar must not go by itself while a test looks at it.
    VolumeBar() { g_PubUI.POPMENU.DISAPPEAR_TIME = 3600; }

    void Pop()
    {
        host.PostMessage(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_VOLUME);
        ASSERT_TRUE(device.WaitIdle());
    }
    static bool IsShown() { return FindWindow(CQV_VolumeDlg::kTitle) != 0; }
};

TEST_F(VolumeBar, ChangesTheVolumeAndTellsItsOwner)
{
    CQV_DeviceAPI::SetVolume(10);
    Pop();
    Pop();
    Keys({"volume-up", "right"});
    EXPECT_EQ(CQV_DeviceAPI::GetVolume(), 12u);
    const auto marks = qv::platform::ListFocusMarks();
    ASSERT_EQ(marks.size(), 1U) << "the bar holds the keys, and shows that it does";
    EXPECT_EQ(marks.front().kind, "volume bar");
    EXPECT_EQ(host.heardVolume, 12);

    const RECT bar = GetWindowRect(FindWindow(CQV_VolumeDlg::kTitle));
    Tap({bar.right - 90, bar.Center().y});
    EXPECT_GT(host.heardVolume, 24);
    Keys({"exit"});
    EXPECT_FALSE(IsShown());
}

TEST_F(VolumeBar, EveryWayOutLeavesRoomForTheNext)
{
    const std::function<void()> waysOut[] = {
        [this] { Keys({"ok"}); },
        [this] { Keys({"menu"}); },
        [this] {
            Tap({400, 400});
        },
    };
    for (const auto& leave : waysOut) {
        Pop();
        ASSERT_TRUE(IsShown());
        leave();
        EXPECT_FALSE(IsShown());
        EXPECT_EQ(g_AppSharedData.POPPED_DIALOG, 0u);
    }

    // With the menus' time, and with the one that the layout gives the bar alone.
    device.Set("speed", "4");
    for (const DWORD menuSeconds : {1, 0}) {
        g_PubUI.POPMENU.DISAPPEAR_TIME = menuSeconds;
        Start([this] { return CQV_VolumeDlg::Volume(host.GetSafeHwnd()); });
        EXPECT_EQ(Result(), 1);
        EXPECT_TRUE(device.WaitUntil([] { return !IsShown() && g_AppSharedData.POPPED_DIALOG == 0; }));
    }
}

TEST_F(VolumeBar, StaysWhileAVolumeKeyIsHeld)
{
    g_PubUI.POPMENU.DISAPPEAR_TIME = 1;
    Pop();
    device.Key("volume-up", 2500);
    EXPECT_TRUE(IsShown());
    EXPECT_TRUE(device.WaitUntil([] { return !IsShown(); }));
}

TEST_F(VolumeBar, ClosesAtTheFirstTickThatFindsLessThanAPeriodLeft)
{
    // The whole time shown is one period of its timer, a minute, so that the timer itself does not tick here.
    constexpr WORD kMinuteMs = 60'000;
    g_PubUI.POPMENU.DISAPPEAR_TIME = kMinuteMs / qv::kMsPerSecond;
    const WORD period = std::exchange(g_AppConfig.UI_UPDATE_TIME, kMinuteMs);
    Pop();
    const HWND bar = FindWindow(CQV_VolumeDlg::kTitle);
    PostMessage(bar, WM_TIMER, 0, 0);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_TRUE(IsShown()) << "a whole period was left";
    PostMessage(bar, WM_TIMER, 0, 0);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_FALSE(IsShown());
    g_AppConfig.UI_UPDATE_TIME = period;
}

// A screen that has no use for the volume keys, as a game or a tool, still lets them set the volume: the
// first press shows the pop-up, which takes the key from there on, also while it is held.
TEST_F(VolumeBar, AVolumeKeyThatTheScreenInFrontLeavesSetsTheVolumeAndShowsIt)
{
    CQV_DeviceAPI::SetVolume(10);
    Keys({"volume-up"});
    EXPECT_TRUE(IsShown());
    EXPECT_EQ(CQV_DeviceAPI::GetVolume(), 11u);
    Keys({"exit"});
    ASSERT_FALSE(IsShown());

    device.Key("volume-down", 1500);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_TRUE(IsShown());
    EXPECT_LT(CQV_DeviceAPI::GetVolume(), 10u);
}
