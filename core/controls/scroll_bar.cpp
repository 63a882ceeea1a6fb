/*
 * Turns touches and arrow keys into a scroll position and draws the thumb from it. User moves end
 * in ScrollTo, which notifies and redraws only on a real change, while SetCurStep just clamps and
 * stores. The thumb's rectangle is computed from total, page and step when needed, so painting and
 * hit testing agree. A touch belongs to the thumb or to the track from pen-down until it ends, and
 * that decides whether it drags or pages.
 */
#include "core/controls/scroll_bar.h"

#include "core/controls/control_images.h"
#include "core/state/app_key.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "platform/window/message.h"

#include <algorithm>

namespace image = qv::control_image;

bool CQV_ScrollBar::Create(HWND parent, const SCRBAR_PARAM& param, const SCRBAR_ADVPM* advanced)
{
    if (!CreateControl("CQV_ScrollBar", parent, param.rect, param.bkgndDC, param.bkgndOffset))
        return false;
    m_look = advanced ? *advanced
                      : SCRBAR_ADVPM{nullptr, image::kScrollTrack, image::kScrollThumb, image::kScrollThumbPressed};
    m_total = m_step = 0;
    const auto [firstDelay, interval] = g_pCoreUI->GESTURE.LONGPRESS_SCROLL;
    m_repeat = qv::HoldRepeat(firstDelay, interval);
    return true;
}

bool CQV_ScrollBar::SafeNewPScrBar(std::unique_ptr<CQV_ScrollBar>& slot, HWND parent, const SCRBAR_PARAM& param,
                                   const SCRBAR_ADVPM* advanced, UINT message)
{
    return qv::SafeNew(slot, message, parent, param, advanced);
}

void CQV_ScrollBar::SetTotalStep(int steps)
{
    m_total = std::max(steps, 0);
    // Clamps the old position to the new total.
    SetCurStep(m_step);
}

void CQV_ScrollBar::SetCurStep(int step)
{
    m_step = std::clamp(step, 0, m_total);
}

void CQV_ScrollBar::SetAddend(int line, int page)
{
    if (line > 0)
        m_line = line;
    if (page > 0)
        m_page = page;
}

void CQV_ScrollBar::SetOwnerRedraw(bool ownerRedraws)
{
    // The handler reads m_step when it runs, so the owner hears the position of that moment.
    if (ownerRedraws)
        SetRedrawHandler([this] { Notify(CTL_NOTIFY_SCRBAR_REDRAW, m_step); });
    else
        SetRedrawHandler({});
}

int CQV_ScrollBar::ThumbLength() const
{
    const long long track = m_rect.Height();
    // A track of 200 with total 30 and page 10 gives 200 * 10 / 40 = 50. The divisor cannot be 0,
    // as the page is at least 1.
    const long long share = track * m_page / (static_cast<long long>(m_total) + m_page);
    const long long least = m_minThumbLength > 0 ? m_minThumbLength : g_pCoreUI->SCRBAR.THUMB_MIN_CY;
    // The track is the last limit, so on a very short bar the minimum length cannot make the thumb
    // stick out.
    return static_cast<int>(std::min(std::max(share, least), track));
}

RECT CQV_ScrollBar::GetThumbRect() const
{
    const long long travel = m_rect.Height() - ThumbLength();
    // Adding half the total rounds to the nearest pixel: travel 100, step 2 of 3 gives 67, not 66.
    const auto top = static_cast<LONG>(m_total ? (travel * m_step + m_total / 2) / m_total : 0);
    return RECT::At(m_rect.left, m_rect.top + top, m_rect.Width(), ThumbLength());
}

void CQV_ScrollBar::Paint(HDC dc, const RECT& at)
{
    // With nothing to scroll a bar is not shown at all: a bare track would read as a stray line, and a thumb
    // the length of the track as one too. Its place stays kept.
    if (m_total == 0)
        return;
    qv::FillImage(dc, at, m_look.module, m_look.track);
    const bool lit = m_touch == Touch::Thumb || IsFocusVisible();
    qv::FillImage(dc, GetThumbRect().Offset(at.TopLeft() - m_rect.TopLeft()), m_look.module,
                  lit ? m_look.thumbPressed.Or(m_look.thumb) : m_look.thumb);
}

bool CQV_ScrollBar::HandleMessage(const MSG& msg)
{
    const POINT point = PointFromLParam(msg.lParam);
    if (msg.message == WM_LBUTTONDOWN)
        return OnTouchDown(point);
    if (PUB_IsKeyMessage(msg))
        return IsFocused() && OnKey(msg);
    if (!IsTracking() || !qv::ContinuesTouch(msg))
        return false;

    if (msg.message == WM_PUB_LONGPRESS_CHECK) {
        if (m_touch == Touch::Track && m_repeat.Tick())
            PageTowardsTouch();
    } else if (m_touch == Touch::Thumb) {
        DragThumb(point);
    } else {
        // A finger sliding along the track changes only where the next pages head.
        m_touchPoint = point;
    }
    // Comes after the drag above, so the pen-up's own position still counts.
    if (msg.message == WM_LBUTTONUP) {
        CancelTouch();
        Redraw();
    }
    return true;
}

bool CQV_ScrollBar::OnTouchDown(POINT point)
{
    // A touch whose pen-up never arrived must not keep the bar tracking when the new one lands
    // elsewhere.
    CancelTouch();
    if (m_total == 0 || !m_rect.Contains(point))
        return false;
    m_touchPoint = point;
    m_stepAtTouch = m_step;
    m_repeat.Restart();
    m_touch = GetThumbRect().Contains(point) ? Touch::Thumb : Touch::Track;
    // The first page turns at once; further ones wait for the long-press ticks.
    if (m_touch == Touch::Track)
        PageTowardsTouch();
    else
        Redraw();
    return true;
}

bool CQV_ScrollBar::OnKey(const MSG& msg)
{
    const int direction = qv::ArrowDirection(msg.wParam);
    const bool byLine = msg.wParam == APP_KEY_UP || msg.wParam == APP_KEY_DOWN;
    // The key-up after a hold is taken but moves nothing, for its key-downs have scrolled already.
    if (direction != 0 && !qv::EndsKeyHold(msg))
        ScrollTo(m_step + static_cast<long long>(direction) * (byLine ? m_line : m_page));
    return direction != 0;
}

// Measured from where the touch began, so that taking hold of the thumb moves nothing.
void CQV_ScrollBar::DragThumb(POINT point)
{
    const int travel = m_rect.Height() - ThumbLength();
    // With travel 150 and total 30, dragging 50 pixels moves 10 steps. A thumb that fills the
    // track has no travel, and the check avoids dividing by 0.
    if (travel > 0)
        ScrollTo(m_stepAtTouch + static_cast<long long>(point.y - m_touchPoint.y) * m_total / travel);
}

void CQV_ScrollBar::PageTowardsTouch()
{
    const RECT thumb = GetThumbRect();
    // Level with the thumb neither case applies, so paging stops when the thumb reaches the
    // finger.
    if (m_touchPoint.y < thumb.top)
        ScrollTo(static_cast<long long>(m_step) - m_page);
    else if (m_touchPoint.y >= thumb.bottom)
        ScrollTo(static_cast<long long>(m_step) + m_page);
}

void CQV_ScrollBar::ScrollTo(long long step)
{
    // Clamped in 64 bits before narrowing, so a large page or drag cannot overflow.
    const auto wanted = static_cast<int>(std::clamp<long long>(step, 0, m_total));
    if (wanted == m_step)
        return;
    // Stored before notifying, so that the position is already current when the owner hears of it.
    m_step = wanted;
    Notify(CTL_NOTIFY_STEP, m_step);
    Redraw();
}
