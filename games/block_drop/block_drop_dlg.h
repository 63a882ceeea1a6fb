// The falling-blocks game's screen: the well, the next shape and the fields, and on a touch screen a pad
// of four keys and three buttons.
#pragma once

#include "core/controls/button.h"
#include "games/block_drop/block_drop_data.h"
#include "games/common/game_buttons.h"
#include "skeleton/game_dialog.h"

#include <array>
#include <optional>

enum : UINT {
    WM_BLOCKDROP_START = 32870,
    WM_BLOCKDROP_PAUSE = 32871,
    WM_BLOCKDROP_EVENT = 32873,
    WM_BLOCKDROP_LEVEL = 32874,
    WM_BLOCKDROP_RECORD = 32875,
    WM_BLOCKDROP_PAD = 32876,
    WM_BLOCKDROP_EXIT = 32877,
};
static_assert(WM_BLOCKDROP_START == 32870);
static_assert(WM_BLOCKDROP_PAUSE == 32871);
static_assert(WM_BLOCKDROP_EVENT == 32873);
static_assert(WM_BLOCKDROP_LEVEL == 32874);
static_assert(WM_BLOCKDROP_RECORD == 32875);
static_assert(WM_BLOCKDROP_PAD == 32876);
static_assert(WM_BLOCKDROP_EXIT == 32877);

class CQV_BlockDropDlg final : public qv::GameDialog {
public:
    explicit CQV_BlockDropDlg(BLOCKDROP_UI& ui);

private:
    void DrawBackground() override;
    [[nodiscard]] bool InitContent() override;
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    UINT FilterFlags() const override { return PRETRANS_PASS_HELD_KEY_UP; }
    void OnPlayTimer(UINT id) override;
    void OnCloseWnd(LPARAM lParam) override;

    [[nodiscard]] bool InitBlockDrop();
    [[nodiscard]] bool InitButton();
    void PopMenu(LPARAM point);
    void EnterLevel();
    bool HandleKey(const MSG& msg);
    qv::ControlList Buttons() { return {&m_start, &m_menu, &m_exit}; }
    qv::ControlList Controls();

    BLOCKDROP_UI& m_ui;
    CQV_BlockDropData m_game;
    /// Left, right, turn, down.
    std::array<CQV_Button, 4> m_pad;
    CQV_Button m_start;
    CQV_Button m_menu;
    CQV_Button m_exit;
    std::optional<qv::blockdrop::Move> m_held;
    /// On the play time, so that a shape behind a box falls on where it stood.
    DWORD m_lastFall = 0;
    qv::games::KeyPresses m_presses;
};
