/*
 * Tracks one held button and one pen, and injects input as they change. Press sends no key down;
 * Repeat does so once the hold delay is over, so a short press yields only a key up. Buttons
 * without a key toggle at once.
 */
#include "host/simulator/window/hand.h"

#include "platform/window/input.h"

#include <utility>

namespace qv::simulator {

void Hand::Press(const StripButton* button, std::int64_t now)
{
    if (!button)
        return;
    Release(m_pressed);
    m_pressed = button;
    m_nextRepeat = now + platform::kKeyHoldDelayMs;
    if (!HeldKey())
        button->Toggle();
}

void Hand::Release(const StripButton* button)
{
    if (button != m_pressed)
        return;
    // Must come before m_pressed is cleared, since HeldKey reads it.
    if (const Key* key = HeldKey())
        platform::InjectKeyUp(key->code);
    m_pressed = nullptr;
}

void Hand::MouseDown(const CasingLayout& layout, POINT at, std::int64_t now)
{
    if (layout.Screen().Contains(at)) {
        m_pen = layout.ToScreen(at);
        platform::InjectPenDown(*m_pen);
    } else {
        m_clicked = ButtonAt(layout.ToStrip(at));
        Press(m_clicked, now);
    }
}

void Hand::MouseMove(const CasingLayout& layout, POINT at)
{
    m_hovered = m_pen ? nullptr : ButtonAt(layout.ToStrip(at));
    // Moves within one screen pixel are not sent again.
    if (m_pen && *m_pen != layout.ToScreen(at)) {
        m_pen = layout.ToScreen(at);
        platform::InjectPenMove(*m_pen);
    }
}

void Hand::MouseUp()
{
    if (const std::optional<POINT> pen = std::exchange(m_pen, std::nullopt))
        platform::InjectPenUp(*pen);
    // Releases only what the mouse pressed; a button since pressed by other means stays held.
    Release(std::exchange(m_clicked, nullptr));
}

void Hand::LetGo()
{
    MouseUp();
    Release(m_pressed);
}

std::optional<std::int64_t> Hand::NextRepeat() const
{
    return HeldKey() ? std::optional(m_nextRepeat) : std::nullopt;
}

void Hand::Repeat(std::int64_t now)
{
    if (HeldKey() && now >= m_nextRepeat) {
        platform::InjectKeyDown(HeldKey()->code);
        // Counted from now, so a late call does not cause a burst of repeats.
        m_nextRepeat = now + platform::kKeyRepeatMs;
    }
}

} // namespace qv::simulator
