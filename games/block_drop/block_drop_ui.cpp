/*
 * Fills one BLOCKDROP_UI from two sections of the layout: the game's rules and fields from
 * BLOCKDROP, the window's look and keys from BLOCKDROP_WINDOW. BlockEngine works on this same
 * block and shifts GAME_RECT in it, so a fresh load also undoes that shift.
 */
#include "games/block_drop/block_drop_ui.h"

#include "games/common/game_screen.h"

void BlockDrop_LoadUI(const CQV_Ini& ini, BLOCKDROP_UI& ui)
{
    ui = {};
    const auto rules = ini.Section("BLOCKDROP");
    auto& game = ui.BLOCKDROP;
    rules.Read("GAME_RECT", game.GAME_RECT);
    rules.Read("PREVIEW_RECT", game.PREVIEW_RECT);
    rules.Read("GRADE_RECT", game.GRADE_RECT);
    rules.Read("SCORE_RECT", game.SCORE_RECT);
    rules.Read("INFO_TXT_PARAM", game.INFO_TXT_PARAM);
    rules.Read("MSG_TXT_PARAM", game.MSG_TXT_PARAM);
    rules.Read("SCORES_OF_A_LINE", game.SCORES_OF_A_LINE);
    rules.Read("BLOCKDROP_UNIT_SIZE", game.BLOCKDROP_UNIT_SIZE);
    rules.Read("MAX_GRADES", game.MAX_GRADES);
    // BlockEngine indexes DONW_TIME and UPGRADE_SCORE by level, and both have ten entries: a
    // MAX_GRADES of 12 becomes 10, which makes 9 the last level.
    game.MAX_GRADES = std::min<WORD>(game.MAX_GRADES, kBlockDropLevels);
    rules.Read("DONW_TIME", game.DONW_TIME);
    rules.Read("UPGRADE_SCORE", game.UPGRADE_SCORE);
    rules.Read("DOWN_TO_BOTTOM", game.DOWN_TO_BOTTOM);

    const auto window = ini.Section("BLOCKDROP_WINDOW");
    auto& look = ui.BLOCKDROP_WINDOW;
    qv::games::ReadGameWindow(window, look);
    window.Read("KEY_SIZE", look.KEY_SIZE);
    window.Read("LEFT_RECT", look.LEFT_RECT);
    window.Read("RIGHT_RECT", look.RIGHT_RECT);
    window.Read("UP_RECT", look.UP_RECT);
    window.Read("DOWN_RECT", look.DOWN_RECT);
    window.Read("START_RECT", look.START_RECT);
    window.Read("MENU_RECT", look.MENU_RECT);
    window.Read("EXIT_RECT", look.EXIT_RECT);
    window.Read("NEXT_RECT", look.NEXT_RECT);
}
