/*
 * Draws the bar by copying the page to the window and inverting the copy, so hiding needs no saved
 * background. m_visible records what the window shows, and Show draws only when that changes. Init
 * must come first, since Draw uses the page it sets.
 */
#include "apppub/text/cursor.h"

#include "core/graphics/blend.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/util/log.h"

#include <utility>

bool CQV_Cursor::Init(HWND window, const RECT& rect, SIZE margins, const CQV_DDrawHDC& page)
{
    if (!window) {
        qv::Log("CQV_Cursor::Create: Wrong parameter, parentWnd is NULL!\r\n");
        return false;
    }
    m_window = window;
    m_page = &page;
    m_rect = rect;
    m_margins = margins;
    return true;
}

void CQV_Cursor::SetParam(int x, int y, int width, int height)
{
    // Hidden before m_bar changes, or the old place would stay inverted.
    Show(false);
    m_bar = RECT::At(x, y, width, height);
    Show(m_open);
}

void CQV_Cursor::Open()
{
    m_open = IsValid();
    Show(m_open);
}

void CQV_Cursor::Close()
{
    m_open = false;
    Show(false);
}

void CQV_Cursor::Show(bool visible)
{
    if (std::exchange(m_visible, visible) != visible)
        Draw();
}

void CQV_Cursor::Draw() const
{
    // The right margin stays free for a cursor after a line of the full width.
    const RECT bar = m_bar.Offset(m_margins.cx, m_margins.cy).Intersection(m_page->Bounds().Inflated(0, -m_margins.cy));
    const RECT at = bar.Offset(m_rect.TopLeft());
    const qv::WindowDC dc(m_window);
    // Restores the page in both cases, so one routine hides and shows.
    BitBlt(dc, at.left, at.top, at.Width(), at.Height(), m_page->GetHdc(), bar.left, bar.top);
    if (m_visible)
        qv::InvertColors(dc, at);
}
