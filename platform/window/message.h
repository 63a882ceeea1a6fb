// Messages and timers. A window's messages are handled by the thread that created it, in this order:
// sent messages, posted messages, input, erases, timers.
#pragma once

#include "platform/types.h"

#include <functional>
#include <string_view>

inline constexpr UINT WM_NULL = 0x0000;
/// Arrives once after any part of a window has become visible, and never while it is covered.
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_FONTCHANGE = 0x001D;
/// wParam is the board's key code. A short press is WM_KEYUP alone; a held key repeats WM_KEYDOWN.
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
/// wParam is the timer's id.
inline constexpr UINT WM_TIMER = 0x0113;
/// The pen; lParam is the point within the window (PointFromLParam). A whole stroke goes to the
/// window in which it began. The platform itself never sends a double click.
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;

/// In the wParam of a pen message: the pen is down.
inline constexpr WPARAM MK_LBUTTON = 1;

/// Posting to it posts to every window.
inline constexpr HWND HWND_BROADCAST = 0xFFFF;

struct MSG {
    HWND hwnd = 0;
    UINT message = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0; ///< GetTickCount when it was queued.
    POINT pt;       ///< Where on the screen the pen was then.
};

/// False when the window is gone or thousands of messages already wait for its thread.
bool PostMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

/// Has the window handle the message, without PreTranslateMessage, and gives its result: 0 when the
/// window is gone or its process dies. Meanwhile the caller handles what is sent to it.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

/// The same number for the same name in every process; 0 on failure.
UINT RegisterWindowMessage(std::u16string_view name);

/// Starts a timer, or starts it anew. Ticks do not drift, and those that were missed become one.
bool SetTimer(HWND window, UINT id, UINT periodMs);
/// Also drops a tick that is due. False when there is no such timer.
bool KillTimer(HWND window, UINT id);

namespace qv {

/// Handles the calling thread's messages until none is ready. For code without a modal loop.
void PumpMessages();

/// Handles messages until the condition holds; false when the time ran out first.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 60'000);

} // namespace qv
