/*
 * Runs one body at a time on a thread of its own and ends it by request, not by force. The owner
 * sets a flag and then notifies one shared signal; the body's Sleep and WaitForWork wake, look at
 * the flags and tell it to return. Start and Stop join the old thread under a lock, and the
 * thread-local pointer tells them when the body itself is calling.
 */
#include "core/util/worker.h"

#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/shared_sync.h"
#include "platform/kernel/thread.h"

#include <mutex>

namespace {

constexpr DWORD kPollMs = 10;

void LogTimeout(std::string_view name)
{
    if (name.empty())
        qv::Log("PUB_WaitForStopAnimation: WARNING: timeout!\r\n");
    else
        qv::Log("PUB_WaitForStopAnimation: WARNING: %s timeout!\r\n", name);
}

/// The worker whose body this thread runs.
thread_local const qv::Worker* t_worker = nullptr;

} // namespace

namespace qv {

struct Worker::Thread {
    /// Lets any thread start and stop the worker.
    std::mutex owner;
    // Replaced only after the join in Start, so that a time-out warning names the old body.
    std::string name;
    UniqueHandle handle;
    SharedSignal changed;
    // Stays set until a WaitForWork takes it, so a Wake that comes before the wait is not lost.
    std::atomic<bool> woken = false;

    void Join()
    {
        if (handle && WaitForSingleObject(handle.get(), kStopTimeoutMs) == WAIT_TIMEOUT) {
            // The body uses its owner's members, so there is no giving up on it.
            LogTimeout(name);
            WaitForSingleObject(handle.get(), INFINITE);
        }
        handle.reset();
    }
};

Worker::Worker() : m_thread(std::make_unique<Thread>()) {}

Worker::~Worker()
{
    Stop();
}

bool Worker::Start(std::string_view name, std::function<void()> body, std::optional<int> priority)
{
    // The body would otherwise wait for its own end.
    if (t_worker == this)
        return false;
    const std::lock_guard lock(m_thread->owner);
    RequestStop();
    m_thread->Join();

    m_thread->name = name;
    // The flags are set before the thread exists: the body must not see the old stop request, nor
    // a Wait right after Start a worker that seems finished.
    m_thread->woken = false;
    m_stop = false;
    m_running = true;
    m_thread->handle.reset(CreateThread([this, priority, body = std::move(body)] {
        t_worker = this;
        if (priority)
            CeSetThreadPriority(*priority);
        body();
        m_running = false;
        m_thread->changed.Notify();
    }));
    // No body will clear the flag now, and Wait would run into its time-out.
    if (!m_thread->handle)
        m_running = false;
    return m_thread->handle != nullptr;
}

void Worker::RequestStop()
{
    m_stop = true;
    m_thread->changed.Notify();
}

void Worker::Stop()
{
    RequestStop();
    if (t_worker == this)
        return;
    const std::lock_guard lock(m_thread->owner);
    RequestStop(); // for a body that was started while we waited for the lock
    m_thread->Join();
}

bool Worker::Wait(DWORD timeoutMs)
{
    return m_thread->changed.WaitUntil([this] { return !m_running; }, timeoutMs);
}

void Worker::Wake()
{
    m_thread->woken = true;
    m_thread->changed.Notify();
}

bool Worker::Sleep(DWORD ms)
{
    // Wake uses the same signal but does not shorten this, as only the stop flag is tested.
    return !m_thread->changed.WaitUntil([this] { return m_stop.load(); }, ms);
}

bool Worker::WaitForWork(std::optional<DWORD> timeoutMs)
{
    // Takes the wake-up as it sees it, so several Wakes before one wait count once. A time-out
    // gives true as well.
    m_thread->changed.WaitUntil([this] { return m_stop || m_thread->woken.exchange(false); },
                                timeoutMs.value_or(INFINITE));
    return !m_stop;
}

} // namespace qv

bool PUB_WaitForStopAnimation(const std::function<bool()>& isRunning, std::string_view name, DWORD timeoutMs,
                              const std::function<void()>& wake)
{
    const DWORD start = GetTickCount();
    while (isRunning()) {
        // The unsigned difference survives the wrap of the tick count: from 4294967290 to 4 it is
        // 10 ms.
        if (GetTickCount() - start >= (timeoutMs != 0 ? timeoutMs : qv::kStopTimeoutMs)) {
            LogTimeout(name);
            return false;
        }
        if (wake)
            wake();
        Sleep(kPollMs);
    }
    return true;
}
