// The colour-rows game's layout and rules, from GmColorRowsUI.ini.
#pragma once

#include "core/ini/ini.h"
#include "core/ini/layout_types.h"

#include <array>

struct COLORROWS_UI {
    /// The elements of MEDAL_LINES that are read.
    static constexpr std::size_t kBronzeRows = 0, kSilverRows = 1;

    struct {
        /// Application keys that move the cursor up, down, left and right.
        std::array<WORD, 4> GAME_KEY_LIST{};
        BYTE DLG_BKGND_STYLE = 0;
        QV_RECT GAME_BK_RECT;
        QV_RECT START_BTN_RECT;
        QV_RECT SCORE_BTN_RECT;
        QV_RECT EXIT_BTN_RECT;
        QV_RECT PREVIEW_RECT;
        QV_RECT GAME_RECT;
        QV_RECT LEFT_RECT;
        QV_RECT SCORE_RECT;
        /// Above the medals, the name of what they count.
        QV_RECT MEDAL_TITLE_RECT;
        QV_TXT_PARAM MEDAL_TITLE_PARAM;
        QV_POS MEDAL_GOLD_POS;
        QV_POS MEDAL_SILVER_POS;
        QV_POS MEDAL_BRONZE_POS;
        QV_SIZE UNIT_SIZE;
        QV_SIZE MEDAL_SIZE;
        QV_SIZE BALL_SIZE;
        QV_SIZE MEDAL_BKGND_SIZE;
        WORD MEDAL_LINE_NUMBER = 0;
        /// Rows of bronze and of silver medals, by kBronzeRows, kSilverRows.
        std::array<WORD, 3> MEDAL_LINES{};
        DWORD TIME_OUT = 0;
        COLORREF GAME_BK_CL = 0;
    } COLOR_ROWS;

    struct {
        WORD COLORS_NUMBER = 0;
        WORD START_BALLS = 0;
        WORD PREVIEW_BALLS = 0;
        WORD GAME_LINES = 0;
        WORD GAME_ROWS = 0;
        WORD SCORE_STEP = 0;
        WORD SCORE_BYTE = 0;
    } GAME_BODY;

    struct {
        QV_SIZE SCORE_SIZE;
        QV_RECT SCORE_RECT;
        WORD SCORES_NUMBER = 0;
    } SCORE_LIST;
};

/// Clears the block first, so that a missing key leaves zero; values above the limits are cut to them.
void ColorRows_LoadUI(const CQV_Ini& ini, COLORROWS_UI& ui);
