// The box game's board on the screen: it reads the stage file, draws the stage from the tile strip and
// turns keys and taps into walks.
#pragma once

#include "core/graphics/ddraw_hdc.h"
#include "core/graphics/mem_hdc.h"
#include "games/box/box_board.h"
#include "games/box/box_field.h"
#include "games/box/box_ui.h"
#include "platform/window/message.h"

inline constexpr LPARAM BOX_EVT_NO_STAGE = 0x806F;
inline constexpr LPARAM BOX_EVT_SOLVED = 0x8070;

class CQV_BoxData final : private qv::box::BoxView {
public:
    explicit CQV_BoxData(const BOX_UI& ui);

    [[nodiscard]] bool Init(HWND owner, const CQV_DDrawHDC& background, const CQV_MemHDC& tiles, UINT eventMessage);
    bool StartGame(DWORD number, bool draw);
    enum class Stage : bool { Previous, Next };
    bool ChangeStage(Stage stage, bool draw);
    void Undo() { m_board.Undo(); }
    /// Keys and taps; true when the board took them.
    bool HandleInput(const MSG& msg);
    /// The stage at `offset` in `dc`.
    void DrawBoard(HDC dc, POINT offset) const;
    /// The game area and the stage number on the window.
    void PaintGameArea();
    void DrawStageText(HDC dc) const;

    const qv::box::BoxBoard& Board() const { return m_board; }

    /// A stage's cells, as large as its room leaves room for in the game area (qv::box::LayOut).
    SIZE CellSize() const { return Field().cell; }
    /// The stage's top-left corner on the screen, off the game area where its outer walls lie past it.
    POINT StageCorner() const;

private:
    void DrawCells(const std::vector<qv::box::Cell>& cells) override;
    void DrawTile(HDC dc, qv::box::Cell cell, POINT offset) const;
    /// What follows a load, by number or by a change of stage: the log, and the drawing when asked.
    bool AfterLoad(bool loaded, bool draw);
    qv::box::Field Field() const;

    const BOX_UI& m_ui;
    qv::box::BoxBoard m_board;
    HWND m_owner = 0;
    const CQV_DDrawHDC* m_background = nullptr;
    const CQV_MemHDC* m_tiles = nullptr;
    UINT m_eventMessage = 0;
};
