/*
 * Forwards the drawing of screens and controls to one off-screen surface. Alpha bitmaps go through
 * the surface's own method, which checks that it is valid; the other operations take the context
 * from GetHdc, which is null without a surface, and leave the refusal to the function they call.
 */
#include "core/graphics/ddraw_hdc.h"

#include "core/graphics/blend.h"
#include "core/graphics/image.h"
#include "core/util/log.h"

bool CQV_DDrawHDC::Create(HWND window, int width, int height, std::string_view caller, UINT mode)
{
    if (m_surface.Init(window, width, height, mode))
        return true;
    // Without a caller name the failure is reported by the return value alone.
    if (!caller.empty())
        qv::Log("%s: CQV_DDrawHDC::Create %d x %d surface by hWnd 0x%x failed!\r\n", caller, width, height, window);
    return false;
}

bool CQV_DDrawHDC::DrawAlphaBitmap(const BitmapData& bitmap, const RECT& destination, const RECT* source)
{
    return m_surface.DrawAlphaBitmap(bitmap, destination, source, SURFACE_FILL_ONCE);
}

bool CQV_DDrawHDC::FillAlphaBitmap(const BitmapData& bitmap, const RECT& destination, const RECT* source)
{
    return m_surface.DrawAlphaBitmap(bitmap, destination, source, SURFACE_FILL_GROW);
}

bool CQV_DDrawHDC::RotateAlphaBitmap(const BitmapData& bitmap, double degrees, POINT pivot, const RECT* area)
{
    return CQV_Image::RotateAlphaBitmap(GetHdc(), bitmap, degrees, pivot, area ? *area : Bounds());
}

bool CQV_DDrawHDC::DrawMask(COLORREF color, BYTE alpha, const RECT* area)
{
    return qv::BlendColor(GetHdc(), area ? *area : Bounds(), color, alpha);
}

bool CQV_DDrawHDC::ReverseColor(const RECT& area)
{
    return qv::InvertColors(GetHdc(), area);
}

bool CQV_DDrawHDC::BitBlt(int x, int y, int width, int height, const CQV_DDrawHDC& from, int fromX, int fromY)
{
    // The leading :: is needed, since the member of the same name hides the platform's function.
    return ::BitBlt(GetHdc(), x, y, width, height, from.GetHdc(), fromX, fromY);
}

bool CQV_DDrawHDC::Show(int x, int y, int width, int height, int fromX, int fromY) const
{
    // The temporary window context lives until the end of this statement, so it outlasts the blit.
    return ::BitBlt(qv::WindowDC(GetWindow()), x, y, width, height, GetHdc(), fromX, fromY);
}
