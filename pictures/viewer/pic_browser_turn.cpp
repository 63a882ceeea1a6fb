// Turning: the screen, where the skin shows pictures in another orientation than the rest of the
// device, and the picture shown, by quarter turns that the user asks for.
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub_setting.h"
#include "apppub/pub/pub_ui.h"
#include "core/graphics/image.h"
#include "pictures/display/pic_turn.h"
#include "pictures/settings/picbrw_setting.h"
#include "pictures/viewer/pic_browser_dlg.h"
#include "platform/graphics/scoped.h"

bool CQV_PicOsdBrowserDlg::TurnsScreen()
{
    return g_PicBrwUI.PICBRW.ROTATE_MODE[kRotateOrientation] != g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation];
}

SIZE CQV_PicOsdBrowserDlg::ScreenSize()
{
    const SIZE panel = g_PubUI.LCD.SIZE;
    const bool across =
        ((g_PicBrwUI.PICBRW.ROTATE_MODE[kRotateOrientation] ^ g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation]) & 1)
        != 0;
    return across ? SIZE{panel.cy, panel.cx} : panel;
}

bool CQV_PicOsdBrowserDlg::RotateLCD(bool enter)
{
    if (!TurnsScreen() || (!enter && !m_screenTurned))
        return true;
    const auto [orientation, mode] = g_PicBrwUI.PICBRW.ROTATE_MODE;
    FillRect(qv::WindowDC(m_hWnd), RECT::Of(m_screen), g_PicBrwUI.PICBRW.BKGND_CL);
    // The desktop leaves its background alone while the screen turns under it.
    g_PubSetting.LCD_ROTATING = true;
    const bool layerShown = !CQV_DeviceAPI::MainOsdIsHiden();
    if (layerShown)
        CQV_DeviceAPI::HideMainOsd(true);
    const bool turned =
        CQV_DeviceAPI::SetLcdOrientation(enter ? orientation : g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation], mode);
    if (layerShown && enter)
        CQV_DeviceAPI::HideMainOsd(false);
    g_PubSetting.LCD_ROTATING = false;
    m_screenTurned = enter && turned;
    return turned;
}

void CQV_PicOsdBrowserDlg::OnRotate()
{
    if (!m_bShowSuccess || m_PicOsdDisp.FrameCount() > 1)
        return;
    m_zoomStep = 0;
    if (m_PicOsdDisp.TurnPic(m_PicOsdDisp.Quarters() + PicTurn_Step(g_PicBrwSet.ROTATE_SEQU)))
        UpdateFileInfo();
}
