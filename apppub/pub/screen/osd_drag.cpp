/*
 * Drags a picture about on an overlay of the picture's own size, so that a move only changes where
 * the overlay is shown. InitOsd checks the geometry, creates the overlay and remembers the range
 * and the point at which the picture is held. The caller then draws through GetOsdHdc, and OsdMove
 * turns pen positions into overlay positions. All of this relies on an InitOsd that succeeded, as
 * the range and the grip are set only at its end.
 */
#include "apppub/pub/screen/osd_drag.h"

#include "core/graphics/image.h"
#include "core/util/log.h"

#include <algorithm>

namespace {

// Returns false so that a check can log and fail in one statement.
bool Refuse(std::string_view reason)
{
    qv::Log("CQV_OsdDrag::InitOsd: %s!\r\n", reason);
    return false;
}

void LogRect(std::string_view name, const RECT& rect)
{
    qv::Log("CQV_OsdDrag::InitOsd: %s: %d %d %d %d!\r\n", name, rect.left, rect.top, rect.right, rect.bottom);
}

} // namespace

bool CQV_OsdDrag::InitOsd(HWND window, const RECT& start, POINT touch, const RECT& range, BYTE alpha)
{
    if (window == 0)
        return false;
    if (alpha == 0)
        return Refuse("AlphaValue must > 0");
    if (start.Width() >= range.Width() || start.Height() >= range.Height())
        return Refuse("StartRect must less than DragRangeRect");
    // The intersection equals `start` only if no part of it lies outside the range.
    if (range.Intersection(start) != start) {
        Refuse("StartRect must in DragRangeRect");
        LogRect("StartRect", start);
        LogRect("DragRangeRect", range);
        return false;
    }
    if (!start.Contains(touch)) {
        Refuse("TouchPt must in StartRect");
        qv::Log("CQV_OsdDrag::InitOsd: TouchPt: %d %d!\r\n", touch.x, touch.y);
        LogRect("StartRect", start);
        return false;
    }
    if (!m_OsdCtrl.Init(window, start.Width(), start.Height()))
        return Refuse("m_OsdCtrl.Init() return FALSE");

    // The overlay is filled with the very colour that is set as its key, so black in a picture
    // counts as key colour too.
    constexpr COLORREF kColorKey = 0;
    m_OsdCtrl.SetTrans(true, kColorKey, kColorKey, alpha);
    m_OsdCtrl.Clean(kColorKey);
    m_range = range;
    m_current = start;
    // The offset of the pen within the picture; OsdMove subtracts it so that the picture does not
    // jump to the pen.
    m_grab = touch - start.TopLeft();
    return true;
}

bool CQV_OsdDrag::OsdMove(POINT pen)
{
    const SIZE size = m_OsdCtrl.Bounds().Size();
    const POINT wanted = pen - m_grab;
    // The limits on the right and at the bottom allow for the picture's size. Held at (10, 10), a
    // 40 by 40 picture with the pen at (0, 1000) wants (-10, 990); a range from 50 to 350 makes
    // that (50, 310).
    m_current = RECT::At({std::min(std::max(wanted.x, m_range.left), m_range.right - size.cx),
                          std::min(std::max(wanted.y, m_range.top), m_range.bottom - size.cy)},
                         size);
    return OsdShow();
}

bool CQV_OsdDrag::DrawDragIndicate(HDC dc, UINT resId, HMODULE module, SIZE stripSize, WORD count)
{
    if (!m_OsdCtrl.IsValid() || resId == 0 || !module || count == 0 || stripSize.cx < count || stripSize.cy <= 0)
        return false;

    // The checks above make each picture at least one pixel wide and high, which the divisions
    // below need.
    const SIZE frame{stripSize.cx / count, stripSize.cy};
    const SIZE overlay = m_OsdCtrl.Bounds().Size();
    const SIZE third{overlay.cx / 3, overlay.cy / 3};
    SIZE size = frame;
    if (frame.cx > third.cx)
        size = {third.cx, third.cx * frame.cy / frame.cx};
    else if (frame.cy > third.cy)
        size = {frame.cx * third.cy / frame.cy, third.cy};

    // The corner that puts a picture against the right and bottom edges; half of it centres one.
    // With 60 by 60 on 300 by 300 it is (240, 240), so the left mark goes to (0, 120).
    const POINT far{overlay.cx - size.cx, overlay.cy - size.cy};
    const POINT places[] = {{0, far.y / 2}, {far.x, far.y / 2}, {far.x / 2, 0}, {far.x / 2, far.y}};
    for (int i = 0; i < std::min<int>(count, std::size(places)); ++i) {
        const RECT source = RECT::At({frame.cx * i, 0}, frame);
        CQV_Image::LoadImageFromRes(dc ? dc : GetOsdHdc(), resId, RECT::At(places[i], size), module, &source);
    }
    return true;
}
