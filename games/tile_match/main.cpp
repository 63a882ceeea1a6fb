/*
 * Runs the tile game's dialog as a program, on one layout structure that the load callback fills
 * and the dialog is given.
 */
#include "games/tile_match/tile_match_dlg.h"

int main()
{
    TILEMATCH_UI ui;
    return qv::RunProgram({
        .name = u"CQV_TileMatchApp",
        .resources = {GAME_RES_DIR, u"Res_TileMatch.dll"},
        .layout = {u"GmTileMatchUI.ini", "TILEMATCH", "GAME_KEY_LIST",
                   [&](const CQV_Ini& ini) { TileMatch_LoadUI(ini, ui); }},
        .language = u"GmTileMatchLang.ini",
        .run = [&] { CQV_TileMatchDlg(ui).DoModal(); },
    });
}
