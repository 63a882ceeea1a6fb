// Switching the device off as its user would.
#pragma once

#include "platform/drivers/control_codes.h"
#include "platform/drivers/hardware.h"
#include "platform/drivers/keys.h"
#include "platform/window/input.h"

namespace qv::simulator {

/// The power key is pressed several times, because the first press may only wake the device.
inline constexpr int kPowerPresses = 5;
inline constexpr int kMsBetweenPowerPresses = 3000;

inline void PressPowerKey()
{
    constexpr UINT kPowerKey = *platform::FindBoardKey("power");
    // The key does nothing while a computer has the flash disk.
    platform::SetPort(platform::Port::UsbCable, USB_EVENT_REMOVED);
    platform::InjectKeyDown(kPowerKey);
    platform::InjectKeyUp(kPowerKey);
}

} // namespace qv::simulator
