/*
 * Turns touches and keys into changes of one step, leaving it to the derived class where the zones
 * lie and how far a move goes. Pen-down fixes the zone for the whole stroke, and later touch
 * messages follow that zone until pen-up or a cancellation clears it. A change made through
 * ChangeStep reaches the attached variable first and the owner's notification after.
 */
#include "core/controls/step_control.h"

#include "core/controls/control_images.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "platform/window/message.h"

namespace qv {

void StepControl::SetTextColor(COLORREF normal, COLORREF focused, COLORREF pressed, COLORREF disabled)
{
    m_colors = {normal, focused, pressed, disabled};
}

COLORREF StepControl::TextColor() const
{
    // A focus that is not to be seen must not show in the text either, so the focused state then
    // takes the normal colour.
    return m_colors.value_or(
        DefaultTextColors())[m_state == CONTROL_FOCUSED && !IsFocusVisible() ? CONTROL_NORMAL : m_state];
}

void StepControl::PaintFocusPlate(HDC dc, const RECT& at) const
{
    if (IsFocusVisible())
        FillImage(dc, at, nullptr, control_image::kRowPlate);
}

bool StepControl::ChangeStep(DWORD step, bool notify)
{
    if (step == m_step)
        return false;
    m_step = step;
    if (m_output)
        m_output(step);
    if (notify)
        Changed();
    Redraw();
    return true;
}

void StepControl::Changed()
{
    Notify(CTL_NOTIFY_CHANGED, m_step);
}

bool StepControl::HandleMessage(const MSG& msg)
{
    if (m_readOnly) {
        // A stroke caught by read-only is dropped, so its pen-up does nothing even if the control
        // can be modified again by then.
        CancelTouch();
        return false;
    }
    if (msg.message == WM_LBUTTONDOWN)
        return OnTouchDown(msg);
    if (ContinuesTouch(msg))
        return m_touched != Zone::None && OnTouchGoingOn(msg);
    return PUB_IsKeyMessage(msg) && (IsFocused() || m_takesKeysWithoutFocus) && OnKey(msg);
}

bool StepControl::OnTouchDown(const MSG& msg)
{
    const POINT point = PointFromLParam(msg.lParam);
    m_touched = m_rect.Contains(point) ? ZoneAt(point) : Zone::None;
    if (m_touched == Zone::None) {
        LoseFocusToTouch();
        return false;
    }
    const auto [firstDelay, interval] = g_pCoreUI->GESTURE.LONGPRESS_PROGRESS;
    m_repeat = HoldRepeat(firstDelay, interval);
    if (Focused(true))
        Notify(CTL_NOTIFY_PRESS, m_step);
    if (m_touched == Zone::Body || m_touched == Zone::Title)
        OnTouch(m_touched, msg);
    Redraw();
    return true;
}

// An end button acts on release, so that a touch which turns into scrolling changes nothing.
bool StepControl::OnTouchGoingOn(const MSG& msg)
{
    // Copied because pen-up clears m_touched before the zone is used; IsTouched is already false
    // when OnTouch gets the pen-up.
    const Zone zone = m_touched;
    const int direction = zone == Zone::Less ? -1 : zone == Zone::More ? 1 : 0;
    if (msg.message == WM_PUB_LONGPRESS_CHECK) {
        if (direction != 0 && m_repeat.Tick()) {
            Nudge(direction);
            Notify(CTL_NOTIFY_LONG_PRESS, m_step);
        }
        return direction != 0;
    }

    const POINT point = PointFromLParam(msg.lParam);
    const bool isOffButton = direction != 0 && (!m_rect.Contains(point) || ZoneAt(point) != zone);
    if (msg.message == WM_LBUTTONUP) {
        CancelTouch();
        Redraw();
    }
    // Off the button the repeat is given up and pen-up nudges nothing. On it, pen-up nudges once,
    // unless a repeat has already moved the step.
    if (isOffButton)
        m_repeat = {};
    else if (direction == 0)
        OnTouch(zone, msg);
    else if (msg.message == WM_LBUTTONUP && !m_repeat.HasRepeated())
        Nudge(direction);
    return true;
}

} // namespace qv
