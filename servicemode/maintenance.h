// The maintenance commands of the service mode's pop-up menu: the screen-capture key, the device's
// identity, reinstalling the programs, and turning a folder of PNG pictures into alpha bitmaps.
#pragma once

#include "platform/types.h"

#include <string>

namespace qv::engmode {

/// Whether the device has a key that could capture the screen.
bool CaptureKeyOffered();
// The boxes stand over `owner`, which shows no focus while they have the keys.

/// Arms that key, makes the folder the captures go to, and tells the tester both.
void SwitchCaptureKeyOn(HWND owner);
void ShowSystemInfo(HWND owner);
/// The text that ShowSystemInfo shows.
std::u16string SystemInfoText();
/// Asks first; the launcher then ends every program, this one too.
void RecoverFromBackup(HWND owner);
/// Writes NAME.abm beside every NAME.png of the flash disk's AlphaBMP folder, with the pixel layout.
/// Gives how many were written.
int ConvertPngFolder(HWND window, LPARAM layout);

} // namespace qv::engmode
