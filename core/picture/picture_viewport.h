// Where a zoomed and panned picture lies on the display.
#pragma once

#include "platform/types.h"

namespace qv {

// A picture stays centred along an axis on which it fits, and covers the display along the others. Bars may
// cover the display's top and bottom: a picture then fits between them, and its edges can be pulled clear of
// them.
class PictureViewport {
public:
    struct Insets {
        LONG top;
        LONG bottom;
    };

    PictureViewport() = default;
    explicit PictureViewport(SIZE display, Insets insets = {}) : m_display(display), m_insets(insets) {}

    // Starts with the picture's top clear of the top bar, and keeps the zoom and the sideways position.
    void SetPicture(SIZE picture);
    // At 100 percent the picture just fits. What is in the middle of the display stays there.
    void SetZoom(int percent);
    // Gives the part of the move that the picture's edges did not allow.
    POINT Pan(POINT by);

    // In the display's coordinates; it may reach beyond.
    const RECT& Rect() const { return m_rect; }

    // The stretch of an axis that no bar covers.
    struct Span {
        LONG first;
        LONG end;
    };

private:
    SIZE ZoomedSize() const;
    Span Across() const;
    Span Down() const;
    void Place(const RECT& wanted);

    SIZE m_display;
    Insets m_insets{};
    SIZE m_picture;
    int m_percent = 100;
    RECT m_rect;
};

} // namespace qv
