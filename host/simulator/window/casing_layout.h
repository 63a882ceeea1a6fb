// Where the screen and the strip lie in a window of any size. The casing is designed in units of one
// screen pixel, and scaled as a whole.
#pragma once

#include "platform/types.h"

namespace qv::simulator {

class CasingLayout {
public:
    CasingLayout(SIZE screen, SIZE window);

    /// The window in which the screen is shown pixel for pixel.
    static SIZE NaturalSize(SIZE screen);

    SIZE Window() const { return m_window; }
    double Scale() const { return m_scale; }

    // In the window's pixels.
    RECT Screen() const;
    RECT Bezel() const;
    RECT StatusLine() const;
    RECT FromStrip(const RECT& inStrip) const;

    POINT ToStrip(POINT inWindow) const;
    /// The nearest pixel of the screen.
    POINT ToScreen(POINT inWindow) const;

    friend bool operator==(const CasingLayout&, const CasingLayout&) = default;

private:
    RECT ToWindow(const RECT& design) const;
    POINT ToDesign(POINT inWindow) const;

    SIZE m_window;
    double m_scale = 1;
    POINT m_offset;
    RECT m_screen;
    POINT m_strip;
};

} // namespace qv::simulator
