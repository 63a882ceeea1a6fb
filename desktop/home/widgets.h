// The clocks and the calendar, of which the desktop shows one.
#pragma once

#include "platform/kernel/clock.h"

#include <memory>

namespace qv::desktop {

class Bitmaps;

class Widget {
public:
    virtual ~Widget() = default;

    RECT Rect() const { return m_rect; }
    void MoveTo(POINT corner) { m_rect = RECT::At(corner, m_rect.Size()); }

    /// Draws over what is there, as of the top bar's time.
    virtual void Draw(HDC dc, POINT corner) = 0;
    /// Whether it would look different at that time.
    virtual bool NeedsUpdate(const SYSTEMTIME& time) const = 0;

protected:
    explicit Widget(const RECT& rect) : m_rect(rect) {}

private:
    RECT m_rect;
};

/// Takes an EXPRESS_ID. Null for one that is no widget, or whose layout is unusable.
std::unique_ptr<Widget> CreateWidget(WORD id, HWND window, Bitmaps& bitmaps);

} // namespace qv::desktop
