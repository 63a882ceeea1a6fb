/*
 * Decides who gets each message of a container. A pen-down picks the owner of the touch (the
 * scroll bar, a control or the space between), and the messages that follow go to that owner until
 * the pen-up. A mostly vertical drag takes the touch from a control and turns it into scrolling.
 * Keys go to the focused control first, and in HandleKeyMessage the arrows it leaves over move the
 * focus.
 */
#include "core/controls/container.h"

#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "platform/window/message.h"

#include <cstdlib>
#include <utility>

namespace {

MSG RelativeTo(POINT origin, MSG msg)
{
    if (PUB_IsTouchMessage(msg))
        msg.lParam = LParamFromPoint(PointFromLParam(msg.lParam) - origin);
    return msg;
}

} // namespace

bool CQV_Container::PreTranslateMessage(MSG& msg)
{
    // Handled before the base class, which turns messages away while the container is disabled;
    // its controls can still be redrawn then. UpdateControl drops a late request whose index is no
    // longer held.
    if (IsValid() && msg.message == RedrawMessage() && msg.wParam == CTL_NOTIFY_REDRAW) {
        UpdateControl(nullptr, static_cast<int>(msg.lParam));
        return true;
    }
    return Control::PreTranslateMessage(msg);
}

bool CQV_Container::HandleMessage(const MSG& msg)
{
    if (msg.message == WM_LBUTTONDOWN)
        return OnTouchDown(msg);
    if (qv::ContinuesTouch(msg))
        return OnTouchGoingOn(msg);
    CQV_CtnControl* focused = PUB_IsKeyMessage(msg) ? GetFocusedControl() : nullptr;
    return focused && Forward(*focused, msg);
}

bool CQV_Container::HandleKeyMessage(MSG& msg)
{
    if (!m_shown || !PUB_IsKeyMessage(msg))
        return false;
    if (PreTranslateMessage(msg))
        return true;
    const int direction = qv::ArrowDirection(msg.wParam);
    if (direction == 0 || !HasControlFocusEnabled())
        return false;
    // The message that ends the hold is consumed as well, but moves nothing, so one key press does
    // not count twice.
    if (!qv::EndsKeyHold(msg))
        MoveFocus(direction);
    return true;
}

bool CQV_Container::Forward(CQV_CtnControl& control, MSG msg)
{
    // A control that pops something up needs to know where it is.
    if (auto* placed = dynamic_cast<qv::Control*>(&control)) {
        const POINT origin = ContentOrigin() + m_updateOffset;
        placed->SetUpdateOffset(origin.x, origin.y);
    }
    // With the container at (100, 50) and scrolled by 30 the origin is (100, 20), and a touch at
    // (110, 60) reaches the control as (10, 40).
    msg = RelativeTo(ContentOrigin(), msg);
    return control.PreTranslateMessage(msg);
}

bool CQV_Container::OnTouchDown(const MSG& msg)
{
    CancelTouch();
    m_touchPoint = PointFromLParam(msg.lParam);
    if (!m_rect.Contains(m_touchPoint))
        return false;
    m_scrollAtTouch = GetScrollPos();

    MSG forBar = RelativeTo(m_rect.TopLeft(), msg);
    // The bar is drawn over the controls, so it is asked first. It does not scroll with them,
    // hence the container's corner as its origin.
    if (m_scrollBar.PreTranslateMessage(forBar)) {
        m_touch = Touch::ScrollBar;
        return true;
    }

    // Read before forwarding, because a control may take the focus while it handles the touch.
    const int previous = GetFocusedID();
    // Later controls are drawn over earlier ones.
    for (int index = GetControlCount() - 1; index >= 0; --index) {
        CQV_CtnControl& control = *m_controls[index];
        if (!control.GetRect().Contains(m_touchPoint - ContentOrigin()) || !Forward(control, msg))
            continue;
        m_touch = Touch::Control;
        m_touched = index;
        if (control.IsFocused())
            TakeOverFocus(index, previous);
        return true;
    }

    if (!(m_style & CONTAINER_KEEP_FOCUS))
        LoseFocusToTouch();
    m_touch = Touch::Between;
    return m_style & CONTAINER_OPAQUE_TO_TOUCH;
}

void CQV_Container::TakeOverFocus(int index, int previous)
{
    Notify(CTL_NOTIFY_PRESS, index);
    if (index == previous)
        return;
    // The touched control focused itself, so the old one still has to give the focus up.
    if (previous != kNoFocus)
        m_controls[previous]->Focused(/*focus=*/false, /*redraw=*/true);
    Notify(CTL_NOTIFY_CHANGED, index);
}

bool CQV_Container::StartsScrolling(POINT point) const
{
    const POINT moved = point - m_touchPoint;
    return m_scrollBar.GetTotalStep() > 0 && (m_touch == Touch::Between || m_touch == Touch::Control)
           && std::abs(moved.y) > g_pCoreUI->GESTURE.DRAG_MIN_OFFSET.cy && std::abs(moved.y) > std::abs(moved.x);
}

bool CQV_Container::OnTouchGoingOn(const MSG& msg)
{
    const POINT point = PointFromLParam(msg.lParam);
    if (msg.message == WM_MOUSEMOVE && StartsScrolling(point)) {
        // Tells the control that its touch is over; it also resets m_touch, so the new state is
        // set after it.
        CancelTouch();
        m_touch = Touch::Scrolling;
    }

    // The touch is over before its control hears of the pen-up, which may run a dialog.
    switch (msg.message == WM_LBUTTONUP ? std::exchange(m_touch, Touch::None) : m_touch) {
    case Touch::Control:
        return Forward(*m_controls[m_touched], msg);
    case Touch::ScrollBar: {
        MSG forBar = RelativeTo(m_rect.TopLeft(), msg);
        return m_scrollBar.PreTranslateMessage(forBar);
    }
    case Touch::Scrolling:
        if (msg.message == WM_MOUSEMOVE) {
            // Counted from the pen-down and not from the last move: pressed at y 300 with position
            // 100, a pen at 260 gives 140.
            m_scrollBar.SetCurStep(m_scrollAtTouch + m_touchPoint.y - point.y);
            Redraw();
        }
        return true;
    case Touch::Between:
        return (m_style & CONTAINER_OPAQUE_TO_TOUCH) && PUB_IsTouchMessage(msg);
    default:
        return false;
    }
}

void CQV_Container::CancelTouch()
{
    MSG cancel{.hwnd = m_parent, .message = qv::kCancelTouchMessage};
    // Cleared before the message goes out, so that a nested call finds no touch left to cancel.
    const Touch touch = std::exchange(m_touch, Touch::None);
    if (touch == Touch::Control)
        m_controls[m_touched]->PreTranslateMessage(cancel);
    else if (touch == Touch::ScrollBar)
        m_scrollBar.PreTranslateMessage(cancel);
}
