// The dialog that shows a pop-up menu.
#pragma once

#include "platform/types.h"

class CQV_PopMenuData;
struct POPMENU_DLG_PARAM;

class CQV_PopMenuDlg {
public:
    /// Gives the chosen item's id, or a negative number.
    static int PopMenuEx(CQV_PopMenuData& items, const POPMENU_DLG_PARAM& param, HWND parent);
};
