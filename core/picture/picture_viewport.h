// Where a zoomed and panned picture lies on the display.
#pragma once

#include "platform/types.h"

namespace qv {

// A picture stays centred along an axis on which it fits, and covers the display along the others.
class PictureViewport {
public:
    PictureViewport() = default;
    explicit PictureViewport(SIZE display) : m_display(display) {}

    // Starts at the picture's top and keeps the zoom and the sideways position.
    void SetPicture(SIZE picture);
    // At 100 percent the picture just fits. What is in the middle of the display stays there.
    void SetZoom(int percent);
    // Gives the part of the move that the picture's edges did not allow.
    POINT Pan(POINT by);

    // In the display's coordinates; it may reach beyond.
    const RECT& Rect() const { return m_rect; }

private:
    SIZE ZoomedSize() const;
    void Place(const RECT& wanted);

    SIZE m_display;
    SIZE m_picture;
    int m_percent = 100;
    RECT m_rect;
};

} // namespace qv
