// What the simulator's tests and their program SimulatorProbe.exe agree on.
#pragma once

#include "platform/window/message.h"

namespace probe {

inline constexpr COLORREF kColor = RGB(0xFF, 0xFF, 0);
inline constexpr std::size_t kSavedSize = 1 << 20;

enum : UINT { kEcho = WM_APP, kPower, kSaveForEver, kCalibrate };

} // namespace probe
