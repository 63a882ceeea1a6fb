// The box game's screen: walls all round, the stage in the middle, the stage number and, on a touch
// screen, three buttons.
#pragma once

#include "core/controls/button.h"
#include "games/box/box_data.h"
#include "skeleton/game_dialog.h"

enum : UINT {
    WM_BOX_START_STAGE = qv::kFirstDialogMessage,
    WM_BOX_UNDO,
    WM_BOX_GAME_EVENT,
    WM_BOX_PREV_STAGE,
    WM_BOX_NEXT_STAGE,
    WM_BOX_SEL_STAGE,
    WM_BOX_EXIT,
};

class CQV_BoxDlg final : public qv::GameDialog {
public:
    explicit CQV_BoxDlg(const BOX_UI& ui);

private:
    void DrawBackground() override;
    bool InitContent() override;
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;

    bool CreateTiles();
    bool InitButton();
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
};
