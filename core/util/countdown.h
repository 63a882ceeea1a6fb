// A time that runs out once, counted down in milliseconds by the ticks of a timer: how long a console
// stays, a self-timer, a grace period after starting a program.
#pragma once

#include "platform/types.h"

#include <algorithm>

namespace qv {

/// Idle until started. A countdown of 0 ms is idle too: whatever a setting of 0 means (off, or
/// forever), the countdown then never runs out. It runs out at the first tick that reaches or
/// passes its end, so 1000 ms ticked every 200 ms run out at the fifth tick; it is idle after.
class Countdown {
public:
    constexpr void Start(DWORD ms) { m_left = ms; }
    constexpr void Stop() { m_left = 0; }
    [[nodiscard]] constexpr bool Running() const { return m_left != 0; }
    /// What is left of it; 0 when idle.
    [[nodiscard]] constexpr DWORD Left() const { return m_left; }

    /// True at the one tick at which it runs out; an idle countdown stays idle.
    constexpr bool Tick(DWORD elapsedMs)
    {
        if (m_left == 0)
            return false;
        m_left -= std::min(m_left, elapsedMs);
        return m_left == 0;
    }

private:
    DWORD m_left = 0;
};

} // namespace qv
