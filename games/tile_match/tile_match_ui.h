// The tile-matching game's layout and rules, from GmTileMatchUI.ini.
#pragma once

#include "core/ini/ini.h"
#include "core/ini/layout_types.h"

#include <array>

/// The rule tables hold one value for each grade.
inline constexpr std::size_t kTileMatchGrades = 10;

struct TILEMATCH_UI {
    /// The elements of TILEMATCH.TXT_FSIZE.
    static constexpr std::size_t kInfoFont = 0, kMessageFont = 1;

    using GradeTable = std::array<WORD, kTileMatchGrades>;

    struct {
        WORD SELECT_TOTAL_NUMBER = 0;
        WORD LEVEL_TOTAL = 0;
        WORD GRADE_NUMBER = 0;
        WORD SCORE_STEP = 0;
        WORD TIME_ADD = 0;
        GradeTable MAX_TIP{};
        GradeTable MAX_SHUF{};
        GradeTable ROW_NUMBER{};
        GradeTable LINE_NUMBER{};
        GradeTable TOTAL_TIME{};
        QV_SIZE PIC_SIZE;
        QV_RECT INFO_GRADE_RECT;
        QV_RECT INFO_LEVEL_RECT;
        QV_RECT INFO_TIP_RECT;
        QV_RECT INFO_SHUF_RECT;
        QV_RECT INFO_SCORE_RECT;
        QV_POS INFO_GRADE_OFFSET;
        QV_POS INFO_LEVEL_OFFSET;
        QV_POS INFO_TIP_OFFSET;
        QV_POS INFO_SHUF_OFFSET;
        QV_POS INFO_SCORE_OFFSET;
    } GAME;

    struct {
        /// Application keys that move the cursor up, down, left and right.
        std::array<WORD, 4> GAME_KEY_LIST{};
        BYTE DLG_BKGND_STYLE = 0;
        QV_RECT GAME_BK_RECT;
        COLORREF GAME_BK_CL = 0;
        QV_RECT GAME_RECT;
        QV_RECT TIME_RECT;
        QV_RECT TIP_BTN_RECT;
        QV_RECT SHUF_BTN_RECT;
        QV_RECT MENU_BTN_RECT;
        QV_RECT EXIT_BTN_RECT;
        QV_RECT MOVE_INFO_RECT;
        /// The button that the board shows once a game is over.
        QV_RECT NEW_GAME_RECT;
        WORD SCORE_NUMBER = 0;
        COLORREF GAME_MSG_CL = 0;
        COLORREF TXT_CL = 0;
        /// The information texts, the messages over the board: by kInfoFont, kMessageFont.
        std::array<BYTE, 2> TXT_FSIZE{};
    } TILEMATCH;
};

/// Clears the block first, so that a missing key leaves zero.
void TileMatch_LoadUI(const CQV_Ini& ini, TILEMATCH_UI& ui);
