// A picture that follows the pen on a translucent overlay, so that nothing beneath it is redrawn.
#pragma once

#include "core/graphics/dd_overlay.h"

class CQV_OsdDrag {
public:
    /// The picture starts at `start`, is held at `touch`, and never leaves `range`.
    [[nodiscard]] bool InitOsd(HWND window, const RECT& start, POINT touch, const RECT& range, BYTE alpha);
    void UnInitOsd() { m_OsdCtrl.UnInit(); }

    /// For drawing the picture.
    HDC GetOsdHdc() { return m_OsdCtrl.GetHDC(); }
    bool OsdShow() { return m_OsdCtrl.IsValid() && m_OsdCtrl.Show(m_current); }
    bool OsdMove(POINT pen);
    LONG GetOsdLeft() const { return m_current.left; }
    LONG GetOsdTop() const { return m_current.top; }

    /// Marks the edges with a strip's first four pictures: left, right, top, bottom. A null context is the overlay's.
    bool DrawDragIndicate(HDC dc, UINT resId, HMODULE module, SIZE stripSize, WORD count);

private:
    CQV_DDOVERLAY m_OsdCtrl;
    POINT m_grab;
    RECT m_current;
    RECT m_range;
};
