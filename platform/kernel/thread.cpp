/*
 * Runs a function on a std::thread behind a waitable handle. The thread and the handle share a
 * small progress record, so either may go first. Priorities come down to a choice between two
 * Linux scheduling policies.
 */
#include "platform/kernel/thread.h"

#include "platform/kernel/shared_sync.h"

#include <mutex>
#include <sched.h>
#include <system_error>
#include <thread>
#include <unistd.h>

using namespace qv::platform;

namespace {

/// Where the eight named priorities begin on the fine scale.
constexpr int kFirstNamedPriority = 248;

class Thread : public HandleObject {
public:
    // The lambda holds its own reference to the progress record, which must be built before the
    // thread starts; the order of the members sees to that.
    Thread(std::function<void()> body, int priority)
        : m_thread([progress = m_progress, body = std::move(body), priority] {
              SetThreadPriority(priority);
              body();
              // Set before the notification, so that a woken waiter finds it true.
              progress->ended = true;
              progress->changed.Notify();
          })
    {
    }

    ~Thread() override
    {
        // Destroying a joinable std::thread would end the whole process.
        if (m_thread.joinable())
            m_thread.detach();
    }

    DWORD Wait(DWORD timeoutMs) override
    {
        if (!m_progress->changed.WaitUntil([this] { return m_progress->ended.load(); }, timeoutMs))
            return WAIT_TIMEOUT;
        // Several waits may succeed, but a thread can be joined only once.
        std::call_once(m_joined, [this] { m_thread.join(); });
        return WAIT_OBJECT_0;
    }

private:
    struct Progress {
        std::atomic<bool> ended = false;
        qv::SharedSignal changed;
    };

    std::shared_ptr<Progress> m_progress = std::make_shared<Progress>();
    std::once_flag m_joined;
    std::thread m_thread;
};

} // namespace

HANDLE CreateThread(std::function<void()> body, int priority)
{
    try {
        return MakeHandle(std::make_shared<Thread>(std::move(body), priority));
    } catch (const std::system_error&) {
        return Fail<HANDLE>(ERROR_NOT_ENOUGH_MEMORY);
    }
}

DWORD GetCurrentThreadId()
{
    return static_cast<DWORD>(gettid());
}

void SetThreadPriority(int priority)
{
    // The one lowering that an unprivileged thread can take back.
    const sched_param none{};
    // Zero means the calling thread, and both policies demand a static priority of 0.
    sched_setscheduler(0, priority > THREAD_PRIORITY_NORMAL ? SCHED_BATCH : SCHED_OTHER, &none);
}

void CeSetThreadPriority(int priority)
{
    // For example, 251 becomes 3, which is normal, and 252 becomes 4, which selects SCHED_BATCH.
    SetThreadPriority(priority - kFirstNamedPriority);
}
