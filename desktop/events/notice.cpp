#include "desktop/events/notice.h"

#include "apppub/pub/pub.h"
#include "core/graphics/gdi_obj.h"
#include "core/graphics/image.h"
#include "core/state/core_ui.h"

namespace qv::desktop {
namespace {

void DrawLine(HDC dc, std::u16string_view text, RECT rect, COLORREF color, int fontSize)
{
    const ScopedFont font(dc, CQV_GdiObj::CreateHFONT(fontSize));
    SetTextColor(dc, color);
    DrawText(dc, text, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace

bool NoticePainter::LoadImage(std::u16string_view name, int frames)
{
    if (frames == 0 || !m_image.CreateBitmapDataFromFile(CQV_Pub::GetUiPath(ICON_DIR, name)))
        return false;
    m_frameSize = {m_image.Data().Width / frames, m_image.Data().Height};
    return true;
}

void NoticePainter::CreateBkgndHDC(HWND window, std::string_view caller)
{
    if (!m_background.Create(window, g_PubUI.LCD.SIZE.cx, g_PubUI.LCD.SIZE.cy, caller))
        return;
    if (m_layout.BKGND_CL == g_pCoreUI->COM.INVALID_COLOR) {
        CQV_Pub::DrawDsktpBkgnd(m_background);
        CQV_Pub::DialogDrawPubBkgnd(m_background, nullptr, g_PubUI.COM.DLG_BKGND_STYLE);
    } else {
        m_background.Clean(m_layout.BKGND_CL);
    }
}

void NoticePainter::Draw(HDC dc, std::optional<int> frame, std::u16string_view text) const
{
    const SIZE screen = g_PubUI.LCD.SIZE;
    if (!m_background.IsValid()) {
        FillRect(dc, RECT::Of(screen), RGB(0, 0, 0));
        DrawLine(dc, text, RECT::Of(screen), RGB(255, 255, 255), m_layout.TXT_PARAM.fontSize);
        return;
    }

    BitBlt(dc, 0, 0, screen.cx, screen.cy, m_background.GetHdc(), 0, 0);
    if (frame && m_frameSize.cx > 0) {
        const RECT cell = RECT::At({*frame * m_frameSize.cx, 0}, m_frameSize);
        const RECT place = RECT::At({(screen.cx - m_frameSize.cx) / 2, m_imageTop}, m_frameSize);
        CQV_Image::DrawAlphaBitmap(dc, m_image.Data(), place, &cell);
    }
    if (const RECT band = m_layout.TXT_RECT.ToRect(); !band.IsEmpty())
        DrawLine(dc, text, band, CQV_Pub::GetSysColor(m_layout.TXT_PARAM.color), m_layout.TXT_PARAM.fontSize);
}

} // namespace qv::desktop
