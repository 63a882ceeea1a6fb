// The sub-menus that several of the reader's screens offer. A builder empties the menu, fills it and
// gives the number of items.
#pragma once

#include "core/lists/pop_menu_data.h"

namespace qv::ebook {

/// Its items are WM_EBK_ROTATE, in the order of EBKDSP.ROTATE_DEGREE_LIST.
int BuildRotateMenu(CQV_PopMenuData& menu);
/// The orientation behind an item of that menu.
DWORD RotationOfItem(int item);
int BuildBacklightTimeMenu(CQV_PopMenuData& menu);
int BuildScrollTimeMenu(CQV_PopMenuData& menu);
/// The text encodings, each once, with the one of LANGUAGE_ID focused.
int BuildLanguageMenu(CQV_PopMenuData& menu, UINT message);
/// The LANGUAGE_ID behind an item of that menu.
DWORD LanguageOfItem(int item);

/// Adds the backlight time and the brightness, as far as they can be changed now.
void AddScreenItems(CQV_PopMenuData& menu, CQV_PopMenuData& backlightTime, CQV_PopMenuData& brightness,
                    bool withBrightness = true);

/// Carries out the choices that are about the device and not the book: previous and next song and the
/// backlight time. False for any other id.
bool RunDeviceChoice(HWND window, UINT id, int item);

/// Shows a menu at the point packed in `point`, or with 0 at the skin's place. Gives the chosen id, or
/// a negative number. `lines` of 0 sets no limit.
int PopMenu(CQV_PopMenuData& menu, LPARAM point, int lines = 0, const RECT& keepWhole = {});

} // namespace qv::ebook
