#include "core/controls/push_control.h"

#include "core/state/messages.h"
#include "platform/window/message.h"

namespace qv {

void PushControl::SetText(std::u16string_view text, bool redraw)
{
    m_text = text;
    if (redraw)
        Redraw();
}

void PushControl::SetTextColor(COLORREF normal, COLORREF focused, COLORREF pressed, COLORREF disabled)
{
    m_colors = {normal, focused, pressed, disabled};
}

void PushControl::Click()
{
    Notify(CTL_NOTIFY_CLICK);
}

bool PushControl::HandleMessage(const MSG& msg)
{
    const POINT point = PointFromLParam(msg.lParam);
    switch (msg.message) {
    case WM_LBUTTONDOWN:
        return OnTouchDown(point);
    case WM_MOUSEMOVE:
        return OnTouchMove(point);
    case WM_LBUTTONUP:
        return OnTouchUp(point);
    case WM_PUB_LONGPRESS_CHECK:
        if (m_touch != Touch::Inside || !m_repeat.IsEnabled())
            return false;
        if (m_repeat.Tick())
            Notify(CTL_NOTIFY_LONG_PRESS);
        return true;
    default:
        return PUB_IsKeyMessage(msg) && IsFocused() && IsOkKey(msg.wParam) && OnOkKey(msg);
    }
}

bool PushControl::OnTouchDown(POINT point)
{
    if (!m_rect.Contains(point)) {
        // The pen-up of an earlier touch may have gone to a dialog that came up meanwhile.
        if (m_touch != Touch::None) {
            CancelTouch();
            Redraw();
        }
        if (!m_keepsFocus)
            LoseFocusToTouch();
        return false;
    }
    m_touch = Touch::Inside;
    m_repeat.Restart();
    m_focusedByTouch = Focused(true);
    Redraw();
    if (m_focusedByTouch || m_reportsEveryPress)
        Notify(CTL_NOTIFY_PRESS);
    return true;
}

bool PushControl::OnTouchMove(POINT point)
{
    if (m_touch == Touch::None)
        return false;
    const Touch now = m_rect.Contains(point) ? Touch::Inside : Touch::Outside;
    if (now != m_touch) {
        m_touch = now;
        Redraw();
    }
    return true;
}

bool PushControl::OnTouchUp(POINT point)
{
    if (m_touch == Touch::None)
        return false;
    if (!m_rect.Contains(point)) {
        CancelTouch();
        if (!m_keepsFocus)
            LoseFocusToTouch();
        Redraw();
        return true;
    }
    m_touch = Touch::None;
    Redraw();
    if (m_repeat.HasRepeated())
        Notify(CTL_NOTIFY_LONG_PRESS_END);
    else if (!m_focusBeforeClick || !m_focusedByTouch)
        Click();
    return true;
}

// Whatever the owner has begun on the press or on a repeat, it must hear that it is over.
void PushControl::CancelTouch()
{
    if (m_touch == Touch::None)
        return;
    m_touch = Touch::None;
    if (m_repeat.HasRepeated())
        Notify(CTL_NOTIFY_LONG_PRESS_END);
    else if (m_focusedByTouch || m_reportsEveryPress)
        Notify(CTL_NOTIFY_CANCEL);
}

bool PushControl::OnOkKey(const MSG& msg)
{
    const bool isShort = msg.message == WM_KEYUP && !EndsKeyHold(msg);
    // A short press clicks; otherwise a repeating control reports the hold, and the others click at
    // the end of a hold when they report every press, or else at its start.
    if (!isShort && m_repeat.IsEnabled())
        Notify(EndsKeyHold(msg) ? CTL_NOTIFY_LONG_PRESS_END : CTL_NOTIFY_LONG_PRESS);
    else if (!isShort && m_reportsEveryPress && BeginsKeyPress(msg))
        Notify(CTL_NOTIFY_PRESS);
    else if (isShort || (m_reportsEveryPress ? EndsKeyHold(msg) : BeginsKeyPress(msg)))
        Click();
    return true;
}

} // namespace qv
