/*
 * Counts silent ticks against a limit; changes of state or limit restart the count.
 */
#include "boot/watchdog.h"

#include "boot/log.h"

namespace qv::boot {

void Watchdog::Disable()
{
    m_counting = false;
    Feed();
}

bool Watchdog::Enable()
{
    m_counting = m_configuredLimit != 0;
    Feed();
    return m_counting;
}

bool Watchdog::SetLimit(LONG seconds)
{
    if (m_configuredLimit == 0)
        return false;
    m_limit = seconds > 0 ? static_cast<DWORD>(seconds) : m_configuredLimit;
    Debug("Set watchdog count as: %d!\r\n", m_limit);
    Feed();
    return true;
}

bool Watchdog::Tick()
{
    if (!m_counting)
        return false;
    // With a limit of 10, the sixth silent tick logs 5/10, and the eleventh logs 0/10 and fires.
    if (++m_silence > m_limit / 2)
        Debug("SoftWatchDog: %d/%d!\r\n", m_limit - m_silence + 1, m_limit);
    if (m_silence <= m_limit)
        return false;
    Feed();
    return true;
}

} // namespace qv::boot
