/*
 * Copies three sections of the layout file into `ui`, then cuts the board's counts and the score
 * list's length to fixed limits. The limits only lower a value: a zero passes through, and a board
 * without columns is refused later, when m_Game.Init fails.
 */
#include "games/color_rows/color_rows_ui.h"

#include "games/common/game_screen.h"

#include <algorithm>

namespace {

// Limits the start balls and the preview alike. It is a WORD, as the fields are, because std::min
// needs both arguments of one type.
constexpr WORD kMostBalls = 20;
constexpr WORD kMostLines = 50;
constexpr WORD kMostScores = 20;

} // namespace

void ColorRows_LoadUI(const CQV_Ini& ini, COLORROWS_UI& ui)
{
    ui = {};
    const auto rows = ini.Section("COLOR_ROWS");
    auto& look = ui.COLOR_ROWS;
    // Takes the whole block; the key list, background style, GAME_BK_RECT and GAME_BK_CL have no
    // read of their own below.
    qv::games::ReadGameWindow(rows, look);
    rows.Read("START_BTN_RECT", look.START_BTN_RECT);
    rows.Read("SCORE_BTN_RECT", look.SCORE_BTN_RECT);
    rows.Read("EXIT_BTN_RECT", look.EXIT_BTN_RECT);
    rows.Read("PREVIEW_RECT", look.PREVIEW_RECT);
    rows.Read("GAME_RECT", look.GAME_RECT);
    rows.Read("LEFT_RECT", look.LEFT_RECT);
    rows.Read("SCORE_RECT", look.SCORE_RECT);
    rows.Read("MEDAL_TITLE_RECT", look.MEDAL_TITLE_RECT);
    rows.Read("MEDAL_TITLE_PARAM", look.MEDAL_TITLE_PARAM);
    rows.Read("MEDAL_GOLD_POS", look.MEDAL_GOLD_POS);
    rows.Read("MEDAL_SILVER_POS", look.MEDAL_SILVER_POS);
    rows.Read("MEDAL_BRONZE_POS", look.MEDAL_BRONZE_POS);
    rows.Read("UNIT_SIZE", look.UNIT_SIZE);
    rows.Read("MEDAL_SIZE", look.MEDAL_SIZE);
    rows.Read("BALL_SIZE", look.BALL_SIZE);
    rows.Read("MEDAL_BKGND_SIZE", look.MEDAL_BKGND_SIZE);
    rows.Read("MEDAL_LINE_NUMBER", look.MEDAL_LINE_NUMBER);
    rows.Read("MEDAL_LINES", look.MEDAL_LINES);
    rows.Read("TIME_OUT", look.TIME_OUT);

    const auto body = ini.Section("GAME_BODY");
    auto& game = ui.GAME_BODY;
    // One more than the colours that are dealt: 2 gives balls of a single colour, 3 gives two.
    body.Read("COLORS_NUMBER", game.COLORS_NUMBER);
    body.Read("START_BALLS", game.START_BALLS);
    body.Read("PREVIEW_BALLS", game.PREVIEW_BALLS);
    // GAME_LINES is the board's height and GAME_ROWS its width, in cells: one line of seven cells
    // is GAME_LINES 1 and GAME_ROWS 7.
    body.Read("GAME_LINES", game.GAME_LINES);
    body.Read("GAME_ROWS", game.GAME_ROWS);
    body.Read("SCORE_STEP", game.SCORE_STEP);
    body.Read("SCORE_BYTE", game.SCORE_BYTE);
    game.START_BALLS = std::min(game.START_BALLS, kMostBalls);
    game.PREVIEW_BALLS = std::min(game.PREVIEW_BALLS, kMostBalls);
    game.GAME_LINES = std::min(game.GAME_LINES, kMostLines);
    game.GAME_ROWS = std::min(game.GAME_ROWS, kMostLines);

    const auto list = ini.Section("SCORE_LIST");
    list.Read("SCORE_SIZE", ui.SCORE_LIST.SCORE_SIZE);
    list.Read("SCORE_RECT", ui.SCORE_LIST.SCORE_RECT);
    list.Read("SCORES_NUMBER", ui.SCORE_LIST.SCORES_NUMBER);
    ui.SCORE_LIST.SCORES_NUMBER = std::min(ui.SCORE_LIST.SCORES_NUMBER, kMostScores);
}
