// Where the player's pop-up menus open: at the touch that asked for them, else at the skin's place for
// menus, kept on the screen.
#pragma once

#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/pub_ui.h"

#include <algorithm>

/// `point` as a message carries it, 0 for none.
inline POINT PopMenuPlace(LPARAM point)
{
    if (point != 0)
        return PointFromLParam(point);
    POINT place = CQV_PopMenuDlg::GetDefPos();
    place.x = std::min<LONG>(place.x, g_PubUI.LCD.SIZE.cx);
    return place;
}
