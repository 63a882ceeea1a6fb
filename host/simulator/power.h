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

/// Returns once the device runs, under a supervisor process of its own. Call it before any other
/// platform call, while the process has one thread.
void StartDevice(const std::string& home, const StartOptions& options);

/// Shows a running device in a window until it is off; the device does not outlive the window. Where
/// the host has no display, it says so and leaves the device running.
void ShowDevice(const std::string& home);

/// Cuts the power and waits until every process is gone. A device that is off stays so.
void StopDevice(const std::string& home);

} // namespace qv::simulator
