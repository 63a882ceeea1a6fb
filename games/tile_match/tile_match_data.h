// The tile-matching board on the screen: it draws the board and the fields beside it, turns keys and
// touches into moves, posts the rules' events to its window and keeps the best scores.
#pragma once

#include "core/graphics/ddraw_hdc.h"
#include "core/graphics/ibitmap.h"
#include "games/tile_match/tile_board.h"
#include "platform/window/message.h"

class CQV_TileMatchData final : private qv::tilematch::TileBoardView {
public:
    explicit CQV_TileMatchData(TILEMATCH_UI& ui) : m_board(ui, *this) {}

    /// False when a picture strip cannot be made, or the grade's board cannot be played.
    [[nodiscard]] bool Init(HWND owner, const CQV_DDrawHDC& background, UINT notifyMessage, DWORD grade);
    [[nodiscard]] bool CreateFaceMemHDC(HWND owner);
    /// A grade whose board deals no pair is refused with a log line, and the game goes on as it was.
    [[nodiscard]] bool SetGrade(DWORD grade);
    void StartStage(bool redraw) { m_board.StartStage(redraw); }
    void SelectCell(DWORD cell) { m_board.SelectCell(cell); }
    void ShowTip() { m_board.ShowTip(); }
    void ShuffleByUser() { m_board.ShuffleByUser(); }
    void Pause();
    void Resume();
    /// Ends the game and enters its score; false when the storage did not keep the score.
    bool GameOver();
    void Tick() { m_board.Tick(); }
    void MoveCursor(qv::tilematch::Direction direction) { m_board.MoveCursor(direction); }
    /// Keys and touches for the board; true when taken.
    bool HandleInput(const MSG& msg);
    void UpdatePicFace();
    /// Into the window when `dc` is null.
    void DrawAll(HDC dc = nullptr);
    bool WriteScore();

    const qv::tilematch::TileBoard& Board() const { return m_board; }
    /// "Score: 120", as the end of a game sums it up.
    std::u16string ScoreLine() const;

    /// GmTileMatchSet.ini in the games' settings folder.
    static std::u16string ScorePath();

private:
    void Notify(TILEMATCH_EVENT event) override;
    void DrawCell(int cell, qv::tilematch::CellLook look) override;
    void DrawBoard() override { UpdatePicFace(); }
    void DrawField(qv::tilematch::Field field) override;

    void PaintCell(HDC dc, int cell, qv::tilematch::CellLook look) const;
    void PaintBoard(HDC dc) const;
    void PaintMessage(HDC dc, std::string_view key) const;
    void PaintField(HDC dc, qv::tilematch::Field field) const;
    RECT CellRect(int cell) const;
    const TILEMATCH_UI& Ui() const { return m_board.Rules(); }

    qv::tilematch::TileBoard m_board;
    HWND m_owner = 0;
    const CQV_DDrawHDC* m_background = nullptr;
    UINT m_notifyMessage = 0;
    /// Every picture side by side, and the same chosen.
    std::shared_ptr<const CQV_IBitmap> m_faces;
    std::shared_ptr<const CQV_IBitmap> m_selectedFaces;
    CQV_DDrawHDC m_compose;
};
