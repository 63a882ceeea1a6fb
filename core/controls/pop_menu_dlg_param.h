// How a pop-up menu dialog is asked to place its menu; see CORE_CALLBACKS::pfnPopMenuEx.
#pragma once

#include "platform/types.h"

enum POPMENU_PLACEMENT { POPMENU_CENTERED = 0, POPMENU_BELOW_POINT = 1, POPMENU_ABOVE_POINT = 2 };

struct POPMENU_DLG_PARAM {
    /// The dialog may take the other side of the point when there is more room.
    POPMENU_PLACEMENT placement = POPMENU_CENTERED;
    POINT point; ///< on the menu's left edge, in the application area
    int width = 0;
    int maxHeight = 0;
    int minLines = 0;
    /// A line beneath the menu, such as a page number, that no level may cut across: each ends above it, or
    /// covers it whole. In the application area; empty for none.
    RECT keepWhole{};
    /// Blocks user input after the menu has closed, until the parent has been redrawn.
    bool blocksInput = false;
};
