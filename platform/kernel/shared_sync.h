// Locking and waking between processes. Both classes lie in shared memory (shared_memory.h).
#pragma once

#include "platform/kernel/handle.h"

#include <atomic>

namespace qv {

/// A lock that its holder may take again, and that passes on when its holder dies. What it guards
/// must therefore make sense after every single store. Use it with std::lock_guard.
class SharedMutex {
public:
    SharedMutex();
    SharedMutex(const SharedMutex&) = delete;
    SharedMutex& operator=(const SharedMutex&) = delete;

    void lock();
    void unlock();

private:
    alignas(8) std::byte m_native[48];
};

/// Lets threads of any process sleep until something has changed. Read Count, test the condition,
/// then wait with that count: no notification in between is lost.
class SharedSignal {
public:
    DWORD Count() const { return m_count.load(); }
    void Notify();

    /// False when the time (on the device's clock) ran out first.
    bool Wait(DWORD seenCount, DWORD timeoutMs = INFINITE);

    /// Waits until the condition holds, testing it after every notification.
    template <typename Condition>
    bool WaitUntil(Condition condition, DWORD timeoutMs = INFINITE)
    {
        const std::int64_t deadline = DeadlineAfter(timeoutMs);
        for (;;) {
            const DWORD seen = Count();
            if (condition())
                return true;
            if (!WaitBefore(seen, deadline) || HasPassed(deadline))
                return condition();
        }
    }

    /// Deadlines are moments of qv::platform::UptimeNs.
    static std::int64_t DeadlineAfter(DWORD timeoutMs);
    bool WaitBefore(DWORD seenCount, std::int64_t deadline);

private:
    static bool HasPassed(std::int64_t deadline);

    std::atomic<DWORD> m_count = 0;
    /// Saves the system call when nobody sleeps. A killed sleeper stays counted, which only costs that call.
    std::atomic<DWORD> m_sleepers = 0;
};

/// Serialises a library's start and end among all processes. Take it before the first use of a
/// shared section, so that nothing half-built by a process that died is ever seen.
SharedMutex& LibraryAttachMutex();

} // namespace qv
