// The user's hand on the device: it turns the host's mouse and keyboard into pen, keys and plugs.
#pragma once

#include "host/simulator/window/casing_layout.h"
#include "host/simulator/window/strip.h"

#include <optional>

namespace qv::simulator {

/// Times are the host's milliseconds, and points are in the window's pixels.
class Hand {
public:
    /// Lets go of the button that was held before. Null is ignored.
    void Press(const StripButton* button, std::int64_t now);
    /// Only if that is the button which is held.
    void Release(const StripButton* button);

    void MouseDown(const CasingLayout& layout, POINT at, std::int64_t now);
    void MouseMove(const CasingLayout& layout, POINT at);
    void MouseUp();
    void MouseLeft() { m_hovered = nullptr; }
    /// For when the window will not be told of releases.
    void LetGo();

    /// When Repeat next has something to do.
    std::optional<std::int64_t> NextRepeat() const;
    void Repeat(std::int64_t now);

    const StripButton* Pressed() const { return m_pressed; }
    const StripButton* Hovered() const { return m_hovered; }

private:
    const Key* HeldKey() const { return m_pressed ? std::get_if<Key>(&m_pressed->action) : nullptr; }

    const StripButton* m_pressed = nullptr;
    const StripButton* m_clicked = nullptr;
    const StripButton* m_hovered = nullptr;
    std::int64_t m_nextRepeat = 0;
    std::optional<POINT> m_pen; ///< On the screen, while it is down.
};

} // namespace qv::simulator
