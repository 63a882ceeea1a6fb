// The display's one lock. It goes to whoever waits for it, so that a program which draws without
// pause cannot keep the simulator from looking, or another program from drawing.
#pragma once

#include "platform/kernel/shared_sync.h"

#include <mutex>

namespace qv::platform {

/// Its holder may take it again, and it passes on when its holder dies.
class DisplayMutex {
public:
    void lock()
    {
        if (m_depthOfThisThread++ > 0)
            return;
        const std::lock_guard next(m_turnstile);
        m_mutex.lock();
    }

    void unlock()
    {
        if (--m_depthOfThisThread == 0)
            m_mutex.unlock();
    }

private:
    static inline thread_local int m_depthOfThisThread = 0;

    /// Held while waiting for the lock, so that the last holder cannot simply take it back.
    SharedMutex m_turnstile;
    SharedMutex m_mutex;
};

} // namespace qv::platform
