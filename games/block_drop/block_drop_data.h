// The falling-blocks well on the screen: it draws the well, the shapes, the preview and the fields,
// turns keys into moves, and keeps the record.
#pragma once

#include "core/graphics/ddraw_hdc.h"
#include "games/block_drop/block_engine.h"
#include "platform/window/message.h"

inline constexpr LPARAM BLOCKDROP_EVT_GAME_OVER = 32872;
static_assert(BLOCKDROP_EVT_GAME_OVER == 32872);

class CQV_BlockDropData final : private qv::blockdrop::BlockView {
public:
    explicit CQV_BlockDropData(BLOCKDROP_UI& ui) : m_engine(ui, *this) {}

    [[nodiscard]] bool Init(HWND owner, const CQV_DDrawHDC& background, UINT notifyMessage);
    void NewGame(bool redraw) { m_engine.NewGame(redraw); }
    void Fall() { m_engine.Fall(); }
    bool MoveBlock(qv::blockdrop::Move move, bool repeat) { return m_engine.MoveBlock(move, repeat); }
    bool HandleKey(const MSG& msg);
    void TogglePause(bool withMessage);
    void SetLevel(DWORD level) { m_engine.SetLevel(level); }
    /// Into the window when `dc` is null.
    void DrawAll(HDC dc = nullptr);
    /// Keeps the score when it beats the record, and shows the record.
    void ShowRecord();

    const qv::blockdrop::BlockEngine& Engine() const { return m_engine; }

    static std::u16string RecordPath();

private:
    void DrawShape(const qv::blockdrop::Shape& shape, bool erase) override;
    void DrawEverything() override { DrawAll(); }
    void DrawPreview() override;
    void DrawLevel() override;
    void DrawScore() override;
    void GameOver() override;

    /// `block` as the well holds it: its shape's kind, from 1.
    void PaintBlock(HDC dc, const RECT& cell, WORD block) const;
    void PaintBlocks(HDC dc, const qv::blockdrop::Shape& shape, POINT origin, bool erase) const;
    void DrawWell(HDC dc) const;
    void PaintPreview(HDC dc) const;
    void PaintField(HDC dc, const QV_RECT& rect, std::string_view key, DWORD value) const;
    void PaintMessage(HDC dc, std::string_view key) const;
    POINT WellOrigin() const;
    const BLOCKDROP_UI& Ui() const { return m_engine.Rules(); }

    qv::blockdrop::BlockEngine m_engine;
    HWND m_owner = 0;
    const CQV_DDrawHDC* m_background = nullptr;
    UINT m_notifyMessage = 0;
    CQV_DDrawHDC m_compose;
};
