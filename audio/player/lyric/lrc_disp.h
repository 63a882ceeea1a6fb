// A column of timed lyric lines in a rectangle of a window, the sung line at the middle height in its own
// colour. It scrolls by whole lines or smoothly by pixels, and the user can drag it: on release it asks
// its parent to seek to the line under the focus mark. It has no window: its owner passes it the touches
// and calls StepPixel from a timer.
#pragma once

#include "apppub/text/font.h"
#include "audio/lib/lyric.h"
#include "core/graphics/ddraw_hdc.h"
#include "platform/graphics/scoped.h"
#include "platform/window/message.h"

#include <optional>

struct LRCDISP_PARAM {
    DWORD style = 0; ///< kept, not read
    HDC bkgndDC = nullptr;
    RECT rect{};
    WORD xMargin = 0;
    COLORREF bkgndColor = 0;
    BYTE alpha = 0;
    COLORREF normalColor = 0;
    COLORREF focusColor = 0;
    UINT fontIndex = 0;
};

enum LRCDISP_SCROLL : BYTE { LRC_SCROLL_BY_LINE, LRC_SCROLL_BY_PIXEL };
enum LRCDISP_ALIGN : BYTE { LRC_ALIGN_LEFT, LRC_ALIGN_CENTER, LRC_ALIGN_RIGHT };

/// The times that an owner's keys jump to, worked out from the time and the line being sung then.
struct LrcKeyTimes {
    /// The lines that a page key passes over: more for longer lyrics, never more than a third.
    static int PageStep(int lineCount);
    static DWORD PageBack(const CQV_Lyric& lyric, DWORD time, int pageStep);
    static DWORD PageForward(const CQV_Lyric& lyric, DWORD time, int pageStep);
    /// The line that was sung two seconds ago, so that a press early in a line goes to the one before.
    static DWORD PrevLine(const CQV_Lyric& lyric, DWORD time);
    static DWORD NextLine(const CQV_Lyric& lyric, DWORD time);
};

class CQV_LrcDisp {
public:
    CQV_LrcDisp() = default;
    ~CQV_LrcDisp() { ReleaseMemory(); }
    CQV_LrcDisp(const CQV_LrcDisp&) = delete;
    CQV_LrcDisp& operator=(const CQV_LrcDisp&) = delete;

    [[nodiscard]] bool Create(HWND parent, const LRCDISP_PARAM* param);
    bool IsCreated() const { return m_hParentWnd != 0; }
    void SetMessage(UINT message);
    void SetLyric(const CQV_Lyric* lyric);
    void SetTime(DWORD ms, bool redraw);
    void StepPixel();
    void ScrollTo(int pos, bool redraw, bool dragMark);
    void SetFont(UINT index, bool redraw);
    void SetBkgndColor(COLORREF color, BYTE alpha);
    bool UpdateToHDC(HDC dc, int x, int y, bool dragMark);
    bool UpdateToHDC(HDC dc, bool dragMark) { return UpdateToHDC(dc, m_Rect.left, m_Rect.top, dragMark); }
    DWORD GetPageBackTime() const;
    DWORD GetPageForwardTime() const;
    DWORD GetPrevLineTime() const;
    DWORD GetNextLineTime() const;
    bool PreTranslateMessage(const MSG& msg);
    HDC GetBkgndHDC() const { return m_BkgndHDC.IsValid() ? m_BkgndHDC.GetHdc() : m_hBkgndDC; }
    void ReleaseMemory();
    /// The drag ends without a seek, as after a long press.
    void CancelDrag() { m_nDragState = DRAG_NONE; }

    int GetLineHeight() const { return m_nLineHeight; }
    int GetYMargin() const { return m_nYMargin; }

private:
    enum DRAG_STATE { DRAG_NONE, DRAG_PRESSED, DRAG_DRAGGING };

    int Width() const { return m_Rect.Width(); }
    int Height() const { return m_Rect.Height(); }
    bool ScrollsByPixel() const;
    int OffsetLine() const { return m_nOffset > 0 && m_nLineHeight > 0 ? m_nOffset / m_nLineHeight : 0; }
    void SetupLine(int line, int pixel);
    void Redraw(bool dragMark) { UpdateToHDC(nullptr, m_Rect.left, m_Rect.top, dragMark); }
    void DrawLines(HDC dc, bool dragMark);
    void CopyBackground(HDC to, int y, int height) const;
    bool OnTouch(UINT message, int x, int y);
    bool OnTouchMove(int y);

    HWND m_hParentWnd = 0;
    UINT m_uSeekMsg = 0;
    DWORD m_dwStyle = 0;
    HDC m_hBkgndDC = nullptr;
    RECT m_Rect{};
    POINT m_ptBkgndSrc{};
    int m_nXMargin = 0;
    int m_nYMargin = 0;
    int m_nTextRight = 0;
    COLORREF m_bkgndColor = 0;
    BYTE m_alpha = 0;
    COLORREF m_normalColor = 0;
    COLORREF m_focusColor = 0;
    UINT m_fontIndex = 0;
    CQV_DDrawHDC m_BkgndHDC;
    CQV_DDrawHDC m_BufHDC;
    std::optional<qv::ScopedFont> m_hFont;
    CQV_Font m_Font;
    int m_nLineHeight = 0;
    int m_nOffset = 0;
    int m_nPixel = 0;
    int m_nLineNum = 0;
    int m_nPageStep = 0;
    DWORD m_uTime = 0;
    DWORD m_uLineDuration = 0;
    DWORD m_dwTickBase = 0;
    DRAG_STATE m_nDragState = DRAG_NONE;
    int m_nTouchY = 0;
    const CQV_Lyric* m_pLyric = nullptr;
};
