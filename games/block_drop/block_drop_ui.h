// The falling-blocks game's layout and rules, from GmBlockDropUI.ini.
#pragma once

#include "core/ini/ini.h"
#include "core/ini/layout_types.h"

#include <array>

/// The most levels.
inline constexpr std::size_t kBlockDropLevels = 10;

struct BLOCKDROP_UI {
    /// The elements of BLOCKDROP_WINDOW.GAME_KEY_LIST, in the order of the moves.
    enum GameKey : std::size_t { kTurnKey, kDownKey, kLeftKey, kRightKey };

    struct {
        /// The well; its top moves down by what a whole number of rows leaves over.
        QV_RECT GAME_RECT;
        QV_RECT PREVIEW_RECT;
        QV_RECT GRADE_RECT;
        QV_RECT SCORE_RECT;
        QV_TXT_PARAM INFO_TXT_PARAM;
        QV_TXT_PARAM MSG_TXT_PARAM;
        WORD SCORES_OF_A_LINE = 0;
        QV_SIZE BLOCKDROP_UNIT_SIZE;
        WORD MAX_GRADES = 0;
        /// Milliseconds between two fall steps, by level.
        std::array<DWORD, kBlockDropLevels> DONW_TIME{};
        /// The score beyond which the next level begins.
        std::array<DWORD, kBlockDropLevels> UPGRADE_SCORE{};
        BYTE DOWN_TO_BOTTOM = 0;
    } BLOCKDROP;

    struct {
        /// Application keys for turn, down, left and right.
        std::array<WORD, 4> GAME_KEY_LIST{}; ///< by GameKey
        BYTE DLG_BKGND_STYLE = 0;
        QV_RECT GAME_BK_RECT;
        COLORREF GAME_BK_CL = 0;
        QV_SIZE KEY_SIZE;
        QV_RECT LEFT_RECT;
        QV_RECT RIGHT_RECT;
        QV_RECT UP_RECT;
        QV_RECT DOWN_RECT;
        QV_RECT START_RECT;
        QV_RECT MENU_RECT;
        QV_RECT EXIT_RECT;
        /// The caption over the next shape.
        QV_RECT NEXT_RECT;
    } BLOCKDROP_WINDOW;
};

/// Clears the block first, so that a missing key leaves zero.
void BlockDrop_LoadUI(const CQV_Ini& ini, BLOCKDROP_UI& ui);
