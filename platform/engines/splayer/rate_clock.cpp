/*
 * Works the position out from the device's frames instead of counting it up: m_mark is the
 * position at device frame m_markedAt, and Now adds the frames since, scaled by the rate. A change
 * marks first, so only later time runs at the new rate. The followers are notified once the lock
 * is let go.
 */
#include "platform/engines/splayer/rate_clock.h"

#include "platform/engines/ffmpeg/sound_converter.h"
#include "platform/engines/splayer/splayer.h"

#include <algorithm>

namespace qv::splayer {

Microseconds RateClock::Position() const
{
    const Lock lock(m_mutex);
    return Now();
}

bool RateClock::IsRunning() const
{
    const Lock lock(m_mutex);
    return m_running;
}

DWORD RateClock::Rate() const
{
    const Lock lock(m_mutex);
    return m_rate;
}

void RateClock::SetRunning(bool running)
{
    {
        const Lock lock(m_mutex);
        Mark();
        m_running = running;
    }
    m_changed.Notify();
}

void RateClock::SetRate(DWORD ratePercent)
{
    {
        const Lock lock(m_mutex);
        Mark();
        m_rate = ratePercent;
    }
    m_changed.Notify();
}

void RateClock::Reset()
{
    {
        const Lock lock(m_mutex);
        m_running = false;
        m_mark = 0;
        m_markedAt = CurrentFrame();
    }
    m_changed.Notify();
}

void RateClock::WaitFor(DWORD seenChanges, Microseconds until)
{
    DWORD timeout = INFINITE;
    {
        const Lock lock(m_mutex);
        if (m_running && until != kNever) {
            const Microseconds media = std::max<Microseconds>(until - Now(), 0);
            const Microseconds real = media * SPLAYER_RATE_NORMAL / m_rate;
            // A second of media at 200 percent takes 500 ms; the 1 added rounds up, so a waiter
            // does not wake just short of its time.
            timeout = static_cast<DWORD>(std::min<Microseconds>(real / ffmpeg::kMillisecond + 1, INFINITE - 1));
        }
    }
    m_changed.Wait(seenChanges, timeout);
}

Microseconds RateClock::Now() const
{
    if (!m_running)
        return m_mark;
    const Microseconds real = ffmpeg::ToMicroseconds(CurrentFrame() - m_markedAt);
    return m_mark + real * m_rate / SPLAYER_RATE_NORMAL;
}

void RateClock::Mark()
{
    // Now still needs the old m_markedAt, so this goes first.
    m_mark = Now();
    m_markedAt = CurrentFrame();
}

} // namespace qv::splayer
