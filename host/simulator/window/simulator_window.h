// The device in a window of the host's desktop: its screen, and a strip with its keys and plugs.
#pragma once

#include <functional>

namespace qv::simulator {

struct WindowHooks {
    /// Blocks until the device is off, and closes the window by returning. It runs on a thread of its own.
    std::function<void()> waitUntilOff;
    /// Kills the device; called when it does not answer the request to power off.
    std::function<void()> cutPower;
};

/// Shows the device to which this process is attached until it is off. Closing the window asks the
/// device to power off. Call it on the main thread. Throws std::runtime_error when no window can be opened.
void RunWindow(const WindowHooks& hooks);

} // namespace qv::simulator
