// The colour-rows board on the screen: balls, preview, the two numbers and the medals, keys and touches.
#pragma once

#include "core/graphics/ddraw_hdc.h"
#include "games/color_rows/color_board.h"
#include "games/color_rows/color_rows_ui.h"
#include "platform/window/message.h"

#include <array>

inline constexpr WPARAM COLORROWS_EVT_GAME_OVER = 0x8067;

class CQV_ColorRowsData final : private qv::colorrows::ColorView {
public:
    explicit CQV_ColorRowsData(const COLORROWS_UI& ui);

    /// False when a ball strip cannot be made.
    [[nodiscard]] bool Init(HWND owner, const CQV_DDrawHDC& background, UINT notifyMessage);
    void StartGame(bool draw);
    bool HandleInput(const MSG& msg);
    /// One blink of the chosen ball.
    void Blink();
    void DrawAll(HDC dc);
    /// A number as the board shows it: zero-padded, in the digit font.
    void DisplayNumber(HDC dc, DWORD value, const RECT& rect) const;

    /// The key cursor leaves the board while a button has the focus, and comes back after.
    void HideCursor() { m_board.HideCursor(); }
    void ReturnCursor() { m_board.ReturnCursor(); }

    const qv::colorrows::ColorBoard& Board() const { return m_board; }

private:
    void DrawCell(int cell, qv::colorrows::CellMode mode) override;
    void DrawBoard() override;
    void DrawPreview() override;
    void DrawNumbers() override;
    void DrawMedals() override;
    void GameOver() override;

    void PaintCell(HDC dc, int cell, qv::colorrows::CellMode mode) const;
    void PaintBalls(HDC dc) const;
    void PaintPreview(HDC dc) const;
    void PaintNumbers(HDC dc) const;
    void PaintMedals(HDC dc) const;
    RECT BallRect(int cell) const;
    RECT UnitRect(int cell) const;
    RECT PreviewBall(std::size_t i) const;
    bool MakeStrip(CQV_DDrawHDC& strip, POINT under, std::string_view name);
    HDC Background() const { return m_background->GetHdc(); }

    const COLORROWS_UI& m_ui;
    qv::colorrows::ColorRules m_rules;
    qv::colorrows::ColorBoard m_board;
    HWND m_owner = 0;
    const CQV_DDrawHDC* m_background = nullptr;
    UINT m_notifyMessage = 0;
    POINT m_ballOffset{};
    RECT m_previewRow{};
    LONG m_previewGap = 0;
    LONG m_medalGap = 0;
    LONG m_medalOffset = 0;
    BYTE m_blinkPhase = 0;
    /// Every ball over the board's background, for cells of even and of odd number; and over the preview's.
    std::array<CQV_DDrawHDC, 2> m_BodyBallHDC;
    CQV_DDrawHDC m_PreBallHDC;
    CQV_DDrawHDC m_work;
};
