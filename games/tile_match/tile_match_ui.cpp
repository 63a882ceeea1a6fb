/*
 * Fills the game's rules and screen layout from two sections of an ini file, GAME and TILEMATCH.
 * The block is reset first, then each value is read by its key, and the two counts that other code
 * relies on are cut to their limits right after reading.
 */
#include "games/tile_match/tile_match_ui.h"

#include "games/common/game_screen.h"

#include <algorithm>

namespace {

// The longest list of best scores that a layout may ask for.
constexpr WORD kMostScores = 20;

} // namespace

void TileMatch_LoadUI(const CQV_Ini& ini, TILEMATCH_UI& ui)
{
    ui = {};
    const auto game = ini.Section("GAME");
    auto& rules = ui.GAME;
    game.Read("SELECT_TOTAL_NUMBER", rules.SELECT_TOTAL_NUMBER);
    game.Read("LEVEL_TOTAL", rules.LEVEL_TOTAL);
    game.Read("GRADE_NUMBER", rules.GRADE_NUMBER);
    // The grade indexes tables of ten values, so the count must not exceed them: 12 in the file
    // becomes 10. The menu and the grade command both take their bound from here.
    rules.GRADE_NUMBER = std::min<WORD>(rules.GRADE_NUMBER, kTileMatchGrades);
    game.Read("SCORE_STEP", rules.SCORE_STEP);
    game.Read("TIME_ADD", rules.TIME_ADD);
    game.Read("MAX_TIP", rules.MAX_TIP);
    game.Read("MAX_SHUF", rules.MAX_SHUF);
    game.Read("ROW_NUMBER", rules.ROW_NUMBER);
    game.Read("LINE_NUMBER", rules.LINE_NUMBER);
    game.Read("TOTAL_TIME", rules.TOTAL_TIME);
    game.Read("PIC_SIZE", rules.PIC_SIZE);
    game.Read("INFO_GRADE_RECT", rules.INFO_GRADE_RECT);
    game.Read("INFO_LEVEL_RECT", rules.INFO_LEVEL_RECT);
    game.Read("INFO_TIP_RECT", rules.INFO_TIP_RECT);
    game.Read("INFO_SHUF_RECT", rules.INFO_SHUF_RECT);
    game.Read("INFO_SCORE_RECT", rules.INFO_SCORE_RECT);
    game.Read("INFO_GRADE_OFFSET", rules.INFO_GRADE_OFFSET);
    game.Read("INFO_LEVEL_OFFSET", rules.INFO_LEVEL_OFFSET);
    game.Read("INFO_TIP_OFFSET", rules.INFO_TIP_OFFSET);
    game.Read("INFO_SHUF_OFFSET", rules.INFO_SHUF_OFFSET);
    game.Read("INFO_SCORE_OFFSET", rules.INFO_SCORE_OFFSET);

    const auto look = ini.Section("TILEMATCH");
    auto& layout = ui.TILEMATCH;
    // Takes the whole layout block; the key list and the background fields are not read by name
    // below.
    qv::games::ReadGameWindow(look, layout);
    look.Read("GAME_RECT", layout.GAME_RECT);
    look.Read("TIME_RECT", layout.TIME_RECT);
    look.Read("TIP_BTN_RECT", layout.TIP_BTN_RECT);
    look.Read("SHUF_BTN_RECT", layout.SHUF_BTN_RECT);
    look.Read("MENU_BTN_RECT", layout.MENU_BTN_RECT);
    look.Read("EXIT_BTN_RECT", layout.EXIT_BTN_RECT);
    look.Read("MOVE_INFO_RECT", layout.MOVE_INFO_RECT);
    look.Read("NEW_GAME_RECT", layout.NEW_GAME_RECT);
    look.Read("SCORE_NUMBER", layout.SCORE_NUMBER);
    // A file that asks for 50 places gets 20, while smaller numbers, 0 included, stay as they are.
    layout.SCORE_NUMBER = std::min(layout.SCORE_NUMBER, kMostScores);
    look.ReadColor("GAME_MSG_CL", layout.GAME_MSG_CL);
    look.ReadColor("TXT_CL", layout.TXT_CL);
    look.Read("TXT_FSIZE", layout.TXT_FSIZE);
}
