// The box game's layout, from GmBoxUI.ini.
#pragma once

#include "core/ini/ini.h"
#include "core/ini/layout_types.h"

#include <array>

struct BOX_UI {
    /// Application keys for up, down, left and right.
    std::array<WORD, 4> GAME_KEY_LIST{};
    QV_RECT GAME_RECT;
    QV_RECT START_RECT;
    QV_RECT MENU_RECT;
    QV_RECT EXIT_RECT;
    QV_RECT GRADE_RECT;
    QV_SIZE BOX_UNIT_SIZE;
    QV_TXT_PARAM TXT_PARAM;
};

/// Clears the block first, so that a missing key leaves zero.
void Box_LoadUI(const CQV_Ini& ini, BOX_UI& ui);
