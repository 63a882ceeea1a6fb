// A memory device context with a bitmap of its own in the screen's format. Unlike CQV_DDrawHDC it
// belongs to no window.
#pragma once

#include "platform/graphics/gdi.h"
#include "platform/graphics/surface.h"

#include <string_view>

class CQV_MemHDC {
public:
    // Always makes a new, black bitmap. A failure is logged under `caller`.
    [[nodiscard]] bool Create(int width, int height, std::string_view caller = {});
    void Destroy() { m_surface = {}; }

    bool IsValid() const { return m_surface.IsValid(); }
    int GetWidth() const { return m_surface.Size().cx; }
    int GetHeight() const { return m_surface.Size().cy; }
    RECT Bounds() const { return RECT::Of(m_surface.Size()); }

    // Null before Create.
    HDC GetHdc() const { return m_surface.Dc(); }
    qv::PixelView Pixels() const { return m_surface.Pixels(); }

    void Clean(COLORREF color = 0) { FillRect(GetHdc(), Bounds(), color); }

private:
    mutable qv::Surface m_surface; // Dc() is not const
};
