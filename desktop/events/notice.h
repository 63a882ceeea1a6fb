// What the charge screen and the USB screen have in common: a picture over one line of text.
#pragma once

#include "core/graphics/ddraw_hdc.h"
#include "core/graphics/ibitmap.h"
#include "desktop/main_ui.h"

namespace qv::desktop {

class NoticePainter {
public:
    NoticePainter(const MAIN_UI::Notice& layout, int imageTop) : m_layout(layout), m_imageTop(imageTop) {}

    /// Takes a file of the skin's icon folder, with that many frames side by side.
    bool LoadImage(std::u16string_view name, int frames = 1);
    void CreateBkgndHDC(HWND window, std::string_view caller);

    void Draw(HDC dc, std::optional<int> frame, std::u16string_view text) const;

private:
    const MAIN_UI::Notice& m_layout;
    const int m_imageTop;
    CQV_DDrawHDC m_background;
    CQV_IBitmap m_image;
    SIZE m_frameSize;
};

} // namespace qv::desktop
