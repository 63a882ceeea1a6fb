// Switching the device off as its user would.
#pragma once

#include "platform/drivers/keys.h"
#include "platform/window/input.h"

namespace qv::simulator {

/// The power key is pressed several times, because the first press may only wake the device.
inline constexpr int kPowerPresses = 5;
inline constexpr int kMsBetweenPowerPresses = 3000;

inline void PressPowerKey()
{
    constexpr UINT kPowerKey = *platform::FindBoardKey("power");
    platform::InjectKeyDown(kPowerKey);
    platform::InjectKeyUp(kPowerKey);
}

} // namespace qv::simulator
