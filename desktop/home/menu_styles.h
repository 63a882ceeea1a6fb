// Makes the control of each menu style from the layout and the user's pages.
#pragma once

#include "core/controls/icon.h"
#include "core/lists/styles/icon_list.h"
#include "desktop/main_setting.h"

#include <memory>
#include <vector>

namespace qv::desktop {

class Bitmaps;

/// Null when the layout does not make a valid control. The texts are left empty.
std::unique_ptr<CQV_MainMenu> CreateMenuControl(DSKTP_STYLE_KIND style, HWND window, HDC background, Bitmaps& bitmaps);

/// Where the layout puts the menu of that style.
RECT MenuArea(DSKTP_STYLE_KIND style);

ICONLIST_PARAM GridParam(const MAIN_UI::Grid& grid, const RECT& rect, HDC background, ICONLIST_FLAGS flags);

/// A program's cell in the icon strips; the first cell stands in for one that has none.
WORD IconOf(WORD appId);
std::vector<WORD> IconsOfPage(int page);
/// A strip, with the size of its cells.
ICON_FRAME IconStrip(const BitmapData* strip);

/// The angle of each slot, from the front one on.
std::vector<WORD> GetWheelDegrees(std::size_t items);
/// The strips of the wheel's icons for so many items, smallest first: the layout's, and before them its crowded
/// one for a ring on which not even the smallest of those stand clear of each other.
std::vector<int> GetWheelStrips(Bitmaps& bitmaps, std::size_t items);

} // namespace qv::desktop
