/*
 * Paints the background shared by both alarm screens: the desktop picture first, then the dialog
 * panel over it, both following the LCD's rotation.
 */
#include "tools/alarm/alarm_list_dlg.h"

#include "apppub/pub/hardware/device_api.h"

void CQV_AlarmListDlg::DrawBackground()
{
    constexpr UINT kQuarterTurn = 90;
    const bool turned = CQV_DeviceAPI::IsLcdVerticalRotated();
    const RECT panel = ContentRect();
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC, CQV_Pub::kCurrentPicture, turned ? kQuarterTurn : 0);
    CQV_Pub::DialogDrawPubBkgnd(m_bkgndDC, &panel, g_PubUI.COM.DLG_BKGND_STYLE, turned);
}
