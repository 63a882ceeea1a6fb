// Worker threads, and waiting for them to stop.
#pragma once

#include "platform/types.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace qv {

/// How long an owner waits for its worker before it logs a warning.
inline constexpr DWORD kStopTimeoutMs = 6000;

/// One thread at a time, with a stop flag, a running flag and a wake-up signal:
///
///     m_drag.Start("CQV_ListCtrl: Wait AutoDraging", [this] {
///         while (Step() && m_drag.Sleep(kFrameMs)) {}
///     });
///
/// Declare it after the members that its body uses: the destructor stops the thread.
class Worker {
public:
    Worker();
    ~Worker();

    /// Stops the previous body and runs this one. The priority is of the 256-level scale, and only a hint.
    bool Start(std::string_view name, std::function<void()> body, std::optional<int> priority = {});
    /// Sets the stop flag and ends any Sleep or WaitForWork, without waiting.
    void RequestStop();
    /// Requests the stop and waits until the body has returned. From the body itself it only requests.
    void Stop();
    /// Waits for the body to end by itself; false on a time-out.
    bool Wait(DWORD timeoutMs);
    /// Ends the body's present or next WaitForWork.
    void Wake();

    bool IsRunning() const { return m_running; }
    bool StopRequested() const { return m_stop; }
    /// For long work that polls the flag without knowing the worker.
    const std::atomic<bool>& StopFlag() const { return m_stop; }

    // For the body. Each returns false, at once, when it is time to stop.
    bool Sleep(DWORD ms);
    bool WaitForWork(std::optional<DWORD> timeoutMs = {});

private:
    struct Thread;

    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_running = false;
    std::unique_ptr<Thread> m_thread;
};

} // namespace qv

/// Polls every 10 ms until the work has stopped, calling `wake` each time. A time-out (0 means 6000 ms) is logged
/// under the name and gives false.
bool PUB_WaitForStopAnimation(const std::function<bool()>& isRunning, std::string_view name = {}, DWORD timeoutMs = 0,
                              const std::function<void()>& wake = {});

/// The same for a running flag, which may belong to another process.
template <typename T>
bool PUB_WaitForStopAnimation(const std::atomic<T>& running, std::string_view name = {}, DWORD timeoutMs = 0,
                              const std::function<void()>& wake = {})
{
    return PUB_WaitForStopAnimation([&] { return running.load() != T{}; }, name, timeoutMs, wake);
}
