// What the window system's helper program does on request.
#pragma once

#include "platform/window/message.h"

inline constexpr char16_t kProbeTitle[] = u"Probe";

/// Posts the same message, with the same lParam, to the window in wParam.
inline constexpr UINT WM_PROBE_ECHO = WM_APP + 100;
/// Sends the same message to the window in wParam, and answers one more than that does.
inline constexpr UINT WM_PROBE_ASK_BACK = WM_APP + 101;
/// Says "hanging" and never returns.
inline constexpr UINT WM_PROBE_HANG = WM_APP + 102;
/// Uses the whole platform without pause, and echoes to the window in wParam, until it is killed.
inline constexpr UINT WM_PROBE_STORM = WM_APP + 103;
inline constexpr UINT WM_PROBE_CLOSE = WM_APP + 104;
