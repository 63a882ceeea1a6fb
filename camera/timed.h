// What the camera shows for a while, and how its timer counts each down: the console, the menu, the
// mode and flash icons, the zoom bar, the remaining-pictures text, the wait for the first picture of a
// preview and the self-timer. Each runs out at the tick that reaches its time.
#pragma once

#include "camera/camera_ui.h"
#include "core/util/countdown.h"

#include <algorithm>

namespace qv::camera {

enum class Timed { kConsole, kMenu, kModeIcon, kFlashIcon, kZoomBar, kLeftInfo, kDisplayReady, kSelfTimer };

/// The dialog's timer ticks every 200 ms; the console and the menu are counted every third tick.
inline constexpr DWORD kTimerTickMs = 200;
inline constexpr DWORD kConsoleTickMs = 3 * kTimerTickMs;

constexpr DWORD TimedStepMs(Timed what)
{
    return what == Timed::kConsole || what == Timed::kMenu ? kConsoleTickMs : kTimerTickMs;
}

/// Starts `countdown` for `what`, shown for `ms` (a time of the layout, or the self-timer's delay). The
/// icons and the zoom bar stay a least time; a time that never runs out leaves the countdown idle.
constexpr void StartTimed(qv::Countdown& countdown, Timed what, LONG ms)
{
    const auto atLeast = [ms](LONG least) { return CountdownMs(std::max(ms, least)); };
    DWORD length = 0;
    switch (what) {
    case Timed::kModeIcon:
    case Timed::kFlashIcon:
        length = ms == kShowForever ? 0 : atLeast(1000);
        break;
    case Timed::kZoomBar:
        length = atLeast(1000);
        break;
    case Timed::kLeftInfo:
        length = atLeast(500);
        break;
    default:
        length = CountdownMs(ms);
    }
    countdown.Start(length, qv::Countdown::End::Reached);
}

/// One tick of the timer for `what`; true at the tick at which its time is up.
constexpr bool TickTimed(qv::Countdown& countdown, Timed what)
{
    return countdown.Tick(TimedStepMs(what));
}

} // namespace qv::camera
