/*
 * Draws the lyric lines into an off-screen buffer and copies that to the window in one go. The
 * place in the lyric is a line's top, m_nOffset, plus a shift within the line, m_nPixel. SetTime
 * picks the line from the play time, SetupLine works out how long it lasts, and StepPixel moves
 * the shift along by the clock; a drag sets both through ScrollTo. Create must succeed first, then
 * SetLyric, then SetTime.
 */
#include "audio/player/lyric/lrc_disp.h"

#include "apppub/pub/app_shared_data.h"
#include "audio/player/adoply_setting.h"
#include "audio/player/adoply_ui.h"
#include "audio/player/play/play_layout.h"
#include "core/graphics/gdi_obj.h"
#include "core/graphics/image.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "core/util/log.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/text.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/window/window.h"

#include <algorithm>

namespace {

constexpr DWORD kPrevLineLookBack = 2000;
constexpr DWORD kPrevLineLead = 10;
constexpr int kPageStepBase = 100;
constexpr int kPageStepDivisor = 20;
constexpr int kPageStepShare = 3;
constexpr UINT kSurfaceMode = 0x209;
constexpr BYTE kOpaque = 255;
constexpr DWORD kMsPerMinute = 60000;
constexpr int kDragMarkGap = 2;

// An invalid lyric gives kNoLine, so the key times below need no check of their own.
int LineAt(const CQV_Lyric& lyric, DWORD time)
{
    return lyric.IsValid() ? lyric.GetItemIDByTime(time) : CQV_Lyric::kNoLine;
}

} // namespace

// ---- The times for the owner's keys

int LrcKeyTimes::PageStep(int lineCount)
{
    // For 60 lines this is min(160 / 20, 60 / 3) = 8, for 9 lines min(109 / 20, 9 / 3) = 3. Fewer
    // than three lines give 0.
    return std::min((lineCount + kPageStepBase) / kPageStepDivisor, lineCount / kPageStepShare);
}

DWORD LrcKeyTimes::PageBack(const CQV_Lyric& lyric, DWORD time, int pageStep)
{
    const int line = LineAt(lyric, time);
    if (line <= 0)
        return 0;
    return lyric.GetTimeByID(static_cast<DWORD>(pageStep < line ? line - pageStep : 0));
}

// Before the first line is sung the current line is none, one before the first: the steps count from there.
DWORD LrcKeyTimes::PageForward(const CQV_Lyric& lyric, DWORD time, int pageStep)
{
    // The lower bound keeps a negative number from becoming a huge ID in the cast.
    return lyric.GetTimeByID(static_cast<DWORD>(std::max(LineAt(lyric, time) + pageStep, 0)));
}

DWORD LrcKeyTimes::PrevLine(const CQV_Lyric& lyric, DWORD time)
{
    const int line = LineAt(lyric, time);
    if (time <= kPrevLineLookBack || line <= 0)
        return 0;
    // With lines starting at 10000 and 15000 ms, a press at 16000 looks at 14000 and gives 10010,
    // the line before. A press at 18000 looks at 16000 and gives 15010, the start of the same
    // line.
    const int earlier = std::max(LineAt(lyric, time - kPrevLineLookBack), 0);
    return lyric.GetTimeByID(static_cast<DWORD>(earlier)) + kPrevLineLead;
}

DWORD LrcKeyTimes::NextLine(const CQV_Lyric& lyric, DWORD time)
{
    return lyric.GetTimeByID(static_cast<DWORD>(std::max(LineAt(lyric, time) + 1, 0)));
}

// ---- The control

bool CQV_LrcDisp::Create(HWND parent, const LRCDISP_PARAM* param)
{
    if (!parent || !param) {
        qv::Log("CQV_LrcDisp::Create: Wrong parameter, parentWnd/rect is NULL!\r\n");
        return false;
    }
    // Lets Create be called again. From here until the parent is stored the control counts as not
    // created, so a failure below leaves it switched off.
    ReleaseMemory();
    const RECT& rect = param->rect;
    m_dwStyle = param->style;
    m_hBkgndDC = param->bkgndDC;
    m_Rect = rect;
    m_nXMargin = param->xMargin;
    m_normalColor = param->normalColor;
    m_focusColor = param->focusColor;
    m_fontIndex = param->fontIndex;
    if (rect.top >= rect.bottom || rect.left >= rect.right) {
        qv::Log("CQV_LrcDisp::Create: Wrong parameter, size is illegal: l: %d, t: %d, r: %d, b: %d!\r\n", rect.left,
                rect.top, rect.right, rect.bottom);
        return false;
    }
    // With the caller's DC the background is read at the control's own place in it; a surface made
    // here holds the control alone, so reading starts at 0, 0. The caller's DC is only borrowed
    // and has to stay valid while the control draws.
    if (m_hBkgndDC) {
        qv::Log("CQV_LrcDisp:: Do not create m_BkgndHDC for saving memory and improving speed if no bkgnd res!\r\n");
        m_ptBkgndSrc = rect.TopLeft();
    } else {
        qv::Log("CQV_LrcDisp:: Has background resource, create m_BkgndHDC!\r\n");
        if (!m_BkgndHDC.Create(parent, Width(), Height(), "CQV_LrcDisp::CreateBkgndHDC", kSurfaceMode))
            return false;
        m_ptBkgndSrc = {};
    }
    if (!m_BufHDC.Create(parent, Width(), Height(), "CreateBkgndHDC::Create", kSurfaceMode))
        return false;
    // IsCreated looks at this handle, and SetBkgndColor and SetFont return early without it, so it
    // must be set before them and after both surfaces exist.
    m_hParentWnd = parent;
    SetBkMode(m_BufHDC.GetHdc(), TRANSPARENT);
    SetBkgndColor(param->bkgndColor, param->alpha);
    SetFont(m_fontIndex, false);
    m_nTextRight = Width() - m_nXMargin;
    return true;
}

// Ignored before Create. As long as the message is 0, a finished drag posts no seek.
void CQV_LrcDisp::SetMessage(UINT message)
{
    if (IsCreated())
        m_uSeekMsg = message;
}

bool CQV_LrcDisp::ScrollsByPixel() const
{
    return g_AdoPlySetting.LRC_SCROLL_TYPE == LRC_SCROLL_BY_PIXEL;
}

void CQV_LrcDisp::SetBkgndColor(COLORREF color, BYTE alpha)
{
    if (!IsCreated())
        return;
    m_bkgndColor = color;
    m_alpha = alpha;
    // Only a surface of the control's own is painted: alpha 255 fills it, 0 leaves it as it is,
    // and values between lay the colour over it. A background DC from the caller is left
    // untouched.
    if (m_BkgndHDC.IsValid()) {
        if (alpha == kOpaque)
            m_BkgndHDC.Clean(color);
        else if (alpha != 0)
            m_BkgndHDC.DrawMask(color, alpha);
    }
    CopyBackground(m_BufHDC.GetHdc(), 0, Height());
}

// The strip's y counts from the control's top for both source and target, so each strip returns to
// where it came from.
void CQV_LrcDisp::CopyBackground(HDC to, int y, int height) const
{
    BitBlt(to, 0, y, Width(), height, GetBkgndHDC(), m_ptBkgndSrc.x, m_ptBkgndSrc.y + y);
}

void CQV_LrcDisp::SetFont(UINT index, bool redraw)
{
    if (!IsCreated())
        return;
    const auto& dialog = g_AdoPlyUI.LYRIC_DLG;
    index = std::min<UINT>(index, static_cast<UINT>(dialog.FONT_SIZE_LIST.size() - 1));
    const int line = redraw ? OffsetLine() : 0;
    const HDC dc = m_BufHDC.GetHdc();
    SetTextColor(dc, m_normalColor);
    m_fontIndex = index;
    m_hFont.reset();
    m_hFont.emplace(dc, CQV_GdiObj::CreateHFONT(dialog.FONT_SIZE_LIST[index]));
    m_Font.SetHDC(dc);
    // At least 1, since the line height is a divisor throughout.
    m_nLineHeight = std::max(m_Font.GetCharHeight() + static_cast<int>(dialog.YGAP_LIST[index]), 1);
    // Splits the height that whole lines leave over: 250 pixels with lines of 40 leave 10, so 5
    // stay free above and below.
    m_nYMargin = (Height() % m_nLineHeight) / 2;
    if (redraw) {
        m_nOffset = line * m_nLineHeight;
        Redraw(false);
    }
}

// Keeps the pointer, so the lyric must live as long as the control uses it. A missing or invalid
// one asks the parent to close; a valid one starts at the first line, with no timing until
// SetTime.
void CQV_LrcDisp::SetLyric(const CQV_Lyric* lyric)
{
    if (!IsCreated())
        return;
    m_nDragState = DRAG_NONE;
    m_pLyric = lyric;
    if (!lyric || !lyric->IsValid()) {
        ::PostMessage(m_hParentWnd, WM_PUB_CLOSE_WND, 0, 0);
        return;
    }
    m_uTime = 0;
    m_nOffset = 0;
    m_uLineDuration = 0;
    m_nPixel = 0;
    m_nLineNum = static_cast<int>(lyric->GetTotalNum());
    m_nPageStep = LrcKeyTimes::PageStep(m_nLineNum);
}

// Takes the pixels already passed within the line, from 0 to the line height less 1. When
// scrolling by pixels the shift is centred: for a height of 40 it runs from -20 to 19. A duration
// left at 0 tells StepPixel to stand still.
void CQV_LrcDisp::SetupLine(int line, int pixel)
{
    m_uLineDuration = 0;
    m_nPixel = ScrollsByPixel() ? pixel - m_nLineHeight / 2 : pixel;
    if (!m_pLyric || line < 0)
        return;
    const DWORD start = m_pLyric->GetTimeByID(static_cast<DWORD>(line));
    if (line < m_nLineNum && start > g_AppSharedData.BKPLAY_POS) {
        // The song has not reached the line yet: it rests at the mark.
        m_nPixel = 0;
        return;
    }
    // The last line, and a line whose successor has the same time, have no span to glide over and
    // rest at the mark.
    if (line + 1 < m_nLineNum && m_pLyric->GetTimeByID(static_cast<DWORD>(line + 1)) > start) {
        m_uLineDuration = m_pLyric->GetTimeByID(static_cast<DWORD>(line + 1)) - start;
        // Sets the start back so that StepPixel carries on from this pixel. Pixel 10 of 40 in a
        // line of 4000 ms puts the base 1000 ms ago, and 40 * 1000 / 4000 gives 10 again.
        m_dwTickBase = GetTickCount() - static_cast<DWORD>(pixel) * m_uLineDuration / static_cast<DWORD>(m_nLineHeight);
    } else {
        m_nPixel = 0;
    }
}

void CQV_LrcDisp::SetTime(DWORD ms, bool redraw)
{
    const DWORD before = m_uTime;
    m_uTime = ms;
    // During a drag only the time is noted, so that playback does not pull the lines from under
    // the finger.
    if (m_nDragState != DRAG_NONE || !IsCreated() || !m_pLyric)
        return;
    const int offsetLine = OffsetLine();
    // While time moves on, the search starts at the current line; after a jump back it has to
    // start at the first.
    const int found = m_pLyric->GetItemIDByTime(ms, ms < before ? 0 : static_cast<DWORD>(offsetLine));
    // Offset 0 does not leave here, as it is also the state right after SetLyric, when the first
    // line may still need its timing.
    if (found == offsetLine && m_nOffset != 0)
        return;
    const int line = std::max(found, 0);
    const int offset = line * m_nLineHeight;
    if (offset != m_nOffset) {
        m_nOffset = offset;
        SetupLine(line, 0);
        if (redraw)
            Redraw(false);
    } else if (!redraw) {
        SetupLine(line, 0);
    }
}

void CQV_LrcDisp::StepPixel()
{
    if (!ScrollsByPixel() || m_nDragState != DRAG_NONE || !IsCreated() || m_uLineDuration == 0)
        return;
    // Unsigned subtraction stays right when the tick counter wraps.
    const DWORD elapsed = GetTickCount() - m_dwTickBase;
    const DWORD pixel = static_cast<DWORD>(m_nLineHeight) * elapsed / m_uLineDuration;
    // In a line of 4000 ms and 40 pixels, 1000 ms give pixel 10 and a shift of -10. The bounds
    // hold the shift at 19 once the line's time is over, until SetTime moves on.
    m_nPixel =
        std::min<int>(static_cast<int>(std::min<DWORD>(pixel, static_cast<DWORD>(m_nLineHeight))), m_nLineHeight - 1)
        - m_nLineHeight / 2;
    Redraw(false);
}

void CQV_LrcDisp::ScrollTo(int pos, bool redraw, bool dragMark)
{
    if (!IsCreated())
        return;
    // SetupLine takes half a line off again. With a height of 40, position 95 becomes 115, that is
    // offset 80 and pixel 35, and the shift of 15 brings it back to 95.
    if (ScrollsByPixel())
        pos += m_nLineHeight / 2;
    const int last = m_nLineNum >= 2 ? (m_nLineNum - 1) * m_nLineHeight : 0;
    int offset = 0;
    int pixel = 0;
    if (pos < 0) {
        offset = 0;
    } else if (pos > last) {
        offset = last;
    } else {
        offset = pos / m_nLineHeight * m_nLineHeight;
        pixel = pos % m_nLineHeight;
    }
    m_nOffset = offset;
    SetupLine(offset / m_nLineHeight, pixel);
    if (redraw)
        Redraw(dragMark);
}

void CQV_LrcDisp::DrawLines(HDC dc, bool dragMark)
{
    const int textTop = m_nYMargin;
    const int textBottom = Height() - m_nYMargin;
    const int visible = (textBottom - textTop) / m_nLineHeight;
    const int half = visible / 2;
    int pixel = m_nPixel;
    const int focusLine = std::max(m_nOffset + m_nPixel, 0) / m_nLineHeight;
    // Before the middle of its line the focus lies in the line before: the lines count from there.
    if (ScrollsByPixel() && m_nPixel < 0)
        pixel = m_nLineHeight + m_nPixel;
    const UINT align = g_AdoPlySetting.LRC_ALIGN_TYPE;
    // A line wider than the screen ends in an ellipsis rather than in the middle of a letter.
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (align == LRC_ALIGN_CENTER ? DT_CENTER : 0)
                        | (align == LRC_ALIGN_RIGHT ? DT_RIGHT : 0);
    const int focusY = half * m_nLineHeight + m_nLineHeight / 2 + textTop;

    int line = focusLine > half ? focusLine - half : 0;
    int slot = focusLine < half ? half - focusLine : 0;
    for (; line < m_nLineNum; ++line, ++slot) {
        const int top = slot * m_nLineHeight + textTop - pixel;
        if (top >= Height())
            break;
        LineLyric lyric;
        m_pLyric->GetItemByID(static_cast<DWORD>(line), lyric);
        // One edge is open and the other closed, so two neighbouring lines are never both in the
        // focus colour.
        const bool focused = top < focusY && focusY <= top + m_nLineHeight;
        SetTextColor(dc, focused ? m_focusColor : m_normalColor);
        DrawText(dc, lyric.text, RECT{m_nXMargin, top, m_nTextRight, top + m_nLineHeight}, format);
    }
    SetTextColor(dc, m_normalColor);

    if (!dragMark)
        return;
    CQV_Image::FillRect(dc, RECT{m_nXMargin, focusY, m_nTextRight, focusY + 1}, m_focusColor);
    // The stamp shows the start of the line, not the exact point within it: 83500 ms reads 01:23.
    const DWORD start = m_pLyric->GetTimeByID(static_cast<DWORD>(OffsetLine()));
    const std::u16string stamp =
        qv::Format(u" %02d:%02d", start / kMsPerMinute, (start % kMsPerMinute) / qv::kMsPerSecond);
    SetTextColor(dc, m_focusColor);
    const RECT below{m_nXMargin, focusY + kDragMarkGap, m_nTextRight, focusY + kDragMarkGap + m_nLineHeight};
    // The stamp goes to the right of left-aligned text and otherwise to the left, away from where
    // the lines begin or end.
    DrawText(dc, stamp, below, DT_SINGLELINE | (align == LRC_ALIGN_LEFT ? DT_RIGHT : DT_LEFT));
    SetTextColor(dc, m_normalColor);
}

bool CQV_LrcDisp::UpdateToHDC(HDC dc, int x, int y, bool dragMark)
{
    if (!IsCreated()) {
        qv::Log("CQV_LrcDisp::UpdateToHDC IsInValid\r\n");
        return false;
    }
    // Holds the parent's DC until the method returns, for callers that pass none.
    std::optional<qv::WindowDC> parentDC;
    if (!dc) {
        parentDC.emplace(m_hParentWnd);
        dc = *parentDC;
    }
    if (!dc) {
        qv::Log("CQV_LrcDisp::UpdateToHDC() hDC is NULL!\r\n");
        return false;
    }
    const HDC buffer = m_BufHDC.GetHdc();
    if (m_pLyric && m_pLyric->IsValid()) {
        DrawLines(buffer, dragMark);
        // Lines in mid-glide reach into the margins, so the background is put back over both
        // before the copy.
        if (m_nYMargin != 0) {
            CopyBackground(buffer, 0, m_nYMargin);
            CopyBackground(buffer, Height() - m_nYMargin, m_nYMargin);
        }
        BitBlt(dc, x, y, Width(), Height(), buffer, 0, 0);
        // Leaves the buffer clean for the next drawing; the text is drawn transparently and would
        // otherwise pile up on the old lines.
        CopyBackground(buffer, 0, Height());
    } else {
        BitBlt(dc, x, y, Width(), Height(), GetBkgndHDC(), m_ptBkgndSrc.x, m_ptBkgndSrc.y);
    }
    return true;
}

// Counts from m_uTime, the time last set or dragged to. Without a lyric this and the next three
// give 0.
DWORD CQV_LrcDisp::GetPageBackTime() const
{
    return m_pLyric ? LrcKeyTimes::PageBack(*m_pLyric, m_uTime, m_nPageStep) : 0;
}

DWORD CQV_LrcDisp::GetPageForwardTime() const
{
    return m_pLyric ? LrcKeyTimes::PageForward(*m_pLyric, m_uTime, m_nPageStep) : 0;
}

DWORD CQV_LrcDisp::GetPrevLineTime() const
{
    return m_pLyric ? LrcKeyTimes::PrevLine(*m_pLyric, m_uTime) : 0;
}

DWORD CQV_LrcDisp::GetNextLineTime() const
{
    return m_pLyric ? LrcKeyTimes::NextLine(*m_pLyric, m_uTime) : 0;
}

bool CQV_LrcDisp::PreTranslateMessage(const MSG& msg)
{
    if (msg.message == WM_TIMER || !IsCreated())
        return false;
    // A long press ends the drag but is passed on, so that the owner can act on it.
    if (msg.message == WM_PUB_TOUCH_LONG_PRESS) {
        m_nDragState = DRAG_NONE;
        return false;
    }
    if (msg.message != WM_LBUTTONDOWN && msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP)
        return false;
    const POINT point = PointFromLParam(msg.lParam);
    // Only the press has to lie inside. Moves and the release are taken anywhere, so a drag can
    // leave the rectangle.
    if (msg.message == WM_LBUTTONDOWN && !m_Rect.Contains(point))
        return false;
    return OnTouch(msg.message, point.x - m_Rect.left, point.y - m_Rect.top);
}

bool CQV_LrcDisp::OnTouch(UINT message, int x, int y)
{
    switch (message) {
    case WM_MOUSEMOVE:
        return OnTouchMove(y);
    case WM_LBUTTONDOWN:
        if (x < 0 || y < 0 || x >= Width() || y >= Height())
            return false;
        if (m_nDragState != DRAG_NONE)
            return true;
        m_nDragState = DRAG_PRESSED;
        if (m_nLineNum >= 2)
            m_nTouchY = y;
        return true;
    case WM_LBUTTONUP: {
        OnTouchMove(y);
        // The finger never moved far enough for a drag. False hands the release back to the owner,
        // which can treat it as a tap.
        if (m_nDragState != DRAG_DRAGGING) {
            m_nDragState = DRAG_NONE;
            return false;
        }
        Redraw(false);
        const DWORD start = m_pLyric ? m_pLyric->GetTimeByID(static_cast<DWORD>(OffsetLine())) : 0;
        if (m_uTime != start) {
            // Adds the part of the line already passed: shift -10 with a height of 40 and 4000 ms
            // gives 10 * 4000 / 40 = 1000 ms after the line's start. With a duration of 0 it is
            // the start itself.
            const DWORD within = m_uLineDuration * static_cast<DWORD>(std::max(m_nPixel + m_nLineHeight / 2, 0))
                                 / static_cast<DWORD>(m_nLineHeight);
            m_uTime = start + within;
            if (m_uSeekMsg != 0)
                ::PostMessage(m_hParentWnd, m_uSeekMsg, 0, static_cast<LPARAM>(m_uTime));
        }
        m_nDragState = DRAG_NONE;
        return true;
    }
    default:
        return false;
    }
}

bool CQV_LrcDisp::OnTouchMove(int y)
{
    if (m_nDragState == DRAG_NONE)
        return false;
    // Small movements are swallowed, and m_nTouchY stays at the press, so the first real step
    // covers the whole way from there.
    if (m_nDragState == DRAG_PRESSED && std::abs(m_nTouchY - y) <= g_pCoreUI->GESTURE.DRAG_MIN_OFFSET.cy)
        return true;
    if (m_nDragState == DRAG_DRAGGING && m_nTouchY == y)
        return true;
    m_nDragState = DRAG_DRAGGING;
    // Moving the finger up scrolls forward: from position 95, a move from y 100 to 90 gives 105.
    ScrollTo(m_nPixel + m_nOffset + m_nTouchY - y, /*redraw=*/true, /*dragMark=*/true);
    m_nTouchY = y;
    return true;
}

// The font goes before the buffer whose DC it was made with. Clearing the parent makes IsCreated
// false, so later calls such as SetTime do no drawing.
void CQV_LrcDisp::ReleaseMemory()
{
    m_hFont.reset();
    m_BkgndHDC.Destroy();
    m_BufHDC.Destroy();
    m_hParentWnd = 0;
    m_nDragState = DRAG_NONE;
}
