// The pieces of the global message filter. Each takes the effective PRETRANS_ flags, and gives true
// when it has consumed the message.
#pragma once

#include "core/state/app_key.h"
#include "platform/window/message.h"

namespace qv::filter {

bool KeyDown(HWND window, MSG& message, UINT flags);
bool KeyUp(HWND window, MSG& message, UINT flags);
bool Pen(HWND window, MSG& message, UINT flags);
void CheckLongPress(HWND window, const MSG& tick, UINT flags);

/// The keys are locked and no key-lock screen shows.
bool LockedWithoutScreen();

APP_KEY CaptureScreenKey();
void CaptureScreenToFile();
void PlayKeyTone();

} // namespace qv::filter
