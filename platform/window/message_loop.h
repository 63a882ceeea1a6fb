// Inside the window system: the step that every message loop repeats.
#pragma once

#include "platform/window/wnd.h"

namespace qv::platform {

/// Handles the calling thread's next message. When none is ready it gives false, after sleeping
/// until there may be one, but no longer than the time-out.
bool HandleNextMessage(DWORD timeoutMs);

/// Says which object receives a window's messages; null for none.
void SetWindowObject(HWND window, CWnd* object);

} // namespace qv::platform
