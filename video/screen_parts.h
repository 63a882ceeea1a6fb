// What the list and both play screens build alike.
#pragma once

#include "core/controls/container.h"
#include "core/controls/icon.h"
#include "core/frame/sys_busy.h"
#include "core/frame/window.h"
#include "core/graphics/dd_overlay.h"
#include "core/graphics/ibitmap.h"

#include <functional>
#include <string_view>

namespace qv::video {

/// What the display is told before it shows an overlay scaled, or turned onto a television.
inline constexpr DWORD kOsdStretched = 1;
inline constexpr DWORD kOsdSquare = 4;

/// The play screens' size: the panel's, turned where the layout turns the player.
SIZE PlayScreenSize();
/// The player's orientation is not on the axis of the panel's own, however it is turned.
bool IsAcrossThePanel();
bool IsPlayerTurned();
/// Where a pop-up menu of the play screens starts across: its own x for a player across the panel.
int PopMenuLeft();
/// The player lies across the panel's own orientation, and the program turns the panel for it.
bool TurnsThePanel();
/// Where the core layout's volume bar opens where the play screen's layout gives it no place: as the
/// volume pop-up places it, the turned place on a turned screen. A player that the hardware turns keeps
/// the panel's axes, and so the panel's place, where the pop-up menu takes its turned x all the same.
POINT DefaultVolumePlace();

/// Whether a television shows the picture, and whether this program switches outputs itself.
bool IsOnTv();
bool HandlesTv();
/// On a television the layout may keep the console, and with it the busy indicator, away.
bool ConsoleOffOnTv();
/// The panel keeps its orientation while a television shows the picture.
bool KeepsPanelOnTv();

/// The frame of both play screens, with the program's title and the layout's icon-bar buttons.
[[nodiscard]] bool CreatePlayFrame(CQV_Window& frame, HWND window);

/// Turns the panel into the player's orientation, or back into its own; `fillBackground` first covers
/// the screen. True where nothing needs turning.
bool TurnPanel(bool enter, const std::function<void()>& fillBackground);

/// The console's overlay, empty and hidden, in the skin's transparency. `owner` names the screen in the log.
[[nodiscard]] bool InitConsoleOverlay(CQV_DDOVERLAY& overlay, HWND window, std::string_view owner);
/// Makes the busy indicator's own overlay, keyed on black and hidden, and lets `busy` draw into it with
/// `look`. False when no overlay can be made.
bool PrepareBusyOverlay(CQV_DDOVERLAY& overlay, CQV_SysBusy& busy, HWND window, UINT surfaceMode, SYSBUSY_ADVPM& look);
/// The state icon of the layout, never focused, showing `image` of the program's pictures; false where
/// the layout has none.
[[nodiscard]] bool CreateStateIcon(CQV_Icon& icon, HWND window, UINT image);
/// The console's background: the skin's own picture, loaded into `own`, or the public one.
CONTAINER_ADVPM ConsoleLook(CQV_IBitmap& own);

/// Whether a WM_PUB_EXT_STORAGE_ATTACH has taken the path away.
bool IsOnRemovedStorage(std::u16string_view path, WPARAM attached, LPARAM storage);

} // namespace qv::video
