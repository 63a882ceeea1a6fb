/*
 * Puts the reading engine m_EBookDisp on a screen with its frame at the top and the page below it.
 * The window has to be set up before the text display, because the page starts where the frame
 * ends. A message goes to the frame first, then to the keys and the music volume, and last to the
 * text.
 */
#include "ebook/reader/text/disp_dlg.h"

#include "core/graphics/image.h"
#include "core/state/gesture.h"
#include "ebook/reader/book_screen.h"
#include "ebook/reader/ebook_setting.h"
#include "platform/graphics/scoped.h"

using namespace qv::ebook;

CQV_EBookDispDlg::CQV_EBookDispDlg(const TextSource& source, HWND parent)
    : ReadingDlg("CQV_EBookDispDlg", u"CQV_EBookDispDlg", source, parent)
{
    On(WM_LBUTTONUP, &CQV_EBookDispDlg::OnTap);
}

bool CQV_EBookDispDlg::InitWindow()
{
    return m_EBookDisp.InitWindow(m_hWnd, m_bkgndDC.GetHdc(), ICON_BAR_ALL);
}

bool CQV_EBookDispDlg::InitTextDisp()
{
    const auto [left, top, right, bottom] = g_PubUI.COM.DLG_BKGND_MARGIN;
    const SIZE page = PageSize(IsTurned());
    const RECT rect{left, m_EBookDisp.Frame().GetWinBottom() + top, page.cx - right, page.cy - bottom};
    return m_EBookDisp.InitTextDisp({.hBkgndDC = m_bkgndDC.GetHdc(), .rect = rect}, TXTDSP_ADVPM::Default());
}

void CQV_EBookDispDlg::Draw(HDC dc)
{
    CQV_Image::BltAroundRect(dc, m_bkgndDC.GetHdc(), m_bkgndDC.Bounds(), m_EBookDisp.Text().GetRect());
    m_EBookDisp.Frame().Update(dc);
    m_EBookDisp.Text().Update(dc);
    m_EBookDisp.DrawPageNumber(dc);
}

void CQV_EBookDispDlg::DrawPageNumber()
{
    m_EBookDisp.DrawPageNumber(qv::WindowDC(m_hWnd));
}

bool CQV_EBookDispDlg::Route(MSG& msg)
{
    // What the frame takes goes no further, so HandleMessage sees just the rest.
    return m_EBookDisp.Frame().PreTranslateMessage(msg) || HandleMessage(msg);
}

bool CQV_EBookDispDlg::HandleMessage(MSG& msg)
{
    if (PUB_IsKeyMessage(msg) && msg.wParam == APP_KEY_ESC) {
        PostClose();
        return true;
    }
    if (msg.message == WM_KEYUP && msg.wParam == g_AppConfig.KEY_MAPPING.POPMENU_KEY)
        return PostMessage(WM_PUB_POP_MENU);
    return ChangeMusicVolume(msg) || m_EBookDisp.Text().PreTranslateMessage(msg);
}

void CQV_EBookDispDlg::OnTimer(UINT id)
{
    // The frame's text moves on with every timer, whatever its id; the base class then sorts out
    // the id.
    m_EBookDisp.Frame().ScrollText();
    ReadingDlg::OnTimer(id);
}

// The outer thirds of the page turn it.
void CQV_EBookDispDlg::OnTap(POINT point)
{
    const RECT page = m_EBookDisp.Text().GetRect();
    // In pen mode a touch writes, so it must not turn the page, and neither may the end of a
    // stroke. PageStepOfTap gets the distance from the page's left edge: with the page starting at
    // 20, a tap at 30 counts as 10.
    if (!g_EBookSet.penMode && page.Contains(point) && CQV_Gesture::GetGestureDirection() == GESTURE_NO_STROKE)
        TurnPage(PageStepOfTap(point.x - page.left, page.Width()));
}
