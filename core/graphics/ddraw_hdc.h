// The drawing target of screens and controls: an off-screen surface with its device context.
//
// Text and blits go through GetHdc(), alpha bitmaps through the members below, in any order. Every
// operation fails harmlessly while there is no surface. A null rectangle means the whole.
//
// A surface keeps no alpha: a picture blended into it is fixed over what the surface held, black when
// it is new. To copy parts of a picture with transparent pixels to the screen later, first copy what
// lies beneath them into the surface; or blend the parts straight onto the target by source rectangle.
#pragma once

#include "core/graphics/dd_surface.h"
#include "platform/graphics/gdi.h"

#include <string_view>

class CQV_DDrawHDC {
public:
    // Keeps the present surface when nothing differs. A failure is logged under `caller`, if given.
    [[nodiscard]] bool Create(HWND window, int width, int height, std::string_view caller = {},
                              UINT mode = SURFACE_RGB565);
    void Destroy() { m_surface.UnInit(); }

    bool IsValid() const { return m_surface.IsValid(); }
    HWND GetWindow() const { return m_surface.GetWindow(); }
    int GetWidth() const { return m_surface.GetWidth(); }
    int GetHeight() const { return m_surface.GetHeight(); }
    RECT Bounds() const { return m_surface.Bounds(); }

    // Null without a surface. It belongs to the surface: there is nothing to release.
    HDC GetHdc() const { return IsValid() ? m_surface.GetHDC() : nullptr; }
    qv::PixelView Pixels() const { return m_surface.Pixels(); }

    void Clean(COLORREF color = 0) { m_surface.Clean(color); }
    // Blends the bitmap once, at its own size.
    bool DrawAlphaBitmap(const BitmapData& bitmap, const RECT& destination, const RECT* source = nullptr);
    // Blends the bitmap, grown to the destination by repeating its centre row and column.
    bool FillAlphaBitmap(const BitmapData& bitmap, const RECT& destination, const RECT* source = nullptr);
    // See CQV_Image::RotateAlphaBitmap.
    bool RotateAlphaBitmap(const BitmapData& bitmap, double degrees, POINT pivot = {}, const RECT* area = nullptr);
    // Lays a colour of that opacity over the area.
    bool DrawMask(COLORREF color, BYTE alpha, const RECT* area = nullptr);
    bool ReverseColor(const RECT& area);
    bool BitBlt(int x, int y, int width, int height, const CQV_DDrawHDC& from, int fromX = 0, int fromY = 0);

    // Puts a rectangle of the surface on the window, at (x, y) within the window.
    bool Show(int x, int y, int width, int height, int fromX = 0, int fromY = 0) const;

private:
    CQV_DDSURFACE m_surface;
};
