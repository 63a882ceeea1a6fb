/*
 * Holds an off-screen surface tied to a window, and moves pixels between it, other surfaces and
 * that window. Init must succeed first; until then the drawing methods return false or do nothing.
 * Blt and Show share one copy routine, which picks a plain or a scaling blit.
 */
#include "core/graphics/dd_surface.h"

#include "core/graphics/blend.h"
#include "core/util/log.h"
#include "platform/graphics/drawing.h"
#include "platform/window/window.h"

namespace {

bool Copy(HDC to, const RECT& toRect, HDC from, const RECT& fromRect)
{
    // Only the sizes matter here: rectangles of equal size at different places still take the
    // plain blit.
    if (toRect.Size() != fromRect.Size())
        return StretchBlt(to, toRect, from, fromRect);
    return BitBlt(to, toRect.left, toRect.top, toRect.Width(), toRect.Height(), from, fromRect.left, fromRect.top);
}

} // namespace

bool CQV_DDSURFACE::Init(HWND window, int width, int height, UINT mode)
{
    const auto format = qv::FormatOfSurfaceMode(mode);
    if (!window || width <= 0 || height <= 0 || !format)
        return false;

    const SIZE size{width, height};
    // Any difference replaces the surface and loses its pixels, so callers must draw again after
    // changing the size, format or window.
    if (window != m_window || size != m_surface.Size() || format != Pixels().format) {
        m_surface = qv::Surface(size, *format);
        m_surface.Dc(); // now, so that threads that draw later need not agree on who makes it
        m_window = window;
    }
    return IsValid();
}

void CQV_DDSURFACE::UnInit()
{
    *this = {};
}

HDC CQV_DDSURFACE::GetHDC() const
{
    if (!IsValid())
        qv::Log("CQV_DDSURFACE::GetHDC: Invalid CQV_DDSURFACE!\r\n");
    return m_surface.Dc();
}

void CQV_DDSURFACE::Clean(COLORREF color)
{
    if (IsValid())
        qv::FillPixels(Pixels(), color);
}

bool CQV_DDSURFACE::Blt(const RECT* destination, const CQV_DDSURFACE& from, const RECT* source)
{
    // Both checks come before GetHDC, which would log a message for an invalid surface.
    return IsValid() && from.IsValid()
           && Copy(GetHDC(), destination ? *destination : Bounds(), from.GetHDC(), source ? *source : from.Bounds());
}

bool CQV_DDSURFACE::DrawAlphaBitmap(const BitmapData& bitmap, const RECT& destination, const RECT* source,
                                    SURFACE_FILLTYPE fill)
{
    return IsValid() && qv::BlendBitmap(GetHDC(), bitmap, destination, source, fill);
}

bool CQV_DDSURFACE::Show(const RECT& destination, const RECT* source) const
{
    const qv::WindowDC window(m_window);
    if (!IsValid() || !window) {
        qv::Log("CQV_DDSURFACE::Show: No surface, or no window 0x%x!\r\n", m_window);
        return false;
    }
    // The window's context counts from the window's corner: for a window at (100, 50), a
    // destination at (120, 80) becomes (20, 30).
    return Copy(window, destination.Offset(-GetWindowRect(m_window).TopLeft()), GetHDC(), source ? *source : Bounds());
}
