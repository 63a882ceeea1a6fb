#include "core/util/countdown.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Step {
    DWORD elapsedMs;
    bool runsOut;
    DWORD left;
};

enum class Way { Once, OnceOrAtOnce, Repeating, RepeatingOrEveryTick };

struct Case {
    const char* what;
    DWORD startMs;
    std::vector<Step> steps;
    Way way = Way::Once;
};

void Begin(qv::Countdown& countdown, Way way, DWORD ms)
{
    using Zero = qv::Countdown::Zero;
    switch (way) {
    case Way::Once:
        return countdown.Start(ms);
    case Way::OnceOrAtOnce:
        return countdown.Start(ms, Zero::RunsOutAtNextTick);
    case Way::Repeating:
        return countdown.Repeat(ms);
    case Way::RepeatingOrEveryTick:
        return countdown.Repeat(ms, Zero::RunsOutAtNextTick);
    }
}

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
        {"0 ms at once", 0, {{200, true, 0}, {200, false, 0}}, Way::OnceOrAtOnce},
        {"at once only for 0", 300, {{200, false, 100}, {200, true, 0}}, Way::OnceOrAtOnce},
        {"a period, again and again", 300, {{100, false, 200}, {200, true, 300}, {300, true, 300}}, Way::Repeating},
        {"a period, passed by a long tick, starts afresh", 300, {{1000, true, 300}, {200, false, 100}}, Way::Repeating},
        {"a period of 0 is off", 0, {{200, false, 0}, {200, false, 0}}, Way::Repeating},
        {"a period of 0 at every tick", 0, {{200, true, 0}, {0, true, 0}}, Way::RepeatingOrEveryTick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::Countdown countdown;
        Begin(countdown, c.way, c.startMs);
        const bool endless = c.way == Way::RepeatingOrEveryTick;
        for (const Step& step : c.steps) {
            EXPECT_EQ(countdown.Tick(step.elapsedMs), step.runsOut);
            EXPECT_EQ(countdown.Left(), step.left);
            EXPECT_EQ(countdown.Running(), step.left != 0 || endless);
        }
    }
}

TEST(Countdown, ToBeExceededRunsOutAtTheFirstTickBeyondItsEnd)
{
    const struct {
        const char* what;
        DWORD startMs, tickMs;
        int ticksBeforeRunningOut; ///< -1: never
    } cases[] = {
        {"a ring time in half seconds", 25'000, 500, 50},
        {"one period to go", 1000, 1000, 1},
        {"a period that does not divide it", 1200, 500, 2},
        {"one long tick", 300, 1000, 0},
        {"0 ms never runs out", 0, 500, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qv::Countdown countdown;
        countdown.Start(c.startMs, qv::Countdown::End::Exceeded);
        int ticks = 0;
        while (ticks < 100 && !countdown.Tick(c.tickMs)) {
            EXPECT_EQ(countdown.Running(), c.startMs != 0);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticksBeforeRunningOut < 0 ? 100 : c.ticksBeforeRunningOut);
        EXPECT_FALSE(countdown.Running());
    }

    qv::Countdown atItsEnd;
    atItsEnd.Start(1000, qv::Countdown::End::Exceeded);
    EXPECT_FALSE(atItsEnd.Tick(1000));
    EXPECT_FALSE(atItsEnd.Tick(0)) << "no time has gone beyond it";
    EXPECT_TRUE(atItsEnd.Tick(1));
    atItsEnd.Start(1000);
    EXPECT_TRUE(atItsEnd.Tick(1000)) << "a start without it is reached again";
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

    for (const auto zero : {qv::Countdown::Zero::Idle, qv::Countdown::Zero::RunsOutAtNextTick}) {
        countdown.Repeat(0, zero);
        countdown.Stop();
        EXPECT_FALSE(countdown.Tick(200)) << "a stopped period";
    }
}

TEST(Countdown, ByTheClockCountsTheTimeBetweenReadingsAlsoWhenTicksAreHeldUp)
{
    qv::Countdown countdown;
    countdown.StartAt(1000, 2000);
    EXPECT_FALSE(countdown.TickAt(1500));
    EXPECT_EQ(countdown.Left(), 1500u);
    EXPECT_TRUE(countdown.TickAt(3100)) << "one late tick for the rest";
    EXPECT_FALSE(countdown.Running());

    // Across the clock's wrap, and restarted where a user's key came.
    countdown.StartAt(0xFFFF'FF00, 0x300);
    EXPECT_FALSE(countdown.TickAt(0x100));
    countdown.StartAt(0x100, 0x300);
    EXPECT_FALSE(countdown.TickAt(0x300));
    EXPECT_TRUE(countdown.TickAt(0x400));

    countdown.StartAt(500, 0, qv::Countdown::Zero::RunsOutAtNextTick);
    EXPECT_TRUE(countdown.Running());
    EXPECT_TRUE(countdown.TickAt(500));
}

} // namespace
