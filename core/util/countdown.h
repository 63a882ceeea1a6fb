// A time that runs out, counted down in milliseconds by the ticks of a timer: how long a console
// stays, a self-timer, a grace period after starting a program, a slide show's next picture, the
// period of an animation.
#pragma once

#include "platform/types.h"

#include <algorithm>
#include <utility>

namespace qv {

/// Idle until started. A countdown of 0 ms is idle too (unless Zero::RunsOutAtNextTick is asked for):
/// whatever a setting of 0 means (off, or forever), the countdown then never runs out. It runs out
/// at the first tick that reaches or passes its end, so 1000 ms ticked every 200 ms run out at the
/// fifth tick; it is idle after, unless it repeats.
///
/// A time that is to be exceeded rather than reached ("once the time passed exceeds it", "while at
/// least one period is left, count on") asks for End::Exceeded: it runs out at the first tick that
/// passes its end, so 1000 ms ticked every 200 ms run out at the sixth.
class Countdown {
public:
    /// What a length of 0 means: idle (off, or forever), or due at once, so that the next tick runs it out.
    enum class Zero { Idle, RunsOutAtNextTick };
    /// Which tick ends it: the one that reaches its end, or the first that goes beyond it.
    enum class End { Reached, Exceeded };

    constexpr void Start(DWORD ms, Zero zero = Zero::Idle) { Begin(ms, /*repeats=*/false, zero); }
    constexpr void Start(DWORD ms, End end)
    {
        Begin(ms, /*repeats=*/false, Zero::Idle);
        m_exceeds = end == End::Exceeded;
    }
    /// Runs out every `ms` and starts again each time; what time a tick passes beyond the end is not
    /// carried over. With Zero::RunsOutAtNextTick a period of 0 runs out at every tick.
    constexpr void Repeat(DWORD ms, Zero zero = Zero::Idle) { Begin(ms, /*repeats=*/true, zero); }
    constexpr void Stop() { Begin(0, /*repeats=*/false, Zero::Idle); }
    [[nodiscard]] constexpr bool Running() const { return m_left != 0 || m_due || m_atEnd; }
    /// What is left of it; 0 when idle or due, and when it waits at its end to be exceeded.
    [[nodiscard]] constexpr DWORD Left() const { return m_left; }

    /// True at the one tick at which it runs out; an idle countdown stays idle.
    constexpr bool Tick(DWORD elapsedMs)
    {
        if (m_due) {
            m_due = m_repeats;
            return true;
        }
        if (m_atEnd) {
            if (elapsedMs == 0)
                return false;
            m_atEnd = false;
            return true;
        }
        if (m_left == 0)
            return false;
        const bool beyond = elapsedMs > m_left;
        m_left -= std::min(m_left, elapsedMs);
        if (m_left != 0)
            return false;
        if (m_exceeds && !beyond) {
            m_atEnd = true;
            return false;
        }
        m_left = m_period;
        return true;
    }

    /// For a time kept by the clock, which goes on while the timer's ticks are held up by work on the
    /// screen: started and ticked with the clock's reading (GetTickCount()) rather than a period.
    constexpr void StartAt(DWORD now, DWORD ms, Zero zero = Zero::Idle)
    {
        Start(ms, zero);
        m_clock = now;
    }
    constexpr bool TickAt(DWORD now) { return Tick(now - std::exchange(m_clock, now)); }

private:
    constexpr void Begin(DWORD ms, bool repeats, Zero zero)
    {
        m_left = ms;
        m_period = repeats ? ms : 0;
        m_repeats = repeats;
        m_due = ms == 0 && zero == Zero::RunsOutAtNextTick;
        m_exceeds = false;
        m_atEnd = false;
    }

    DWORD m_left = 0;
    DWORD m_period = 0;
    DWORD m_clock = 0;
    bool m_due = false;
    bool m_repeats = false;
    bool m_exceeds = false;
    bool m_atEnd = false; ///< reached, and runs out at the next tick that takes any time
};

} // namespace qv
