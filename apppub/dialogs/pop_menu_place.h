// Where a pop-up menu goes, and how many lines it shows.
#pragma once

#include "core/controls/pop_menu_dlg_param.h"

namespace qv {

struct PopMenuMetrics {
    SIZE screen;
    /// Stays free at the bottom of the screen.
    int bottomMargin = 0;
    int lineHeight = 1;
    /// Above and below the lines, together.
    int padding = 0;
};

struct PopMenuPlace {
    RECT rect;
    /// Of any level.
    int maxHeight = 0;
};

/// Moves a menu's left edge so that the menu, and a second level beside it, fit the screen.
int PopMenuLeft(int x, int width, int screenWidth, bool hasSubMenus);

PopMenuPlace PlacePopMenu(const POPMENU_DLG_PARAM& request, int itemCount, bool hasSubMenus,
                          const PopMenuMetrics& metrics);

} // namespace qv
