// What the list and both play screens build alike.
#pragma once

#include "core/controls/container.h"
#include "core/graphics/dd_overlay.h"
#include "core/graphics/ibitmap.h"

#include <string_view>

namespace qv::video {

/// The play screens' size: the panel's, turned where the layout turns the player.
SIZE PlayScreenSize();
bool IsPlayerTurned();

/// The console's overlay, empty and hidden, in the skin's transparency. `owner` names the screen in the log.
bool InitConsoleOverlay(CQV_DDOVERLAY& overlay, HWND window, std::string_view owner);
/// The console's background: the skin's own picture, loaded into `own`, or the public one.
CONTAINER_ADVPM ConsoleLook(CQV_IBitmap& own);

/// Whether a WM_PUB_EXT_STORAGE_ATTACH has taken the path away.
bool IsOnRemovedStorage(std::u16string_view path, WPARAM attached, LPARAM storage);

} // namespace qv::video
