// The device that this process belongs to, and its power.
//
// A process belongs to one device for life. A program belongs to the device that started it. The
// simulator calls CreateDevice or JoinDevice before any other platform call. Any other process, such
// as a test, gets a private device at its first call, with a temporary home that goes when it ends.
#pragma once

#include "platform/kernel/handle.h"

#include <functional>
#include <string>
#include <string_view>

namespace qv::platform {

/// The host folder that holds the volumes: absolute, without a closing slash.
const std::string& DeviceHome();

/// Makes this process the supervisor of a new device, in a home that exists. Nothing runs yet.
/// False when the home's device is already on. If this process dies, the device goes with it.
[[nodiscard]] bool CreateDevice(const std::string& home);

/// Starts the boot program, if one is named, and serves the device until its power goes off; no program is left then.
/// `booted` is called once the program has been started. False when it cannot be.
bool RunDevice(std::u16string_view bootProgram, const std::function<void()>& booted = {});

/// Lets this process look at and operate a device that is on. False when it is off.
bool JoinDevice(const std::string& home);

/// Whether the home's supervisor is alive. Does not attach this process to any device.
bool IsDeviceOn(const std::string& home);

/// Asks the supervisor to kill every program and stop, or to kill them and boot again. A private
/// device only loses its programs.
void PowerOff();
void Reboot();

/// What a reboot does to a private device, done when this returns: for use between two tests.
void ResetPrivateDevice();

enum class PowerRequest : DWORD { None, Off, Reboot };
PowerRequest LastPowerRequest();

/// Resets simulated hardware between a reboot's last death and its first start; blocks with
/// SharedLifetime::Device are otherwise kept. Define one at namespace scope in this library.
struct RebootHook {
    explicit RebootHook(void (*reset)());
};

} // namespace qv::platform
