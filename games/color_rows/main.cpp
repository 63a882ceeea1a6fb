/*
 * Runs the game's dialog on the layout that the layout callback fills in; `ui` stands outside both
 * callbacks because the dialog only refers to it.
 */
#include "games/color_rows/color_rows_dlg.h"

int main()
{
    COLORROWS_UI ui;
    return qv::RunProgram({
        .name = u"CQV_ColorRowsApp",
        .resources = {GAME_RES_DIR, u"Res_ColorRows.dll"},
        .layout = {u"GmColorRowsUI.ini", "COLOR_ROWS", "GAME_KEY_LIST",
                   [&](const CQV_Ini& ini) { ColorRows_LoadUI(ini, ui); }},
        .language = u"GmColorRowsLang.ini",
        .run = [&] { CQV_ColorRowsDlg(ui).DoModal(); },
    });
}
