// What the screens that show a book have in common, whether it is a text or a PDF document.
#pragma once

#include "apppub/pub/pub_constants.h"
#include "platform/window/message.h"

#include <string_view>

class CQV_Window;

namespace qv::ebook {

/// Whether that orientation lies a quarter turn from the device's own.
bool IsTurned(DWORD orientation);
SIZE PageSize(bool turned);
/// The orientation the device is held in when nothing is turned.
DWORD DeviceOrientation();
/// Turns the display to that orientation the reader's way. The dialogs' slides only know the device's own
/// orientation, so they stop while it is turned away.
bool TurnDisplay(DWORD orientation);

/// The title bar and the icon bar over a book. The background may be null.
[[nodiscard]] bool InitReadingFrame(CQV_Window& frame, HWND window, HDC background, bool turned,
                                    ICON_BAR_MODE mode = ICON_BAR_ALL);

/// Reading is not idling: no screen saver, and on some devices no key lock.
void KeepAwake(bool reading);
/// Keeps the camera keys from ending the reading, where the device is set up so.
void BlockCameraKeys();
/// Undoes the two above, and lets dialogs slide again.
void LeaveReading();

/// Posts a WM_PUB_BKGND_PLAY_ command, and steps back if music will be playing after it.
void CommandMusicPlayer(UINT message);
/// Lets a held key change the volume of the music in the background.
bool ChangeMusicVolume(const MSG& msg);

/// Whether that WM_PUB_EXT_STORAGE_ATTACH has taken the path away.
bool IsOnRemovedStorage(std::u16string_view path, WPARAM attached, LPARAM storage);

/// -1 for a tap in the first third of a side of the page, 1 in the last third, and 0 between them.
int PageStepOfTap(int place, int length);

} // namespace qv::ebook
