/*
 * Gives drawing code the pixels behind a DC, clipped to what may be drawn. The constructor chooses
 * the pixels and the visible parts, which the drawing methods then work through. For a screen or
 * window the display's mutex is held until the destructor, which also announces changes.
 */
#include "platform/graphics/canvas.h"

#include "platform/graphics/display_state.h"
#include "platform/window/layout.h"

namespace qv::platform {

Canvas::Canvas(HDC dc) : m_context(ReadContext(dc))
{
    if (!m_context)
        return;
    const Target target = m_context->target;
    if (target == Target::Screen || target == Target::Window) {
        m_screenLock = std::unique_lock(Display().mutex);
        m_pixels = Display().MainLayer();
    } else {
        m_pixels = target == Target::Bitmap ? m_context->bitmap->picture.Pixels() : m_context->pixels;
    }

    WindowClip clip = target == Target::Window ? GetWindowClip(m_context->window)
                                               : WindowClip{m_pixels.Bounds(), {m_pixels.Bounds()}};
    m_origin = clip.rect.TopLeft();
    m_size = clip.rect.Size();
    m_visible = std::move(clip.visible);
    // The pixel bounds apply before the shift and the context's clip after it, since that clip is
    // in canvas coordinates. With the origin at (100, 50), a part starting at (120, 60) moves to
    // (20, 10).
    for (RECT& part : m_visible)
        part = part.Intersection(m_pixels.Bounds()).Offset(-m_origin).Intersection(m_context->clip);
}

Canvas::~Canvas()
{
    const bool onScreen = m_screenLock.owns_lock();
    // Released before the notification, so that a woken thread need not wait for this one's lock.
    if (onScreen)
        m_screenLock.unlock();
    if (m_changed && (onScreen || m_context->target == Target::Overlay))
        Display().changed.Notify();
}

// The result is a bounding box, so it can also cover hidden gaps between visible parts.
RECT Canvas::Writable(const RECT& area) const
{
    RECT all;
    for (const RECT& visible : m_visible)
        all = all.Union(visible.Intersection(area));
    return all;
}

void Canvas::Fill(const RECT& area, COLORREF color)
{
    ForEachPiece(area, [color](const PixelView& pixels, const RECT&) { FillPixels(pixels, color); });
}

void Canvas::Tint(const Coverage& coverage, COLORREF color)
{
    ForEachPiece(coverage.Bounds(), [&](const PixelView& pixels, const RECT& piece) {
        for (int y = 0; y < pixels.height; ++y)
            TintRow(pixels, {0, y}, {coverage.At(piece.left, piece.top + y), std::size_t(pixels.width)}, color);
    });
}

} // namespace qv::platform
