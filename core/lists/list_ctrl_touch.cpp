// The list's messages: taps, drags, and the thread that carries a drag on after the finger has left.
#include "core/lists/list_ctrl.h"

#include "core/controls/scroll_bar.h"
#include "core/lists/drawing.h"
#include "core/state/core_ui.h"
#include "core/state/gesture.h"
#include "core/util/log.h"
#include "platform/window/message.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

/// A page that is dragged further than this turns even without a flick.
constexpr int kPageTurnPercent = 40;

/// Lists of both orientations coast with the vertical axis's settings.
constexpr bool kCoastAxis = true;

} // namespace

// Offers a message to the scroll bar's notifications, then keys, then touches, and last to the
// scroll bar itself; true means it was used up. Timer messages, and a list that is invalid, hidden
// or disabled, leave at once.
bool CQV_ListCtrl::PreTranslateMessage(MSG& msg)
{
    if (msg.message == WM_TIMER || !IsValid() || IsHidden() || IsDisabled())
        return false;
    if (msg.message == qv::kCancelTouchMessage)
        return Control::PreTranslateMessage(msg);
    if (GetMessageID() != 0 && msg.message == GetMessageID() && HandleScrollBarNotification(msg))
        return true;
    // A key ends here whether or not it was handled, so the scroll bar does not see it.
    if (PUB_IsKeyMessage(msg)) {
        const bool handled = !m_itemFocusDisabled && HandleKeypadMessage(msg.wParam);
        if (handled)
            ClaimFocus();
        return handled;
    }

    // The scroll bar gets a copy, whose touch point becomes relative to the list, while the
    // caller's message keeps its own coordinates.
    MSG forBar = msg;
    const bool longPress = msg.message == WM_PUB_TOUCH_LONG_PRESS;
    if (PUB_IsTouchMessage(msg) || longPress) {
        const POINT point = PointFromLParam(msg.lParam) - TouchOrigin();
        // A long press also goes through here. As it is neither a press, a move nor a lift, it
        // ends the touch without a tap, and the later lift finds the touch idle.
        const bool handled = HandleTouchMessage(msg.message, point);
        if (longPress && m_longPressMessage != 0) {
            ReportLongPress(msg.lParam);
            return true;
        }
        if (handled && msg.message == WM_LBUTTONUP)
            ClaimFocus();
        if (handled && !longPress)
            return true;
        forBar.lParam = LParamFromPoint(point);
    }
    // The scroll bar gets no messages while a motion runs, since both would set the scroll
    // position.
    return !m_drag.IsRunning() && IsScrollBarUsable() && m_scrollBar->PreTranslateMessage(forBar);
}

void CQV_ListCtrl::ClaimFocus()
{
    // The exchange makes repeated claims cheap: only the first one after a yield redraws the
    // focused item.
    if (m_highlightsFocus && !std::exchange(m_holdsKeys, true) && CurPage().HasFocus())
        UpdateItem(CurPage().focus);
    if (std::exchange(m_focusYielded, false))
        ShowFocus(true, true);
    TakeWindowFocus();
}

void CQV_ListCtrl::YieldFocusMark()
{
    // A highlight stays lit: it only stops being the mark.
    if (m_highlightsFocus) {
        if (std::exchange(m_holdsKeys, false) && CurPage().HasFocus())
            UpdateItem(CurPage().focus);
        return;
    }
    // A mark that was not shown is not recorded as yielded, or the next ClaimFocus would light it
    // up.
    if (!m_focusShown)
        return;
    m_focusYielded = true;
    ShowFocus(false, true);
}

bool CQV_ListCtrl::RedrawFocusMark()
{
    return !m_selfUpdateDisabled && (!HasFocItem() || UpdateItem(GetFocItemID()));
}

bool CQV_ListCtrl::HandleScrollBarNotification(const MSG& msg)
{
    if (msg.wParam != CTL_NOTIFY_STEP && msg.wParam != CTL_NOTIFY_SCRBAR_REDRAW)
        return false;
    // The running motion sets the position itself, so the notification is swallowed without
    // effect.
    if (m_drag.IsRunning())
        return true;
    if (msg.wParam == CTL_NOTIFY_STEP)
        ChangeBeginPos(static_cast<int>(msg.lParam), Overshoot::No, true);
    else
        UpdateScrollBar();
    return true;
}

void CQV_ListCtrl::ReportLongPress(LPARAM point)
{
    // Works on the parent window's coordinates, not the list's. Nothing is posted unless the
    // parent is in the foreground and the item under the point took the focus.
    if (GetForegroundWindow() == GetParentWnd() && SetFocItem(PointFromLParam(point)))
        PostMessage(GetParentWnd(), m_longPressMessage, 0, point);
}

POINT CQV_ListCtrl::TouchOrigin() const
{
    return m_rect.TopLeft() + (m_offsetAppliesToTouch ? m_updateOffset : POINT{});
}

bool CQV_ListCtrl::IsUpdating() const
{
    return m_drag.IsRunning() || m_touch == Touch::Pressed || m_touch == Touch::Dragging;
}

// Drops the touch and puts the position back in range without redrawing. The motion is stopped
// first because it writes the same fields. With a largest begin of 300, a begin of 340 is out by
// 40 and returns to 300; one of -25 returns to 0.
void CQV_ListCtrl::CancelTouch()
{
    m_drag.Stop();
    m_touch = Touch::Idle;
    m_pageSliding = false;
    m_slideOffset = 0;
    CurPage().begin -= DraggedOutBy();
}

int CQV_ListCtrl::TouchedItem(POINT point) const
{
    const int item = GetItemIDByPoint(point);
    return m_layout.ContentArea().Contains(point) && CurPage().HasItem(item) ? item : -1;
}

bool CQV_ListCtrl::IsDragAllowed() const
{
    return m_dragFlag == LISTCTRL_DRAG_ON_OVERFLOW ? m_layout.MaxBegin(CurPage().count) > 0
                                                   : m_dragFlag != LISTCTRL_DRAG_NEVER;
}

// Signed: negative when dragged before the start, positive when past the end, and 0 in range.
int CQV_ListCtrl::DraggedOutBy() const
{
    const std::lock_guard lock(m_lock);
    return CurPage().begin - std::clamp(CurPage().begin, 0, m_layout.MaxBegin(CurPage().count));
}

bool CQV_ListCtrl::HandleTouchMessage(UINT message, POINT point)
{
    if (message == WM_LBUTTONDOWN)
        return HandlePress(point);
    if (m_touch == Touch::Idle)
        return false;
    // The lift is taken as a last move too. It may turn the press into a drag, so the state is
    // read only afterwards.
    const bool moved = HandleMouseMove(point);
    if (message == WM_MOUSEMOVE)
        return moved;

    const bool lifted = message == WM_LBUTTONUP;
    const Touch touch = m_touch.exchange(Touch::Idle);
    if (touch == Touch::Dragging && m_pageSliding)
        EndPageDrag(lifted);
    else if (touch == Touch::Dragging)
        EndDrag(lifted);
    else if (lifted)
        HandleTap(point, touch);
    return true;
}

bool CQV_ListCtrl::HandlePress(POINT point)
{
    // A touch halts a list that is still coasting.
    StopAutoDraging();
    m_touch = Touch::Idle;
    // The touch stays idle here, so its moves and its lift are ignored as well and can reach the
    // scroll bar.
    if (!m_layout.ContentArea().Contains(point))
        return false;

    m_lastTouch = point;
    // Must be read before the focus changes below: HandleTap compares with it to tell a change
    // from a click.
    m_focusAtPress = CurPage().focus;
    m_pressedItem = TouchedItem(point);
    if (m_pageCount > 1 || IsDragAllowed()) {
        m_touch = Touch::Pressed;
        return true;
    }
    m_touch = Touch::PressedWithoutDrag;
    if (m_dragFlag == LISTCTRL_DRAG_NEVER && m_pressedItem >= 0)
        ChangeFocus(m_pressedItem, 0, true);
    return true;
}

bool CQV_ListCtrl::HandleMouseMove(POINT point)
{
    if (m_touch == Touch::PressedWithoutDrag)
        return false;

    const bool dragging = m_touch == Touch::Dragging;
    // The threshold guards only the start of a drag; after that a single pixel counts.
    const SIZE threshold = dragging ? SIZE{} : g_pCoreUI->GESTURE.DRAG_MIN_OFFSET;
    // Last point minus new point, so a finger going up or left scrolls forwards. Below the
    // threshold m_lastTouch stays put and small moves add up: with a threshold of 10, moves from
    // 200 to 195 and on to 185 give 5, then 15, which starts the drag.
    const POINT delta = m_lastTouch - point;
    // A page can start sliding only from a press, not in the middle of a scroll.
    const bool maySlide = m_pageCount > 1 && !dragging;
    const bool sidewaysCounts = m_layout.horizontal || m_pageSliding || maySlide;
    const bool sideways = sidewaysCounts && std::abs(delta.x) > threshold.cx;
    if (!sideways) {
        if (sidewaysCounts && !IsDragAllowed())
            return false;
        if (m_pageSliding || std::abs(delta.y) <= threshold.cy)
            return true;
    }

    m_touch = Touch::Dragging;
    m_lastTouch = point;
    m_pageSliding = m_pageSliding || (sideways && maySlide);
    if (m_pageSliding)
        ChangePageBeginX(m_slideOffset + delta.x);
    else
        ChangeBeginPos(CurPage().begin + (sideways ? delta.x : delta.y), Overshoot::Yes, true);
    return true;
}

void CQV_ListCtrl::HandleTap(POINT point, Touch touch)
{
    const int item = TouchedItem(point);
    // Only a touch that cannot drag can slip. With LISTCTRL_DRAG_NEVER a slip cancels the tap;
    // otherwise it moves the focus but the owner is not told.
    const bool slipped = touch == Touch::PressedWithoutDrag && item != m_pressedItem;
    if (item < 0 || (slipped && m_dragFlag == LISTCTRL_DRAG_NEVER))
        return;
    ChangeFocus(item, 0, true);
    // The first tap on an item reports a change and a tap on the focused one a click. With double
    // clicks disabled the first tap is already a click.
    if (!slipped)
        NotifyOwner(item != m_focusAtPress && !m_doubleClickDisabled ? CTL_NOTIFY_CHANGED : CTL_NOTIFY_CLICK);
}

void CQV_ListCtrl::EndDrag(bool lifted)
{
    if (m_inertiaDisabled)
        return;
    GESTURE_DRAG_PM drag;
    if (!lifted)
        ResetBeginPos(/*toStart=*/false, /*redraw=*/true);
    else if (DraggedOutBy() != 0)
        StartAutoDraging([this] { SpringBack(); });
    else if (CQV_Gesture::GetDragParam(drag, !m_layout.horizontal) && drag.lDragSpeed != 0)
        StartAutoDraging([this, drag] { Coast(drag); });
}

void CQV_ListCtrl::EndPageDrag(bool lifted)
{
    m_pageSliding = false;
    // A slide this short goes straight back, without a motion or a notification.
    if (!lifted || std::abs(m_slideOffset) < g_pCoreUI->GESTURE.DRAG_MIN_OFFSET.cx) {
        ChangePageBeginX(0);
        return;
    }

    const int direction = m_slideOffset > 0 ? 1 : -1;
    GESTURE_DRAG_PM drag;
    // Speed and offset have opposite signs while the finger keeps going the way it slid; a flick
    // back does not turn the page.
    const bool flicked = CQV_Gesture::GetDragParam(drag, false) && drag.lDragSpeed * direction < 0;
    const bool farEnough = std::abs(m_slideOffset) > m_layout.width * kPageTurnPercent / 100;
    const bool turns = (flicked || farEnough) && HasPage(m_pageId + direction);
    if (turns) {
        m_pageId += direction;
        // The offset is now measured from the new page, so nothing jumps. With a width of 480, an
        // offset of 200 is beyond 40 percent (192) and becomes -280, which SlidePageHome then
        // brings to 0.
        m_slideOffset -= direction * m_layout.width;
    }
    StartAutoDraging([this, turns] {
        SlidePageHome();
        if (turns)
            NotifyOwner(CTL_NOTIFY_DRAG_END);
    });
}

// Runs the motion on the list's thread, or to its end on the caller's when no thread starts.
void CQV_ListCtrl::StartAutoDraging(const std::function<void()>& motion)
{
    const bool started = m_drag.Start("CQV_ListCtrl: Wait AutoDraging", [motion] {
        motion();
        qv::Log("CQV_ListCtrl::AutoDragingInThread: end!\r\n");
    });
    if (!qv::Succeeded(started, "CQV_ListCtrl::HandleTouchMessage: CreateThread return NULL!\r\n")) {
        m_drag.RequestStop(); // which makes a motion jump to its end
        motion();
    }
}

void CQV_ListCtrl::StopAutoDraging()
{
    m_drag.Stop();
    if (std::exchange(m_pageSliding, false))
        ChangePageBeginX(0);
}

// Brings a signed distance to 0 in shrinking steps; moveBy must reduce the distance by its
// argument. From 20 the steps are 10, 5, 2, 1, 1 and 1. The pauses grow as the steps shrink, so
// the movement slows down.
void CQV_ListCtrl::CloseDistance(const std::function<int()>& distance, const std::function<void(int)>& moveBy)
{
    const int longestPause = g_pCoreUI->GESTURE.DRAG_MAX_SLEEP;
    for (int step = distance(); step != 0 && !m_drag.StopRequested();) {
        if (std::abs(step) > 1)
            step /= 2;
        moveBy(step);
        if (distance() * step <= 0)
            break;
        m_drag.Sleep(std::max<int>(longestPause - std::abs(step), qv::kFrameTimeMs));
    }
    // After a stop request, or a step too far, the remainder is covered in one move, so an
    // interrupted motion still ends in place.
    if (const int rest = distance(); rest != 0)
        moveBy(rest);
}

void CQV_ListCtrl::SpringBack()
{
    CloseDistance([this] { return DraggedOutBy(); },
                  [this](int step) {
                      const std::lock_guard lock(m_lock);
                      ChangeBeginPos(CurPage().begin - step, Overshoot::Yes, true);
                  });
}

void CQV_ListCtrl::SlidePageHome()
{
    CloseDistance([this] { return m_slideOffset; }, [this](int step) { ChangePageBeginX(m_slideOffset - step); });
}

void CQV_ListCtrl::Coast(GESTURE_DRAG_PM drag)
{
    while (!m_drag.StopRequested()) {
        {
            // Held while the position is read and changed, but released before the sleep so that
            // other threads get their turn.
            const std::lock_guard lock(m_lock);
            const int wanted = CurPage().begin - CQV_Gesture::GetDragPixel(drag.lDragSpeed, kCoastAxis);
            ChangeBeginPos(wanted, Overshoot::No, true);
            // The position was held back at an end of the list, so there is nowhere left to coast.
            if (CurPage().begin != wanted)
                return;
        }
        if (!CQV_Gesture::DragSpeedDecrease(drag, kCoastAxis))
            return;
        CQV_Gesture::DragSleep(drag.lDragSpeed, kCoastAxis);
    }
}
