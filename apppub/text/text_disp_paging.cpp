// Moving through a text display's text by lines, pages and keys.
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/screen/slides.h"
#include "apppub/text/text_disp_impl.h"
#include "core/state/core_param.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/window/message.h"
#include "platform/window/window.h"

// Moves are worked out as pixel distances from `top`: the target is laid out first, then limited
// by the page model, then stored in `top` and drawn. The layout has to come before the limit,
// because Pages counts the lines laid out so far and joining a head shifts `top`. ScrollLine,
// TurnPage and MoveToLine stop the drag thread, while ChangeBeginTop does not, since that thread
// makes its own steps through it. In an editor, line and page moves go to the cursor instead.
qv::text::PageModel CQV_TextDisp::Impl::Pages() const
{
    PageModel pages = metrics;
    // For a file this is the number of lines laid out so far, so the page count and the scrolling
    // limit can grow as the reader moves on.
    pages.lines = static_cast<int>(decoder.GetTotalLineNum());
    // After a final line end, the cursor needs a line to stand on.
    if (IsEditor() && edited && !edited->empty() && qv::text::IsLineEnd(edited->back()))
        ++pages.lines;
    return pages;
}

void CQV_TextDisp::Impl::LayOutFor(std::int64_t distance)
{
    const int lineHeight = metrics.lineHeight;
    if (top + distance < std::int64_t{decoder.GetFirstLine()} * lineHeight)
        decoder.LayOutHead();
    // Lines joined in front renumber the rest, so `top` moves with them: 30 joined lines of 40
    // pixels add 1200, and the same text stays in view.
    top += decoder.JoinHead() * lineHeight;
    // Two pages past the target are kept ready: with `top` at 800, a distance of 400, lines of 40
    // pixels and 10 lines a page, this asks for 30 + 20 = 50 lines.
    const std::int64_t lines = (top + distance) / lineHeight + 2 * metrics.linesPerPage;
    decoder.LayOutLines(static_cast<DWORD>(std::clamp<std::int64_t>(lines, 0, CQV_TextDecode::kMostLines)));
}

DWORD CQV_TextDisp::GetCurLineID() const
{
    return m->metrics.GetFirstShownLineID(m->top);
}

DWORD CQV_TextDisp::GetAbsAddr(DWORD line) const
{
    return m->decoder.GetAbsAddr(line);
}

DWORD CQV_TextDisp::GetPageID(DWORD line) const
{
    return m->Pages().PageOf(line);
}

DWORD CQV_TextDisp::GetTotalPageNum() const
{
    return m->Pages().PageCount();
}

RECT CQV_TextDisp::GetTextRect() const
{
    return {m_rect.left, m_rect.top, m_rect.left + m->textRight, m_rect.bottom};
}

RECT CQV_TextDisp::GetPageInfoRect() const
{
    return NeedDrawPageInfo() ? m->PageInfoStrip().Offset(m_rect.TopLeft()) : RECT{};
}

void CQV_TextDisp::Impl::ChangeBeginTop(int distance, bool clamp)
{
    const Lock lock(mutex);
    SavePostilOnTheWay();
    LayOutFor(distance);
    // A loose clamp lets a drag pull the text past its ends, and Bounce brings it back afterwards.
    // With inertia off no Bounce follows, so the strict clamp applies at once.
    top = clamp || !inertia ? Pages().Clamp(std::int64_t{top} + distance) : Pages().ClampLoosely(top + distance);
    UpdateDisp();
}

bool CQV_TextDisp::Impl::MoveToLine(std::int64_t line)
{
    if (!HasText())
        return false;
    owner.StopAutoDraging();
    SavePostilOnTheWay();
    const std::int64_t target = line * metrics.lineHeight;
    LayOutFor(target - top);
    // Text that fits on one page stays where it is, and the call still succeeds.
    if (owner.HasMultiPages()) {
        top = Pages().CheckTextTop(target);
        UpdateDisp();
    }
    return true;
}

bool CQV_TextDisp::DispSpecificLine(DWORD line)
{
    return m->MoveToLine(line);
}

bool CQV_TextDisp::DispSpecificPage(DWORD page)
{
    if (!m->HasText())
        return false;
    StopAutoDraging();
    const std::int64_t line = std::int64_t{page} * m->metrics.linesPerPage;
    m->LayOutFor(line * m->metrics.lineHeight - m->top);
    return !HasMultiPages() || (page < GetTotalPageNum() && m->MoveToLine(line));
}

bool CQV_TextDisp::Impl::ScrollLine(int direction)
{
    owner.StopAutoDraging();
    if (IsEditor())
        return MoveCursorByLine(direction);
    LayOutFor(direction * metrics.lineHeight);
    const std::int64_t line = std::int64_t{owner.GetCurLineID()} + direction;
    // At an end of the text the limited position equals `top`: nothing moves, and the result tells
    // whether there is text.
    return Pages().CheckTextTop(line * metrics.lineHeight) == top ? HasText() : MoveToLine(line);
}

bool CQV_TextDisp::DispNextLine()
{
    return m->ScrollLine(1);
}

bool CQV_TextDisp::DispPrevLine()
{
    return m->ScrollLine(-1);
}

bool CQV_TextDisp::Impl::TurnPage(int direction, bool prepare)
{
    owner.StopAutoDraging();
    if (IsEditor())
        return MoveCursorBy(direction);
    if (!HasText())
        return false;
    SavePostilOnTheWay();
    const bool forward = direction > 0;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFFB to 5 is 10
    // ms.
    if (const DWORD now = GetTickCount(); turnTick && now - *turnTick < minTurnDelay) {
        qv::Log("%s:: Not enough delay(%d): %d --> %d!\r\n", forward ? "DispNextPage" : "DispPrevPage", minTurnDelay,
                *turnTick, now);
        return false;
    }
    const int distance = direction * metrics.PageHeight();
    LayOutFor(distance);
    const int target = Pages().CheckTextTop(top + distance);
    if (target == top)
        return true;

    // No return may be added before the matching call with false, or the pause would outlast the
    // turn.
    CQV_Font::PausePrintHighFreqChar(true);
    const bool curled = CanCurl() && BeginCurl(forward) && PageTurnOver({}, !forward);
    // `top` has to change before SlidePage, which draws the new page from it.
    top = Pages().CheckTextTop(top + distance);
    if (turnAnimation && !curled)
        SlidePage(!forward);
    UpdateDisp();
    // Taken after the animation, so the minimum delay counts from the end of the turn.
    turnTick = GetTickCount();
    if (prepare)
        owner.BkgndDispNextPage();
    CQV_Font::PausePrintHighFreqChar(false);
    return true;
}

void CQV_TextDisp::Impl::SlidePage(bool backward)
{
    const POINT origin = GetWindowRect(owner.m_parent).TopLeft() + owner.m_rect.TopLeft();
    const SIZE size{scrollBar ? scrollBar->GetLeft() : Bounds().right, Bounds().bottom};
    const UINT speed = CQV_DeviceAPI::GetLcdOrientation() == LCD_ROTATE{} ? 1 : 0;
    if (CQV_EBookSlide::Init(owner.m_parent, RECT::At(origin, size), speed, backward)) {
        owner.UpdateToHDC(CQV_EBookSlide::GetHDC(), 0, 0);
        CQV_EBookSlide::ReleaseHdcAndPlay();
    }
}

bool CQV_TextDisp::DispNextPage(bool prepare)
{
    return m->TurnPage(1, prepare);
}

bool CQV_TextDisp::DispPrevPage()
{
    return m->TurnPage(-1, false);
}

bool CQV_TextDisp::NeedAutoScroll(DWORD ms)
{
    // A true answer restarts the interval, so asking has an effect: with 3000 ms and a last update
    // at 10000, the call at 13000 says yes and the next one waits again.
    if (ms == 0 || GetTickCount() - m->updateTick < ms)
        return false;
    ResetLastUpdateTick();
    return true;
}

void CQV_TextDisp::ResetLastUpdateTick()
{
    m->updateTick = GetTickCount();
}

bool CQV_TextDisp::Impl::HandleKeypadMessage(const MSG& msg)
{
    const int direction = qv::ArrowDirection(msg.wParam);
    if (IsSingleLine() || direction == 0)
        return false;
    if (qv::EndsKeyHold(msg) || touch == Touch::Curling || touch == Touch::Writing)
        return true;

    const auto& keys = Core_GetParam().KeyTrans;
    // With four arrow keys, up and down scroll by line and the others turn pages; a nonzero
    // TXTDSP_EXCH_DIR swaps the two pairs.
    const bool isUpOrDown = msg.wParam == APP_KEY_UP || msg.wParam == APP_KEY_DOWN;
    // With only two keys, a press turns a page and a hold scrolls.
    const bool byLine = keys.NO_LEFTRIGHT_KEY ? msg.message == WM_KEYDOWN : isUpOrDown != (keys.TXTDSP_EXCH_DIR != 0);
    // Strokes belong to whole pages.
    if (byLine && (IsEditor() || !g_AppConfig.SUPPORT_EBOOK_POSTIL)) {
        ScrollLine(direction);
    } else {
        TurnPage(direction, direction > 0);
        Post(TXTDSP_NOTIFY_TURNED);
    }
    return true;
}
