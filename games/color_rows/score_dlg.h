// The colour-rows game's best scores, over the game; any key or touch closes it.
#pragma once

#include "apppub/frame/dialog.h"
#include "core/graphics/ddraw_hdc.h"
#include "games/color_rows/color_rows_ui.h"

#include <vector>

class CQV_ScoreDlg final : public qv::Dialog {
public:
    explicit CQV_ScoreDlg(const COLORROWS_UI& ui, HWND parent);

    /// GmColorRowsSet.ini in the games' settings folder.
    static std::u16string ScorePath();
    /// Enters a finished game's score into the file's list.
    static void EnterScore(const COLORROWS_UI& ui, DWORD score);

private:
    RECT Placement() const override;
    [[nodiscard]] bool InitControls() override;
    void Draw(HDC dc) override;
    bool HandleMessage(MSG& msg) override;

    const COLORROWS_UI& m_ui;
    CQV_DDrawHDC m_bkgndDC;
    std::vector<DWORD> m_scores;
};
