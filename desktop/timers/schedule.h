// What the user has set to happen at a time of day: the alarm, a recording, and powering off.
#pragma once

#include "platform/kernel/clock.h"

#include <array>
#include <optional>

namespace qv::desktop {

class DialogRequests;

/// Whether the timed power-off is on and this is its minute.
bool IsPowerOffTime(const SYSTEMTIME& now);
bool IsAvInRecordingScheduled();

class Schedule {
public:
    explicit Schedule(DialogRequests& requests) : m_requests(requests) {}

    /// When the desktop starts: a cold start has lost the wake-up for the alarm that is set, and nobody
    /// else programs it again before the alarm is changed or rings.
    static void ProgramWakeUp();
    /// Every few seconds.
    void Check(const SYSTEMTIME& now);

private:
    void CheckAlarm(const SYSTEMTIME& now);

    DialogRequests& m_requests;
    /// Year, month, day and minute of the day at the last look at the alarm: the same minute of another day
    /// is a new one, when the clock has been set or the device has slept in between.
    std::optional<std::array<int, 4>> m_lastMinute;
    bool m_wasPowerOffTime = false;
};

} // namespace qv::desktop
