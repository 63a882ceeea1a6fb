/*
 * Runs the window system against a second, real process, the probe, to check that messages, erases
 * and clean-up work across processes. Each test starts a probe, drives it through the WM_PROBE
 * messages and compares what reaches the test's own window, home, with what is expected. The probe
 * reports by debug output, which Says waits for.
 */
#include "platform/graphics/gdi.h"
#include "platform/graphics/scoped.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/tests/probe.h"
#include "platform/kernel/thread.h"
#include "platform/window/layout.h"
#include "platform/window/tests/probe/protocol.h"
#include "platform/window/tests/recorder.h"

#include <numeric>
#include <random>

namespace qv::platform {
namespace {

using Processes = WindowTest;

/// A probe whose window is in front and drawn.
struct Program : Probe {
    // The base starts the process first. Waiting for its first erase means that the window exists
    // and has its title before it is looked up; if the wait fails, the window is 0.
    Program() : Probe(u""), window(Says("erase 1") ? FindWindow(kProbeTitle) : 0) {}

    HWND window;
};

TEST_F(Processes, PostedMessagesCrossInOrder)
{
    const Program program;
    std::vector<LPARAM> posted(1000);
    // The values run from -500 to 499, so negative ones must cross unchanged as well.
    std::iota(posted.begin(), posted.end(), -500);
    std::vector<LPARAM> echoed;
    home.On(WM_PROBE_ECHO, [&](WPARAM, LPARAM value) { echoed.push_back(value); });
    for (const LPARAM value : posted)
        PostMessage(program.window, WM_PROBE_ECHO, home.GetSafeHwnd(), value);
    EXPECT_TRUE(PumpUntil([&] { return echoed.size() == posted.size(); }));
    EXPECT_EQ(echoed, posted);
}

TEST_F(Processes, ASenderServesWhatIsSentBackButNoPostedMessage)
{
    const Program program;
    home.On(WM_PROBE_ASK_BACK, [] { return 41; });
    // Posted before the send, yet it must still be unhandled when the answer comes: home gives 41,
    // the probe adds 1, and the journal is empty.
    home.PostMessage(WM_USER, 1);
    EXPECT_EQ(SendMessage(program.window, WM_PROBE_ASK_BACK, home.GetSafeHwnd()), 42);
    EXPECT_EQ(journal, Events{});
}

TEST_F(Processes, AHungProgramHoldsUpOnlyItsSendersAndOnlyUntilItIsKilled)
{
    const Program program;
    EXPECT_TRUE(PumpUntil(&AreWindowsIdle));
    // Sent from another thread, because the send returns only when the probe dies. This thread
    // stays free to check that the rest still works.
    const UniqueHandle sender(CreateThread([&] { EXPECT_EQ(SendMessage(program.window, WM_PROBE_HANG), 0); }));
    ASSERT_TRUE(program.Says("hanging"));
    EXPECT_FALSE(AreWindowsIdle());
    // These calls must be answered without the help of the hung thread.
    EXPECT_EQ(GetWindowText(program.window), kProbeTitle);
    EXPECT_EQ(GetWindowProcessId(GetForegroundWindow()), program.Id());
    EXPECT_TRUE(ShowWindow(program.window, SW_SHOW));
    EXPECT_EQ(Pumped(), Events{});

    program.Kill();
    EXPECT_TRUE(home.IsForeground());
    EXPECT_EQ(Pumped(), Events{"home erase"});
    EXPECT_EQ(WaitForSingleObject(sender.get(), kPatienceMs), WAIT_OBJECT_0);
}

TEST_F(Processes, ABackgroundProgramIsErasedWhenShownAndEndsUnnoticed)
{
    const Program program;
    // The window is already in front, yet showing it again must bring a second erase.
    ShowWindow(program.window, SW_SHOW);
    EXPECT_TRUE(program.Says("erase 2"));
    ShowWindow(program.window, SW_HIDE);
    EXPECT_EQ(Pumped(), Events{"home erase"});

    PostMessage(program.window, WM_PROBE_CLOSE);
    ASSERT_TRUE(program.WaitForEnd());
    // The probe was hidden before it ended, so its end uncovers nothing and home gets no further
    // erase.
    EXPECT_EQ(Pumped(), Events{});
}

TEST_F(Processes, AProgramThatEndsWithoutAWindowErasesTheForeground)
{
    ASSERT_TRUE(Probe(u"quit").WaitForEnd());
    EXPECT_EQ(Pumped(), Events{"home erase"});
}

TEST_F(Processes, AProgramKilledAtAnyMomentLeavesEverythingWorking)
{
    // The fixed seed gives the same thresholds in each run: the kill comes after more than 0 to
    // 199 echoes, and so at varied points of the storm.
    std::minstd_rand random(1);
    int echoes = 0;
    home.On(WM_PROBE_ECHO, [&] { ++echoes; });
    FillRect(WindowDC(home.GetSafeHwnd()), kScreen, RGB(0, 0, 0));
    // Measured after home has been drawn once, so that memory taken by the first drawing is not
    // mistaken for a loss.
    const DWORD freeBefore = GlobalMemoryStatus().dwAvailPhys;

    for (int round = 0; round < 100; ++round) {
        const Program program;
        echoes = 0;
        PostMessage(program.window, WM_PROBE_STORM, home.GetSafeHwnd());
        ASSERT_TRUE(PumpUntil([&, enough = static_cast<int>(random() % 200)] { return echoes > enough; }));
        program.Kill();

        ASSERT_EQ(ListWindows().size(), 1U);
        ASSERT_EQ(GetWindowClip(home.GetSafeHwnd()).visible, std::vector{kScreen});
        ASSERT_EQ(Pumped(), Events{"home erase"});
        const UniqueHandle mutex(CreateMutex(true, u"Storm"));
        // An existing mutex of that name would give ERROR_ALREADY_EXISTS, so success shows that
        // the killed program's mutex is gone.
        ASSERT_EQ(GetLastError(), ERROR_SUCCESS);
        // Must match exactly in every round, so even a small block left behind by one kill fails
        // the test.
        ASSERT_EQ(GlobalMemoryStatus().dwAvailPhys, freeBefore);
        const WindowDC dc(home.GetSafeHwnd());
        FillRect(dc, kScreen, RGB(255, 255, 255));
        ASSERT_EQ(GetPixel(dc, 50, 150), RGB(255, 255, 255));
    }
}

} // namespace
} // namespace qv::platform
