// The keys and the pen, as the simulator and tests work them. Key codes are the board's.
#pragma once

#include "platform/types.h"

namespace qv::platform {

/// A key counts as held after the first time, and then repeats at the second.
inline constexpr DWORD kKeyHoldDelayMs = 500;
inline constexpr DWORD kKeyRepeatMs = 100;

/// A short press is InjectKeyUp alone. A slide switch is down when set and up when released.
void InjectKeyDown(UINT code);
void InjectKeyUp(UINT code);

/// A slide switch is moved: set is down, released is up. A move is never lost: while the window in front
/// takes no input it waits, and the next window in front that takes input gets it. Moves that undo each
/// other meanwhile leave nothing.
void InjectSwitch(UINT code, bool set);

/// Holds the key for that long, and at least for one WM_KEYDOWN; returns after its release.
void HoldKey(UINT code, DWORD holdMs);

/// Points are on the screen as it is turned now. Moves while the pen is up are ignored.
void InjectPenDown(POINT point);
void InjectPenMove(POINT point);
void InjectPenUp(POINT point);

} // namespace qv::platform
