/*
 * Draws ink straight onto the window and keeps a copy of what was there before, so that the
 * strokes can be wiped off again. PreTranslateMessage drives it: pen-down takes the copy, the
 * first long enough move starts the ink, and later moves extend it. m_inkShown separates a tap
 * from writing, and several strokes share one copy until ClearStrokes.
 */
#include "apppub/text/input/im_handwriting.h"

#include "apppub/pub/pub.h"
#include "core/graphics/image.h"
#include "platform/window/message.h"

#include <cmath>

bool CQV_ImHandwriting::Init(HWND window)
{
    const SIZE screen = g_PubUI.LCD.SIZE;
    if (!g_AppConfig.SUPPORT_HANDWRITING
        || !m_screenCopy.Create(screen.cx, screen.cy, "CQV_ImHandwriting::CreateBkgndHDC"))
        return false;
    // Set last, because IsValid judges by the window alone.
    m_window = window;
    return true;
}

bool CQV_ImHandwriting::PreTranslateMessage(const MSG& msg)
{
    if (!IsValid())
        return false;
    if (msg.message == WM_LBUTTONDOWN)
        BeginStroke(PointFromLParam(msg.lParam));
    else if (StartsWriting(msg) || (msg.message == WM_MOUSEMOVE && m_penDown && m_inkShown))
        ContinueStroke(PointFromLParam(msg.lParam), msg.time);
    else if (msg.message == WM_LBUTTONUP)
        m_penDown = false;
    return msg.message == WM_MOUSEMOVE;
}

void CQV_ImHandwriting::BeginStroke(POINT point)
{
    // With ink on the window the copy would include it, and ClearStrokes could not remove it.
    if (!m_inkShown) {
        BitBlt(m_screenCopy.GetHdc(), 0, 0, m_screenCopy.GetWidth(), m_screenCopy.GetHeight(), qv::WindowDC(m_window),
               0, 0);
        m_points.clear();
    }
    m_penDown = true;
    Store(point);
}

bool CQV_ImHandwriting::StartsWriting(const MSG& msg) const
{
    if (msg.message != WM_MOUSEMOVE || !m_penDown || m_inkShown)
        return false;
    const POINT step = PointFromLParam(msg.lParam) - m_pen;
    // m_pen stays at the pen-down point until there is ink, so small moves add up. With MOVE_LEN
    // 5, a point (3,4) away starts the ink.
    return std::hypot(step.x, step.y) >= g_PubUI.HANDWRITING.MOVE_LEN;
}

void CQV_ImHandwriting::ContinueStroke(POINT point, DWORD time)
{
    m_inkShown = true;
    m_lastInkTime = time;
    // Must precede Store, which overwrites m_pen, the start of this line.
    DrawInk(m_pen, point);
    Store(point);
}

void CQV_ImHandwriting::Store(POINT point)
{
    // Moves on even when the points are full, so the ink still follows the pen.
    m_pen = point;
    if (m_points.size() < g_PubUI.HANDWRITING.POINT_MAX_NUM)
        m_points.push_back(point);
}

void CQV_ImHandwriting::DrawInk(POINT from, POINT to) const
{
    const qv::WindowDC dc(m_window);
    const BitmapData& nib = g_PubAlphaBmp[PUB_ABMP_HANDWRITING_POINT];
    if (g_PubUI.HANDWRITING.DRAW_WITH_IMG && nib.IsValid()) {
        CQV_Image::DrawLineFromAlphaBMP(dc, from, to, nib);
    } else {
        MoveToEx(dc, from.x, from.y);
        LineTo(dc, to.x, to.y);
    }
}

bool CQV_ImHandwriting::IsWritingFinished(DWORD now) const
{
    // The unsigned difference survives a wrap of the clock: 5 - 0xFFFFFFFB is 10.
    return m_inkShown && now - m_lastInkTime > g_PubUI.HANDWRITING.DRAW_END_TIMEOUT;
}

void CQV_ImHandwriting::ClearStrokes()
{
    if (!m_inkShown)
        return;
    BitBlt(qv::WindowDC(m_window), 0, 0, m_screenCopy.GetWidth(), m_screenCopy.GetHeight(), m_screenCopy.GetHdc(), 0,
           0);
    m_inkShown = false;
    m_points.clear();
}
