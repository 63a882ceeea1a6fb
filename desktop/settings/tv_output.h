// Choosing the display output, and starting the change to it.
//
// A change has two halves with the message queue between them, so that the desktop can prepare the TV's
// background: ChangeTvOutType posts a message, whose handler sets the type.
#pragma once

#include "apppub/pub/hardware/device_types.h"

#include <functional>

/// The second half for the settings' own dialogs. wParam: the TVOUT_TYPE; lParam: a TVOUT_CHANGE.
inline constexpr UINT WM_SYSMNG_SET_TVOUT_TYPE = 33375;
static_assert(WM_SYSMNG_SET_TVOUT_TYPE == 0x825F);

enum TVOUT_CHANGE : LPARAM { TVOUT_CHANGE_FROM_HDMI = 1, TVOUT_CHANGE_TO_HDMI = 2, TVOUT_CHANGE_OTHER = 3 };

/// True when the user has chosen another output than the current one.
bool SelectTvOutMenu(TVOUT_TYPE& oldType, TVOUT_TYPE& newType);
/// Tells the user how to get back to the built-in screen.
void ShowExitTvOutMsg();
/// Posts `message` to the window, unless this device changes its output in one step.
void ChangeTvOutType(TVOUT_TYPE oldType, TVOUT_TYPE newType, HWND window, UINT message);

namespace qv::desktop {

/// For the handler of that message: lets HDMI settle, and sets the type.
void CompleteTvOutChange(WPARAM type, LPARAM change);

/// Lets the user choose, checks the cable and starts the change. `redraw` puts the caller's screen back
/// before a notice is shown over it.
void SwitchOutputByMenu(HWND window, UINT message, const std::function<void()>& redraw);

} // namespace qv::desktop
