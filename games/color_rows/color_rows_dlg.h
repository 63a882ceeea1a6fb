// The colour-rows game's screen: the board with its preview, numbers and medals, and three buttons.
#pragma once

#include "core/controls/button.h"
#include "games/color_rows/color_rows_data.h"
#include "games/common/game_buttons.h"
#include "skeleton/game_dialog.h"

#include <functional>

enum : UINT {
    WM_COLORROWS_START = 32870,
    WM_COLORROWS_GAME_OVER = 32872,
    WM_COLORROWS_SCORE_LIST = 32873,
    WM_COLORROWS_EXIT = 32874,
};
static_assert(WM_COLORROWS_START == 0x8066);
static_assert(WM_COLORROWS_GAME_OVER == 0x8068);
static_assert(WM_COLORROWS_SCORE_LIST == 0x8069);
static_assert(WM_COLORROWS_EXIT == 0x806A);

class CQV_ColorRowsDlg final : public qv::GameDialog {
public:
    explicit CQV_ColorRowsDlg(const COLORROWS_UI& ui);

private:
    void DrawBackground() override;
    [[nodiscard]] bool InitContent() override;
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    void OnPlayTimer(UINT id) override;
    void OnCloseWnd(LPARAM lParam) override;

    [[nodiscard]] bool InitButton();
    /// Shows a box over the game, without the board's cursor.
    void WithBoxInFront(const std::function<void()>& show);
    qv::ControlList Buttons() { return {&m_start, &m_record, &m_exit}; }

    const COLORROWS_UI& m_ui;
    CQV_Button m_start;
    CQV_Button m_record;
    CQV_Button m_exit;
    CQV_ColorRowsData m_Game;
    qv::games::KeyPresses m_presses;
};
