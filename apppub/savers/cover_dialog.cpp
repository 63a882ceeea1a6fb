#include "apppub/savers/cover_dialog.h"

#include "apppub/pub/hardware/device_api.h"
#include "platform/graphics/scoped.h"

namespace qv {

CoverDialog::CoverDialog(const DialogTraits& traits, HWND parent) : Dialog(traits, parent)
{
    On(WM_PUB_POP_PUB_DLG, &CoverDialog::OnPopPubDlg);
}

bool CoverDialog::CreateBkgndHDC()
{
    const auto [width, height] = GetClientRect().Size();
    if (!m_background.Create(m_hWnd, width, height, Format("%s::CreateBkgndHDC/BkgndHDC", m_traits.name))
        || !m_canvas.Create(m_hWnd, width, height, Format("%s::CreateBkgndHDC/DrawTempHDC", m_traits.name)))
        return false;
    DrawBackground();
    return true;
}

void CoverDialog::CaptureScreen()
{
    const RECT area = GetWindowRect();
    BitBlt(m_background.GetHdc(), 0, 0, area.Width(), area.Height(), DisplayDC(), area.left, area.top);
}

void CoverDialog::DrawDesktopPicture(UINT style)
{
    constexpr UINT kQuarterTurn = 90;
    const bool turned = CQV_DeviceAPI::IsLcdVerticalRotated();
    CQV_Pub::DrawDsktpBkgnd(m_background, CQV_Pub::kCurrentPicture, turned ? kQuarterTurn : 0);
    CQV_Pub::DialogDrawPubBkgnd(m_background, nullptr, style, turned);
}

void CoverDialog::Draw(HDC dc)
{
    BitBlt(dc, 0, 0, m_background.GetWidth(), m_background.GetHeight(), m_background.GetHdc(), 0, 0);
    DrawContent(dc);
}

void CoverDialog::Refresh(const RECT& part)
{
    const RECT area = part.Intersection(m_canvas.Bounds());
    const ScopedClip clip(m_canvas.GetHdc(), area);
    Draw(m_canvas.GetHdc());
    m_canvas.Show(area.left, area.top, area.Width(), area.Height(), area.left, area.top);
}

} // namespace qv
