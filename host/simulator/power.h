// Switching a device on and off. What cannot be done throws a Refusal.
#pragma once

#include <string>
#include <vector>

namespace qv::simulator {

struct StartOptions {
    std::string boot = "\\Windows\\BootQV.exe"; ///< Empty for none.
    bool withoutImage = false;
    std::vector<std::string> settings; ///< NAME=VALUE
    /// A process of the host that the device does not outlive; 0 for none.
    int owner = 0;
};

/// Returns once the device runs, and gives the process id of its supervisor. Call it before any other
/// platform call, while the process has one thread.
int StartDevice(const std::string& home, const StartOptions& options);

/// Starts the device and turns this process into its window, which it does not outlive.
[[noreturn]] void StartDeviceInWindow(const std::string& home, StartOptions options);

/// Whether the host has a desktop to open a window on.
bool HostHasDisplay();

/// Cuts the power and waits until every process is gone. A device that is off stays so.
void StopDevice(const std::string& home);

} // namespace qv::simulator
