/*
 * Gives qv::RunProgram one callback that fills ui and another that runs the dialog on it.
 */
#include "games/box/box_dlg.h"

int main()
{
    BOX_UI ui;
    return qv::RunProgram({
        .name = u"CQV_BoxApp",
        .resources = {GAME_RES_DIR, u"Res_Box.dll"},
        .layout = {u"GmBoxUI.ini", "BOX", "GAME_KEY_LIST", [&](const CQV_Ini& ini) { Box_LoadUI(ini, ui); }},
        .language = u"GmBoxLang.ini",
        .run = [&] { CQV_BoxDlg(ui).DoModal(); },
    });
}
