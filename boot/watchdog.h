// Counts the seconds for which the program in front has not answered.
#pragma once

#include "platform/types.h"

namespace qv::boot {

class Watchdog {
public:
    /// With 0 seconds there is no watchdog. It does not count before Enable.
    void Configure(DWORD limit) { m_configuredLimit = m_limit = limit; }
    DWORD Limit() const { return m_limit; }
    bool IsCounting() const { return m_counting; }

    void Feed() { m_silence = 0; }
    /// Calls do not nest: one Enable undoes them all.
    void Disable();
    // These two are ignored, and give false, when there is no watchdog.
    bool Enable();
    /// 0 or less returns to the configured limit.
    bool SetLimit(LONG seconds);

    /// A second has passed. True when it was one too many.
    bool Tick();

private:
    DWORD m_configuredLimit = 0;
    DWORD m_limit = 0;
    DWORD m_silence = 0;
    bool m_counting = false;
};

} // namespace qv::boot
