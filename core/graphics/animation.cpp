/*
 * Plays a timed motion by calling back with an eased progress taken from the clock, so that a late
 * frame skips ahead.
 */
#include "core/graphics/animation.h"

#include "platform/kernel/clock.h"

#include <cmath>
#include <numbers>

namespace qv {

void Animate(DWORD durationMs, const std::function<void(double)>& show, const std::function<bool(DWORD)>& pause)
{
    constexpr DWORD kFrameMs = 16;
    const DWORD start = GetTickCount();
    for (DWORD elapsed = 0; elapsed < durationMs; elapsed = GetTickCount() - start) {
        show(std::sin(std::numbers::pi / 2 * elapsed / durationMs));
        // Waits until the next multiple of 16 ms: at 20 ms elapsed, 16 - 20 % 16 gives 12.
        const DWORD untilNextFrame = kFrameMs - (GetTickCount() - start) % kFrameMs;
        if (!pause)
            Sleep(untilNextFrame);
        else if (!pause(untilNextFrame))
            break;
    }
    show(1);
}

} // namespace qv
