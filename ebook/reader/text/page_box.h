// The page number in the icon bar, for layouts that do not have it below the text.
#pragma once

#include "core/graphics/mem_hdc.h"

class CQV_Window;

namespace qv::ebook {

class PageBox {
public:
    /// Takes its room from the frame's text. False when the layout has no box.
    [[nodiscard]] bool Init(CQV_Window& frame, bool turned);
    /// On two lines, if one is too short.
    void Draw(HDC dc, const CQV_Window& frame, DWORD page, DWORD total);

private:
    RECT m_rect;
    CQV_MemHDC m_buffer;
};

} // namespace qv::ebook
