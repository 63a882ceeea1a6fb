// When an alarm rings, falls silent and rings again. The snooze interval runs from the start of a ring.
#pragma once

#include "platform/types.h"

namespace qv {

class AlarmSchedule {
public:
    struct Rules {
        DWORD ringMs = 0;     ///< 0 rings until the user stops it
        DWORD snoozeMs = 0;   ///< 0 for no snooze
        UINT mostSnoozes = 0; ///< 0 for no limit
    };
    enum class Event { None, FallSilent, RingAgain };

    /// As configured and as the user has set them.
    static Rules CurrentRules();

    explicit AlarmSchedule(const Rules& rules) : m_rules(rules) {}

    /// The tone has started.
    void BeginRing();
    Event Advance(DWORD ms);

    bool IsRinging() const { return m_ringing; }
    /// Whether a tone that has come to its end is worth starting again.
    bool RepeatsTone() const;
    bool HasSnoozeLeft() const;

private:
    Rules m_rules;
    bool m_ringing = false;
    DWORD m_elapsedMs = 0;
    UINT m_snoozes = 0;
};

} // namespace qv
