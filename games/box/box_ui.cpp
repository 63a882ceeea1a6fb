/*
 * Copies the BOX section into one struct, key by key; the dialog holds a reference to that struct,
 * so it must outlive the dialog.
 */
#include "games/box/box_ui.h"

void Box_LoadUI(const CQV_Ini& ini, BOX_UI& ui)
{
    ui = {};
    const auto box = ini.Section("BOX");
    box.Read("GAME_KEY_LIST", ui.GAME_KEY_LIST);
    box.Read("GAME_RECT", ui.GAME_RECT);
    box.Read("START_RECT", ui.START_RECT);
    box.Read("MENU_RECT", ui.MENU_RECT);
    box.Read("EXIT_RECT", ui.EXIT_RECT);
    box.Read("GRADE_RECT", ui.GRADE_RECT);
    box.Read("BOX_UNIT_SIZE", ui.BOX_UNIT_SIZE);
    box.Read("TXT_PARAM", ui.TXT_PARAM);
}
