// What the screens with a console of buttons and a menu share: placing the buttons of a console
// table, the menu's last entries and where it opens, and leaving the screen to the desktop.
#pragma once

#include "core/controls/button.h"
#include "core/ini/ini.h"

#include <memory>
#include <span>

class CQV_PopMenuData;
class CWnd;

namespace qv {

/// A rectangle of the layout that counts from the corner of `area`.
RECT ReadRectIn(const RECT& area, const IniSection& section, std::string_view key);
/// The same for a console's button: one without a place, or at a negative x, is left out (an empty rectangle).
RECT ReadButtonRect(const RECT& console, const IniSection& section, std::string_view key);

/// Makes a button of each row of the table that has a place, with the table's pictures from `module`.
/// They take the key focus only where COM.CONSOLE_ITEM_FOC_FLAG says so.
bool MakeConsoleButtons(HWND window, HDC background, HMODULE module, std::span<const RECT> places,
                        std::span<const BUTTON_RES_CAP> table, std::span<std::unique_ptr<CQV_Button>> buttons);

/// Standby or pocket mode, and exit, as COM.POPMENU_SHOW_FLAG offers them.
void AddLeavingEntries(CQV_PopMenuData& menu);
/// The menu's pocket mode: tells the user how to wake the screen, then puts the device in a pocket.
void EnterPocketMode(HWND owner);
/// Where a menu opens: x and y in the low and high words, or with 0 the skin's place.
POINT MenuPosition(LPARAM position);

/// Whether a screen of that DLG_BKGND_STYLE draws panels of its own over the areas: its own picture does not.
bool HasAreaPanels(BYTE screenStyle);
/// Where the configuration lets no camera start over this program, the global filter keeps its keys away.
void KeepCameraKeysAway();

/// Hides the window, and gives the desktop a moment to draw itself in its place.
void HideForDesktop(const CWnd& window);

} // namespace qv
