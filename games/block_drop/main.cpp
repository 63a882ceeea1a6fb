/*
 * Starts the game through RunProgram; ui stands in main so that the block the layout step fills is
 * the one the dialog uses.
 */
#include "games/block_drop/block_drop_dlg.h"

int main()
{
    BLOCKDROP_UI ui;
    return qv::RunProgram({
        .name = u"CQV_BlockDropApp",
        .resources = {GAME_RES_DIR, u"Res_BlockDrop.dll"},
        .layout = {u"GmBlockDropUI.ini", "BLOCKDROP_WINDOW", "GAME_KEY_LIST",
                   [&](const CQV_Ini& ini) { BlockDrop_LoadUI(ini, ui); }},
        .language = u"GmBlockDropLang.ini",
        .run = [&] { CQV_BlockDropDlg(ui).DoModal(); },
    });
}
