#include "core/util/worker.h"

#include "platform/kernel/debug.h"
#include "platform/kernel/handle.h"

#include <gmock/gmock.h>

namespace {

constexpr DWORD kPatienceMs = 60'000;

TEST(Worker, StoppingOrRestartingEndsASleepAndWaitsForTheBody)
{
    std::atomic<int> ended = 0;
    {
        qv::Worker worker;
        const auto body = [&] { ended += !worker.Sleep(INFINITE); };
        ASSERT_TRUE(worker.Start("first", body));
        EXPECT_TRUE(worker.IsRunning());
        EXPECT_FALSE(worker.Wait(1));

        ASSERT_TRUE(worker.Start("second", body));
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(worker.StopRequested());
    }
    EXPECT_EQ(ended, 2);
}

TEST(Worker, MissesNoWakeUpAndMayStopItself)
{
    constexpr int kJobs = 50;
    std::atomic<int> done = 0;
    qv::Worker worker;
    worker.Start("jobs", [&] {
        while (worker.WaitForWork()) {
            if (++done == kJobs)
                worker.Stop();
            done.notify_one();
        }
    });
    for (int job = 0; job < kJobs; ++job) {
        worker.Wake();
        done.wait(job);
    }
    EXPECT_TRUE(worker.Wait(kPatienceMs));
    EXPECT_EQ(done, kJobs);
}

TEST(WaitForStopAnimation, WakesUntilTheFlagClearsOrLogsItsTimeout)
{
    std::atomic<DWORD> running = 3;
    EXPECT_TRUE(PUB_WaitForStopAnimation(running, "willing", kPatienceMs, [&] { --running; }));
    running = 1;
    EXPECT_FALSE(PUB_WaitForStopAnimation(running, "stuck", 20));
    EXPECT_THAT(qv::platform::ReadDebugLog(), testing::HasSubstr("PUB_WaitForStopAnimation: WARNING: stuck timeout!"));
}

} // namespace
