// An off-screen surface of a window. Rectangles given as null mean the whole surface.
#pragma once

#include "core/graphics/bitmap_data.h"
#include "core/graphics/surface_mode.h"
#include "platform/graphics/surface.h"

class CQV_DDSURFACE {
public:
    // A new surface is black. The present one is kept, with its pixels, when nothing differs.
    [[nodiscard]] bool Init(HWND window, int width, int height, UINT mode = SURFACE_RGB565);
    void UnInit();

    bool IsValid() const { return m_surface.IsValid(); }
    HWND GetWindow() const { return m_window; }
    int GetWidth() const { return m_surface.Size().cx; }
    int GetHeight() const { return m_surface.Size().cy; }
    RECT Bounds() const { return RECT::Of(m_surface.Size()); }

    // The surface's own context and pixels. They may be used side by side, and need no release.
    HDC GetHDC() const;
    qv::PixelView Pixels() const { return m_surface.Pixels(); }

    void Clean(COLORREF color = 0);
    // Copies from another surface, scaling if the rectangles differ in size.
    bool Blt(const RECT* destination, const CQV_DDSURFACE& from, const RECT* source = nullptr);
    bool DrawAlphaBitmap(const BitmapData& bitmap, const RECT& destination, const RECT* source = nullptr,
                         SURFACE_FILLTYPE fill = SURFACE_FILL_ONCE);

    // Puts the surface on what is visible of its window. `destination` is in screen coordinates.
    bool Show(const RECT& destination, const RECT* source = nullptr) const;

private:
    HWND m_window = 0;
    mutable qv::Surface m_surface; // Dc() is not const
};
