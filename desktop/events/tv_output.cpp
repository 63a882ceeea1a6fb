#include "desktop/events/tv_output.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/graphics/image.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "desktop/dsktp_dlg.h"
#include "desktop/messages.h"
#include "desktop/texts.h"
#include "platform/drivers/control_codes.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"

namespace qv::desktop {
namespace {

/// The lParam of WM_PUB_TVOUT_BKGND.
constexpr LPARAM kWithOverlay = 0x1;
constexpr LPARAM kWithMainOsd = 0x2;

TVOUT_SWITCHING Switching()
{
    return static_cast<TVOUT_SWITCHING>(g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING]);
}

} // namespace

bool IsOnTvWithoutSkin()
{
    return CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD && Switching() != TVOUT_BY_DISPLAY_MODE;
}

TvOutput::TvOutput(CQV_DsktpDlg& desktop)
    : m_desktop(desktop),
      m_backgroundDone(Switching() != TVOUT_BY_DISPLAY_MODE
                           ? CreateEvent(/*manualReset=*/false, /*initiallySet=*/false, u"TvOutBkgndSyncEvent")
                           : nullptr)
{
    desktop.On(WM_DEV_EARPHONE_ATTACH, this, &TvOutput::OnEarphoneAttach);
    desktop.On(WM_DEV_HDMI_ATTACH, this, &TvOutput::OnHDMIAttach);
    desktop.On(WM_DEV_TVOUT_ATTACH, this, &TvOutput::OnTvOutAttach);
    desktop.On(WM_PUB_CHANGE_TVOUT, this, &TvOutput::OnChangeTvOut);
    desktop.On(WM_DSKTP_SET_TVOUT_TYPE, this, &TvOutput::OnSetTvOutType);
    desktop.On(WM_PUB_TVOUT_BKGND, this, &TvOutput::OnTvOutBkgnd);
}

bool TvOutput::IsShowingOn(Cable cable)
{
    return CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD && CQV_DeviceAPI::IsInHdmiMode() == (cable == kHdmi);
}

void TvOutput::OnEarphoneAttach(WPARAM plugged, LPARAM lParam)
{
    Log("CQV_DsktpDlg::OnEarphoneAttach: wParam: %d, lParam: %d!\r\n", plugged, lParam);
    if (!plugged && g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_DETECTION] == TVOUT_DETECT_BY_JACK && IsShowingOn(kComposite))
        LeaveTv(Switching() != TVOUT_BY_DISPLAY_MODE);
    CQV_Pub::PostTopBarMessage(TOPBAR_EARPHONE, plugged);
}

void TvOutput::OnHDMIAttach(WPARAM plugged, LPARAM lParam)
{
    Log("CQV_DsktpDlg::OnHDMIAttach: wParam: %d, lParam: %d!\r\n", plugged, lParam);
    if (CQV_DeviceAPI::GetUsbState() == USB_STATE_CONNECTED)
        Log("UsbState() == USB_CONNECTED   return S_FALSE!\r\n");
    else
        OnCable(kHdmi, plugged);
}

void TvOutput::OnTvOutAttach(WPARAM plugged, LPARAM lParam)
{
    Log("CQV_DsktpDlg::OnTvOutAttach: wParam: %d, lParam: %d!\r\n", plugged, lParam);
    OnCable(kComposite, plugged);
}

void TvOutput::OnCable(Cable cable, bool plugged)
{
    const bool bySkin = Switching() == TVOUT_BY_DISPLAY_MODE;
    const bool automatic = g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_PLUGGING] >> cable & 1;
    if (plugged && automatic && bySkin && CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD)
        m_desktop.PostMessage(WM_PUB_CHANGE_TVOUT, g_AppConfig.TVOUT_DEF_TYPE[cable]);
    else if (!plugged && IsShowingOn(cable))
        LeaveTv(!bySkin && Switching() != TVOUT_BY_ESCAPE_ONLY);
}

void TvOutput::LeaveTv(bool byProgram)
{
    // Only the players and the settings know the message; the desktop switches back itself.
    if (byProgram && !m_desktop.IsForeground())
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_TVOUT_EXIT);
    else
        m_desktop.PostMessage(WM_PUB_CHANGE_TVOUT, TVOUT_LCD);
}

void TvOutput::OnChangeTvOut(WPARAM type, LPARAM inFront)
{
    Log("CQV_DsktpDlg::OnChangeTvOut: %d %d!\r\n", type, inFront);
    if (type == CQV_DeviceAPI::GetTvOutType())
        return;
    if (!inFront) {
        m_desktop.RepeatInFront(WM_PUB_CHANGE_TVOUT, type);
        return;
    }

    if (CQV_Pub::GetCurBkgndPlay() != BKGND_PLAYER_NONE) {
        CQV_MsgBoxDlg::MessageBoxEx(m_desktop.GetSafeHwnd(), g_MainLangIni, "MESSAGE",
                                    type == TVOUT_LCD ? "SWITCHING_TO_LCD" : "SWITCHING_TO_TV");
        CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_STOP);
    }
    const bool bySkin = Switching() == TVOUT_BY_DISPLAY_MODE;
    if (bySkin)
        CQV_Pub::SavePubSetting();
    m_desktop.state.initializing = true;
    CQV_DeviceAPI::SetTvOutType(static_cast<TVOUT_TYPE>(type));
    if (bySkin) {
        m_desktop.ReInitDesktop();
    } else {
        m_desktop.state.initializing = false;
        m_desktop.OnEraseBkgnd();
    }
}

void TvOutput::OnSetTvOutType(WPARAM type, LPARAM mode)
{
    constexpr DWORD kBeforeSwitchMs = 1000;
    if (mode == TVOUT_WITH_PICTURE || mode == TVOUT_WITH_COLOR)
        Sleep(kBeforeSwitchMs);
    CQV_DeviceAPI::SetTvOutType(static_cast<TVOUT_TYPE>(type));
    m_desktop.PostMessage(WM_PUB_CHANGE_BKGND_PIC, 0, mode);
}

void TvOutput::OnTvOutBkgnd(WPARAM on, LPARAM layers)
{
    if (!m_backgroundDone)
        return;
    Log("CQV_DsktpDlg::OnTvOutBkgnd: wParam: %d, lParam: %d!\r\n", on, layers);
    if (on) {
        if (ShowBackground(layers & kWithOverlay) && (layers & kWithMainOsd))
            CQV_DeviceAPI::HideMainOsd(false);
    } else {
        if (layers & kWithMainOsd)
            CQV_DeviceAPI::HideMainOsd(true);
        HideBackground(layers & kWithOverlay);
    }
    SetEvent(m_backgroundDone.get());
}

bool TvOutput::ShowBackground(bool showOverlay)
{
    constexpr DWORD kOsdOverBackground = 3;
    if (Switching() == TVOUT_WITH_COLOR)
        CQV_DeviceAPI::SetTvOutBkgnd(g_PubUI.COM.TVOUT_BKGND_CL);
    if (Switching() != TVOUT_WITH_PICTURE)
        return true;

    if (!m_TvOutBkgndOSD.IsValid()) {
        if (!qv::Succeeded(
                m_TvOutBkgndOSD.Init(m_desktop.GetSafeHwnd(), g_PubUI.LCD.TVOUT_SIZE.cx, g_PubUI.LCD.TVOUT_SIZE.cy),
                "CQV_DsktpDlg::OnTvOutBkgnd: m_TvOutBkgndOSD.Init return FALSE!\r\n"))
            return false;
        CQV_Image::LoadImageFromFile(m_TvOutBkgndOSD.GetHDC(), m_TvOutBkgndOSD.Bounds(),
                                     CQV_Pub::GetUiPath(BMP_DIR, u"TvOut_Bkgnd.bmp"), nullptr, IMAGE_FIT_STRETCH);
    }
    if (showOverlay) {
        CQV_DeviceAPI::SetOsdParam(kOsdOverBackground);
        m_TvOutBkgndOSD.Show(true, 0, 0, g_PubUI.LCD.SIZE.cx, g_PubUI.LCD.SIZE.cy);
    }
    return true;
}

void TvOutput::HideBackground(bool hideOverlay)
{
    if (Switching() == TVOUT_WITH_COLOR)
        CQV_DeviceAPI::SetTvOutBkgnd(0);
    if (hideOverlay && m_TvOutBkgndOSD.IsValid())
        m_TvOutBkgndOSD.Hide();
    m_TvOutBkgndOSD.UnInit();
}

} // namespace qv::desktop
