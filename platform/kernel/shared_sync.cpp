#include "platform/kernel/shared_sync.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/shared_memory.h"

#include <cerrno>
#include <climits>
#include <linux/futex.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qv {
namespace {

constexpr std::int64_t kNever = INT64_MAX;

pthread_mutex_t* Native(std::byte* storage)
{
    return reinterpret_cast<pthread_mutex_t*>(storage);
}

} // namespace

SharedMutex::SharedMutex()
{
    static_assert(sizeof(pthread_mutex_t) <= sizeof m_native);
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(Native(m_native), &attributes);
    pthread_mutexattr_destroy(&attributes);
}

void SharedMutex::lock()
{
    // A waiter that is killed just after being woken can take the wake-up with it while the mutex
    // goes to a newcomer, so the others look again now and then.
    constexpr long kRetryNs = 50'000'000;
    int result = pthread_mutex_trylock(Native(m_native));
    while (result == EBUSY || result == ETIMEDOUT) {
        timespec until{};
        clock_gettime(CLOCK_REALTIME, &until);
        until.tv_sec += (until.tv_nsec + kRetryNs) / platform::kNsPerSecond;
        until.tv_nsec = (until.tv_nsec + kRetryNs) % platform::kNsPerSecond;
        result = pthread_mutex_timedlock(Native(m_native), &until);
    }
    if (result == EOWNERDEAD)
        pthread_mutex_consistent(Native(m_native));
}

void SharedMutex::unlock()
{
    pthread_mutex_unlock(Native(m_native));
}

void SharedSignal::Notify()
{
    ++m_count;
    if (m_sleepers > 0)
        syscall(SYS_futex, &m_count, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

bool SharedSignal::Wait(DWORD seenCount, DWORD timeoutMs)
{
    return WaitBefore(seenCount, DeadlineAfter(timeoutMs));
}

std::int64_t SharedSignal::DeadlineAfter(DWORD timeoutMs)
{
    return timeoutMs == INFINITE ? kNever : platform::UptimeNs() + timeoutMs * platform::kNsPerMs;
}

bool SharedSignal::HasPassed(std::int64_t deadline)
{
    return deadline != kNever && platform::UptimeNs() >= deadline;
}

bool SharedSignal::WaitBefore(DWORD seenCount, std::int64_t deadline)
{
    while (m_count == seenCount) {
        timespec left{};
        if (deadline != kNever) {
            const std::int64_t deviceNs = deadline - platform::UptimeNs();
            if (deviceNs <= 0)
                return false;
            const std::int64_t hostNs = deviceNs / platform::ClockSpeed();
            left = {hostNs / platform::kNsPerSecond, hostNs % platform::kNsPerSecond};
        }
        ++m_sleepers;
        syscall(SYS_futex, &m_count, FUTEX_WAIT, seenCount, deadline == kNever ? nullptr : &left, nullptr, 0);
        --m_sleepers;
    }
    return true;
}

SharedMutex& LibraryAttachMutex()
{
    static auto& mutex = Shared<SharedMutex>("kernel.attach", SharedLifetime::Device);
    return mutex;
}

} // namespace qv
