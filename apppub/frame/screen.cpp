/*
 * Gives a dialog a background picture, a frame and a content area. The background is made first,
 * because the frame is created from its device context, and the content last. Draw stacks the same
 * three layers in that order.
 */
#include "apppub/frame/screen.h"

#include "apppub/pub/hardware/device_api.h"
#include "core/state/core_ui.h"

namespace qv {

UINT StandardFrameType()
{
    constexpr BYTE kOnEveryScreen = 2;
    return g_PubUI.COM.ICONBAR_SHOW_FLAG == kOnEveryScreen ? WINDOW_ICONBAR : WINDOW_PLAIN;
}

int ContentTop(UINT frameType)
{
    // Tests a single bit, so other flags in the frame type do not matter.
    return frameType & WINDOW_ICONBAR ? g_pCoreUI->WINDOW.ICONBAR_BOTTOM : g_pCoreUI->WINDOW.TITLE_BOTTOM;
}

RECT Screen::ContentRect(SIZE margin) const
{
    RECT content = GetClientRect();
    content.top = ContentTop(FrameType());
    // Inflated by the negative margin, so a positive margin makes the area smaller.
    return content.Inflated(-margin.cx, -margin.cy);
}

RECT Screen::PanelRect() const
{
    const RECT content = ContentRect();
    const auto [left, top, right, bottom] = g_PubUI.COM.DLG_BKGND_MARGIN;
    return {content.left + left, content.top + top, content.right - right, content.bottom - bottom};
}

void Screen::DrawBackground()
{
    constexpr UINT kQuarterTurn = 90;
    const bool turned = CQV_DeviceAPI::IsLcdVerticalRotated();
    const RECT panel = PanelRect();
    // The picture goes first, since the panel is drawn over it; both follow the turn of the
    // screen.
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC, CQV_Pub::kCurrentPicture, turned ? kQuarterTurn : 0);
    CQV_Pub::DialogDrawPubBkgnd(m_bkgndDC, &panel, g_PubUI.COM.DLG_BKGND_STYLE, turned);
}

bool Screen::CreateBkgndHDC()
{
    const SIZE size = GetClientRect().Size();
    if (!m_bkgndDC.Create(m_hWnd, size.cx, size.cy, Format("%s::CreateBkgndHDC", m_traits.name)))
        return false;
    DrawBackground();
    return true;
}

bool Screen::InitWindow()
{
    const UINT turned = CQV_DeviceAPI::IsLcdVerticalRotated() ? WINDOW_ROTATED : WINDOW_PLAIN;
    // Lets the frame be built anew where one already exists.
    m_Window.Destroy();
    return m_Window.Create(m_hWnd, m_bkgndDC.GetHdc(), FrameType() | turned);
}

bool Screen::InitControls()
{
    // Each step runs only if the one before it succeeded. A failure of InitContent is not logged
    // here.
    return Step("CreateBkgndHDC", CreateBkgndHDC()) && Step("InitWindow", InitWindow()) && InitContent();
}

void Screen::Draw(HDC dc)
{
    // Covers the old pixels, so it must precede the frame and the content.
    BitBlt(dc, 0, 0, m_bkgndDC.GetWidth(), m_bkgndDC.GetHeight(), m_bkgndDC.GetHdc(), 0, 0);
    m_Window.Update(dc, true, WINDOW_AREA_ALL);
    DrawContent(dc);
}

bool Screen::Route(MSG& msg)
{
    // Until the frame stands, the top bar's updates go on to the desktop.
    return (m_Window.IsValid() && m_Window.PreTranslateMessage(msg)) || Dialog::Route(msg);
}

} // namespace qv
