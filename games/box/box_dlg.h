// The box game's screen: walls all round, the stage in the middle, the stage number and, on a touch
// screen, three buttons.
#pragma once

#include "core/controls/button.h"
#include "games/box/box_data.h"
#include "games/common/game_buttons.h"
#include "skeleton/game_dialog.h"

enum : UINT {
    WM_BOX_START_STAGE = 32869,
    WM_BOX_UNDO = 32870,
    WM_BOX_GAME_EVENT = 32871,
    WM_BOX_PREV_STAGE = 32872,
    WM_BOX_NEXT_STAGE = 32873,
    WM_BOX_SEL_STAGE = 32874,
    WM_BOX_EXIT = 32875,
};
static_assert(WM_BOX_START_STAGE == 0x8065);
static_assert(WM_BOX_UNDO == 0x8066);
static_assert(WM_BOX_GAME_EVENT == 0x8067);
static_assert(WM_BOX_PREV_STAGE == 0x8068);
static_assert(WM_BOX_NEXT_STAGE == 0x8069);
static_assert(WM_BOX_SEL_STAGE == 0x806A);
static_assert(WM_BOX_EXIT == 0x806B);

class CQV_BoxDlg final : public qv::GameDialog {
public:
    explicit CQV_BoxDlg(const BOX_UI& ui);

private:
    void DrawBackground() override;
    [[nodiscard]] bool InitContent() override;
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;

    /// The tile strip in cells of that size.
    [[nodiscard]] bool CreateTiles(SIZE unit);
    void LayField();
    void ShowStage();
    [[nodiscard]] bool InitButton();
    void PopMenu(LPARAM point);
    void ChooseStage();
    void Tell(std::string_view key);
    bool HandleKey(const MSG& msg);
    qv::ControlList Buttons();

    const BOX_UI& m_ui;
    CQV_BoxData m_Box;
    CQV_Button m_restart;
    CQV_Button m_menu;
    CQV_Button m_exit;
    /// The tile strip, blended over black: the tiles are opaque.
    CQV_MemHDC m_hResDC;
    qv::games::KeyPresses m_presses;
};
