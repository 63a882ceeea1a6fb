#include "camera/timed.h"

#include <gtest/gtest.h>

namespace {

using qv::camera::Timed;

/// The tick of the dialog's timer at which `what`, started for `ms`, runs out; 0 when it never does.
int TickAtWhichItGoes(Timed what, LONG ms)
{
    qv::Countdown countdown;
    qv::camera::StartTimed(countdown, what, ms);
    for (int tick = 1; tick <= 1000; ++tick) {
        if (qv::camera::TickTimed(countdown, what))
            return tick;
    }
    return 0;
}

struct Case {
    Timed what;
    LONG ms;
    int tick;
};

// Each thing goes at the tick that reaches its time, never one later: the icons and the zoom bar
// "when it would reach 0", the self-timer and the wait for the first picture when "above 200" no longer
// holds, the console when "> 600" no longer holds, the menu "at 0". The console and the menu are counted
// every third tick, by 600 ms.
TEST(CameraTimes, EachGoesAtTheTickThatReachesItsTime)
{
    const Case cases[] = {
        {Timed::kModeIcon, 3000, 15},  {Timed::kModeIcon, 300, 5},       {Timed::kModeIcon, kShowForever, 0},
        {Timed::kFlashIcon, 3000, 15}, {Timed::kFlashIcon, 1100, 6},     {Timed::kFlashIcon, kShowForever, 0},
        {Timed::kZoomBar, 6000, 30},   {Timed::kZoomBar, 400, 5},        {Timed::kLeftInfo, 2000, 10},
        {Timed::kLeftInfo, 100, 3},    {Timed::kDisplayReady, 6000, 30}, {Timed::kSelfTimer, 2000, 10},
        {Timed::kSelfTimer, 2100, 11}, {Timed::kSelfTimer, 200, 1},      {Timed::kConsole, 600, 1},
        {Timed::kConsole, 3000, 5},    {Timed::kConsole, 700, 2},        {Timed::kConsole, kShowForever, 0},
        {Timed::kMenu, 10000, 17},     {Timed::kMenu, 6000, 10},         {Timed::kMenu, kShowForever, 0},
    };
    for (const Case& one : cases)
        EXPECT_EQ(TickAtWhichItGoes(one.what, one.ms), one.tick)
            << "kind " << static_cast<int>(one.what) << ", " << one.ms << " ms";
}

} // namespace
