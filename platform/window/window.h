// The windows of all processes. No call here waits for another thread, and none paints or erases:
// what becomes visible gets WM_ERASEBKGND later, from its message loop.
//
// Windows have no frame, and there is no task bar or cursor. A window stays above its owner.
#pragma once

#include "platform/window/message.h"

#include <functional>
#include <string>
#include <string_view>

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;

bool IsWindow(HWND window);
/// Shown, even if covered.
bool IsWindowVisible(HWND window);

/// The topmost window with exactly that title, shown or hidden; else 0.
HWND FindWindow(std::u16string_view title);
/// A title is cut after 63 characters.
bool SetWindowText(HWND window, std::u16string_view title);
std::u16string GetWindowText(HWND window);

/// The window's owner.
HWND GetParent(HWND window);
/// 0 when the window is gone.
DWORD GetWindowProcessId(HWND window);

/// Showing also brings the window to the front, unless it is disabled. Gives whether it was shown.
bool ShowWindow(HWND window, int command);

/// Rectangles are in screen coordinates. SetWindowPos also raises the window; MoveWindow does not.
bool SetWindowPos(HWND window, const RECT& rect);
bool MoveWindow(HWND window, const RECT& rect);
RECT GetWindowRect(HWND window);
RECT GetClientRect(HWND window);

/// The topmost shown window, which gets the keys.
HWND GetForegroundWindow();
bool SetForegroundWindow(HWND window);
/// The foreground window if it is the calling thread's, else 0.
HWND GetActiveWindow();

/// A disabled window takes no input and is never raised. The owner of a shown modal dialog takes no
/// input either.
bool EnableWindow(HWND window, bool enable);

/// Asks for a WM_ERASEBKGND.
bool InvalidateRect(HWND window);
/// Whether some of the window can be seen, beside and beneath the windows above it.
bool IsWindowInSight(HWND window);
/// Whether a WM_ERASEBKGND is on its way to the window without being asked for again: one is due or being
/// handled, or the window has not finished opening, and some of it can be seen. A window that is hidden or
/// covered gets none until that changes.
bool IsEraseComing(HWND window);

/// Also destroys the modeless windows that it owns in its own process. Before it returns, it runs the actions
/// that this process has tied to any of them.
bool DestroyWindow(HWND window);

/// Ties an action to the end of a window, once: for a part of the window that works from a thread of its own,
/// which must stop before the object behind the window goes (a dialog's members go after its window). The
/// action runs in the thread that destroys the window; a window that goes with its thread runs none. The key
/// names the tie: a second one with the same key replaces the first.
void OnDestroyWindow(HWND window, const void* key, std::function<void()> action);
/// Unties the key's action, if it has not run. Call it before the key's object goes.
void ForgetOnDestroyWindow(const void* key);
