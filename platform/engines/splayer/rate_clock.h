// The time of a playback, which runs at its own rate on the device's clock and wakes the threads that
// follow it whenever it changes.
#pragma once

#include "platform/engines/ffmpeg/ffmpeg.h"
#include "platform/kernel/shared_sync.h"
#include "platform/sound/frames.h"

#include <mutex>

namespace qv::splayer {

using ffmpeg::Microseconds;

class RateClock {
public:
    /// Stands at 0.
    explicit RateClock(DWORD ratePercent) : m_rate(ratePercent) {}

    Microseconds Position() const;
    bool IsRunning() const;
    DWORD Rate() const;

    void SetRunning(bool running);
    void SetRate(DWORD ratePercent);
    /// Back to 0, standing.
    void Reset();
    /// Wakes the followers for a change that is not the clock's own.
    void Notify() { m_changed.Notify(); }

    /// For followers: read the count, look at the clock, then wait with the count.
    DWORD Changes() const { return m_changed.Count(); }
    /// Until the clock changes, or at most until it reaches that time.
    void WaitFor(DWORD seenChanges, Microseconds until);
    /// Until the clock changes, or at most that long on the device's clock.
    void WaitAtMost(DWORD seenChanges, DWORD ms) { m_changed.Wait(seenChanges, ms); }

    static constexpr Microseconds kNever = INT64_MAX;

private:
    using Lock = std::lock_guard<std::mutex>;

    Microseconds Now() const;
    /// Takes the position as it is, so that a change starts from there.
    void Mark();

    mutable std::mutex m_mutex;
    SharedSignal m_changed;
    DWORD m_rate;
    bool m_running = false;
    Microseconds m_mark = 0;
    FrameCount m_markedAt = 0;
};

} // namespace qv::splayer
