/*
 * Shows the current page and the page total in a box at the right of the icon bar. Init works out
 * the box in window coordinates, ends the frame's own text where the box begins and creates a
 * buffer of the box's size. Draw puts the window background and the text together in that buffer
 * and copies the result out in one step. Without a valid buffer Draw returns at once, so a layout
 * without a box needs no further test.
 */
#include "ebook/reader/text/page_box.h"

#include "apppub/pub/pub.h"
#include "core/controls/ctl.h"
#include "core/frame/window.h"
#include "core/state/core_ui.h"
#include "ebook/reader/book_screen.h"
#include "ebook/reader/ebook_ui.h"
#include "platform/graphics/gdi.h"

namespace qv::ebook {

bool PageBox::Init(CQV_Window& frame, bool turned)
{
    const auto& ui = g_EBookUI.EBKDSP;
    const SIZE size = turned ? ui.PAGE_SIZE_V : ui.PAGE_SIZE;
    m_buffer.Destroy();
    if (size.cx == 0)
        return false;

    const int right = PageSize(turned).cx - ui.PAGE_RMARGIN[turned];
    m_rect = {right - size.cx, g_pCoreUI->WINDOW.TITLE_BOTTOM, right, frame.GetWinBottom()};
    // A box lower than the bar is centred in it: with a bar of 40 and a box of 24, the top moves
    // down by 8. A height of 0 keeps the full height down to the window's bottom.
    if (const int bar = g_pCoreUI->WINDOW.ICONBAR_CY[CORE_UI::Window::kIconBarHeight]; size.cy != 0 && size.cy < bar)
        m_rect = RECT::At(m_rect.left, m_rect.top + (bar - size.cy) / 2, size.cx, size.cy);
    frame.SetIconBarTextRight(m_rect.left);
    return m_buffer.Create(m_rect.Width(), m_rect.Height(), "CQV_EBookDisp::InitPageGnd");
}

void PageBox::Draw(HDC dc, const CQV_Window& frame, DWORD page, DWORD total)
{
    if (!dc || !m_buffer.IsValid())
        return;

    const auto& ui = g_EBookUI.EBKDSP;
    const HDC buffer = m_buffer.GetHdc();
    const RECT box = m_buffer.Bounds();
    const COLORREF color = CQV_Pub::GetSysColor(g_pCoreUI->WINDOW.ICONBAR_TXT_PARAM.color);
    const UINT format = ui.PAGE_H_ALIGN | DT_VCENTER | DT_SINGLELINE;
    BitBlt(buffer, 0, 0, box.right, box.bottom, frame.GetWinBackground(), m_rect.left, m_rect.top);

    const std::u16string text = Format(u"%d/%d", page, total);
    // The pen lives as long as the if statement, so the text is measured in the same font that
    // draws it on one line.
    if (const TextPen pen(buffer, color, ui.PAGE_FSIZE[kOneLinePageFont]);
        GetTextExtent(buffer, text).cx <= box.right) {
        DrawText(buffer, text, box, format);
    } else {
        const RECT upper{0, 0, box.right, box.bottom / 2};
        CTL_DrawText(buffer, Format(u"%d/", page), upper, color, ui.PAGE_FSIZE[kTwoLinePageFont], format);
        CTL_DrawText(buffer, Format(u"%d", total), upper.Offset(0, upper.bottom), color,
                     ui.PAGE_FSIZE[kTwoLinePageFont], format);
    }
    BitBlt(dc, m_rect.left, m_rect.top, box.right, box.bottom, buffer, 0, 0);
}

} // namespace qv::ebook
