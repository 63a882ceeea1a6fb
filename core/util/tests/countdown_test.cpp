#include "core/util/countdown.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Step {
    DWORD elapsedMs;
    bool runsOut;
    DWORD left;
};

struct Case {
    const char* what;
    DWORD startMs;
    std::vector<Step> steps;
};

TEST(Countdown, RunsOutOnceAtTheTickThatReachesItsEnd)
{
    const Case cases[] = {
        {"a tick short of the end", 1000, {{200, false, 800}, {799, false, 1}}},
        {"a tick onto the end", 1000, {{800, false, 200}, {200, true, 0}}},
        {"a tick past the end", 1000, {{800, false, 200}, {500, true, 0}}},
        {"one long tick", 300, {{1000, true, 0}}},
        {"then idle", 200, {{200, true, 0}, {200, false, 0}, {200, false, 0}}},
        {"a tick of nothing", 200, {{0, false, 200}, {200, true, 0}}},
        {"0 ms never runs out", 0, {{0, false, 0}, {200, false, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::Countdown countdown;
        countdown.Start(c.startMs);
        for (const Step& step : c.steps) {
            EXPECT_EQ(countdown.Tick(step.elapsedMs), step.runsOut);
            EXPECT_EQ(countdown.Left(), step.left);
            EXPECT_EQ(countdown.Running(), step.left != 0);
        }
    }
}

TEST(Countdown, StoppedNeverRunsOutAndAStartBeginsAfresh)
{
    qv::Countdown countdown;
    EXPECT_FALSE(countdown.Running());
    EXPECT_FALSE(countdown.Tick(200));

    countdown.Start(1000);
    countdown.Tick(600);
    countdown.Stop();
    EXPECT_FALSE(countdown.Running());
    EXPECT_FALSE(countdown.Tick(1000));

    countdown.Start(1000);
    countdown.Tick(600);
    countdown.Start(1000);
    EXPECT_EQ(countdown.Left(), 1000u);
    EXPECT_FALSE(countdown.Tick(600));
    EXPECT_TRUE(countdown.Tick(400));
}

} // namespace
