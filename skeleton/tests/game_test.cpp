/*
 * Plays a minimal game against the test device and watches it from outside. The game runs on a
 * thread of its own, since its dialog blocks until it closes, and reports through atomics that it
 * has drawn and how often it ticked. SetUp waits for the first drawing before it takes the
 * window's handle, and TearDown closes the game if the test has not. The tests send keys and
 * messages, wait for the device to settle, and then look at the front window and the counters.
 */
#include "skeleton/game_dialog.h"

#include "apppub/pub/shared_section.h"
#include "apppub/testing/app_test.h"
#include "core/state/top_bar.h"
#include "platform/kernel/clock.h"

#include <cstdint>
#include <thread>

namespace {

constexpr UINT WM_PROBE_EXIT = qv::kFirstDialogMessage;

constexpr UINT kPlayTimer = 7;
constexpr UINT kPlayPeriodMs = 20;

/// A game that draws nothing but the desktop's picture, and counts the ticks of its timer that it plays.
class ProbeGame final : public qv::GameDialog {
public:
    ProbeGame(std::atomic<bool>& drawn, std::atomic<int>& plays, std::atomic<DWORD>& playTime)
        : GameDialog({.name = "CQV_ProbeGameDlg", .slideId = qv::kMainDialogId}, WM_PROBE_EXIT), m_drawn(drawn),
          m_plays(plays), m_playTime(playTime)
    {
    }

private:
    bool InitContent() override
    {
        // The timer starts with the controls; its ticks reach OnPlayTimer only through
        // GameDialog::OnTimer, which leaves out those that come behind another window.
        SetTimer(kPlayTimer, kPlayPeriodMs);
        return true;
    }
    void DrawContent(HDC) override { m_drawn = true; }
    bool HandleMessage(MSG&) override { return false; }
    void OnPlayTimer(UINT id) override
    {
        if (id != kPlayTimer)
            return;
        // Stored before the count goes up, so a test that sees the new count also finds the play
        // time of that tick or a later one.
        m_playTime = PlayTime();
        ++m_plays;
    }

    // References into the fixture, which outlives the dialog because TearDown joins the thread.
    std::atomic<bool>& m_drawn;
    std::atomic<int>& m_plays;
    std::atomic<DWORD>& m_playTime;
};

class Game : public qv::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        CQV_Pub::RegisterDsktpWnd(desktop.GetSafeHwnd());
        m_program = std::thread([this] {
            qv::RunProgram({
                .name = u"CQV_ProbeGameApp",
                .resources = {TOOLBOX_RES_DIR, u"Res_Calendar.dll"},
                .language = u"TbCalendarLang.ini",
                .run = [this] { ProbeGame(drawn, plays, playTime).DoModal(); },
            });
            // Set after RunProgram has returned, so the game's dialog has ended and its files are
            // unloaded by then.
            ended = true;
        });
        ASSERT_TRUE(device.WaitUntil([this] { return drawn.load(); }));
        ASSERT_TRUE(device.WaitIdle());
        game = GetForegroundWindow();
    }

    void TearDown() override
    {
        // Without this close, join would wait forever for a game that still runs.
        if (!ended)
            PostMessage(game, WM_PUB_CLOSE_WND);
        m_program.join();
    }

    void Keys(std::initializer_list<std::string_view> names)
    {
        for (const std::string_view name : names) {
            device.Key(name);
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    qv::Listener desktop{u"", SW_HIDE};
    qv::Listener appList{u"CQV_AppListDlg", SW_HIDE};
    std::atomic<bool> drawn = false;
    std::atomic<int> plays = 0;
    /// The game's play time at its last tick.
    std::atomic<DWORD> playTime = 0;
    std::atomic<bool> ended = false;
    HWND game = 0;

private:
    std::thread m_program;
};

using Heard = qv::Listener::Heard;

} // namespace

TEST_F(Game, PassesTheTopBarOnAndKeepsTheScreenSaverAway)
{
    EXPECT_FALSE(g_AppSharedData.AUTO_SCRNSAVER_ON);
    // Empties both listeners, so that what they heard during the start does not count.
    desktop.Take();
    appList.Take();
    PostMessage(game, WM_PUB_TOPBAR_UPDATE, TOPBAR_BATTERY, 3);
    ASSERT_TRUE(device.WaitIdle());
    const std::vector<Heard> update{{WM_PUB_TOPBAR_UPDATE, TOPBAR_BATTERY, 3}};
    EXPECT_EQ(desktop.Take(), update);
    EXPECT_EQ(appList.Take(), update);

    // The system closes a game without asking.
    PostMessage(game, WM_PUB_CLOSE_WND);
    EXPECT_TRUE(device.WaitUntil([this] { return ended.load(); }));
    EXPECT_TRUE(g_AppSharedData.AUTO_SCRNSAVER_ON);
}

TEST_F(Game, TheExitKeyAsksStartingOnNoAndOnlyYesLeaves)
{
    device.ForgetTexts();
    Keys({"exit"});
    EXPECT_TRUE(device.WaitText("Leave the game?"));
    Keys({"ok"});
    EXPECT_FALSE(ended) << "the question that would end the game starts on No";
    EXPECT_EQ(GetForegroundWindow(), game);

    Keys({"exit"});
    EXPECT_TRUE(device.WaitText("Leave the game?"));
    // Left moves to Yes and right back to No, so ok declines again.
    Keys({"left", "right", "ok"});
    EXPECT_FALSE(ended);
    EXPECT_EQ(GetForegroundWindow(), game);

    // A command with something to say is not the user's.
    PostMessage(game, WM_PROBE_EXIT, 1);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(GetForegroundWindow(), game);

    Keys({"exit"});
    EXPECT_TRUE(device.WaitText("Leave the game?"));
    Keys({"left", "ok"});
    EXPECT_TRUE(device.WaitUntil([this] { return ended.load(); }));
}

TEST_F(Game, ItsTimersStandWhileAnotherWindowIsInFrontAndGoOnOnceItIsBack)
{
    ASSERT_TRUE(device.WaitUntil([this] { return plays > 2; })) << "the game's timer plays while it is in front";
    int held = 0;
    const DWORD playedBefore = playTime;
    const DWORD before = GetTickCount();
    {
        // Another program's window before the game, as the system's boxes and pop-ups come; a whole second
        // of the device's clock goes by behind it.
        const qv::Listener front;
        ASSERT_NE(GetForegroundWindow(), game);
        ASSERT_TRUE(device.WaitIdle());
        held = plays;
        std::string clock = device.Get("clock");
        // The first change can come at once, as the wait may begin just before the second turns;
        // from there to the next change a whole second passes.
        for (int change = 0; change < 2; ++change) {
            ASSERT_TRUE(device.WaitUntil([&] { return device.Get("clock") != clock; }));
            clock = device.Get("clock");
        }
        EXPECT_EQ(plays, held) << "nothing of the game goes on behind another window";
    }
    EXPECT_EQ(GetForegroundWindow(), game);
    EXPECT_TRUE(device.WaitUntil([&] { return plays > held + 2; })) << "and it goes on once it is in front again";
    // Its play time stood behind the window, so that what it times goes on where it stood.
    const auto played = static_cast<std::int64_t>(playTime - playedBefore);
    const auto elapsed = static_cast<std::int64_t>(GetTickCount() - before);
    // The hold is counted from the first tick that finds the game behind the window, which can be
    // a period late; two periods of room give 1000 - 2 * 20 = 960 ms.
    constexpr std::int64_t kHeldAtLeastMs = 1000 - 2 * kPlayPeriodMs;
    EXPECT_GE(elapsed - played, kHeldAtLeastMs) << "played " << played << " of " << elapsed << " ms";
}
