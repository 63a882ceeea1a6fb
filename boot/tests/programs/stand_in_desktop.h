// What a test can ask of the stand-in for the desktop.
#pragma once

#include "platform/window/message.h"

inline constexpr UINT WM_STAND_IN_HANG = WM_APP;
inline constexpr UINT WM_STAND_IN_DIE = WM_APP + 1;
