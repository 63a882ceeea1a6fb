#include "desktop/events/usb_connect_dlg.h"

#include "apppub/media/media_api.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/ini/ini.h"
#include "core/util/log.h"
#include "desktop/events/clock_file.h"
#include "desktop/main_setting.h"

namespace {

constexpr qv::DialogTraits kTraits{
    .name = "CQV_UsbConnectDlg",
    .title = CQV_UsbConnectDlg::kTitle,
    .slideId = 221,
    .filterFlags = PRETRANS_PASS_RETURN_HOME,
};

/// No key may take the user away, in this window or in one that opens over it.
constexpr UINT kStayFlags = PRETRANS_NO_HOME_KEY | PRETRANS_NO_POWER_KEY | PRETRANS_NO_CAMERA_KEYS
                            | PRETRANS_PASS_STANDBY_KEY | PRETRANS_NO_TVOUT_KEYS;

constexpr UINT kTimer = 100;
constexpr UINT kTickMs = 500;
/// The programs that have just closed get until then to finish writing.
constexpr DWORD kHandOverTick = 5;

/// The screen stays on for the whole connection, but no brighter than the layout allows.
void KeepDimmed(bool dimmed)
{
    const UINT limit = g_MainUI.USB_CONNECT.MAX_LCD_BRIGHTNESS;
    const UINT chosen = g_PubSetting.LCD_PARAM[LCD_BACKLIGHT];
    if (limit == 0)
        return;
    CQV_Pub::DisableAutoStandby(dimmed);
    if (limit < chosen)
        CQV_DeviceAPI::SetLCDParam(LCD_BACKLIGHT, dimmed ? limit : chosen);
}

void KeepUncovered(bool uncovered)
{
    CQV_Pub::DisableAutoScrnSaver(uncovered);
    CQV_Pub::DisableAutoKeyLock(uncovered);
}

} // namespace

CQV_UsbConnectDlg::CQV_UsbConnectDlg(HWND parent)
    : Dialog(kTraits, parent), m_painter(g_MainUI.USB_CONNECT, g_MainUI.USB_CONNECT.IMAGE_TOP)
{
}

bool CQV_UsbConnectDlg::InitControls()
{
    KeepDimmed(true);
    m_painter.LoadImage(u"Usb_Connected.png");
    m_painter.CreateBkgndHDC(m_hWnd, "CQV_UsbConnectDlg::CreateBkgndHDC");
    CQV_Pub::SetPubPreTranslateFlag(kStayFlags);
    CQV_DeviceAPI::SetUsbState(USB_STATE_CONNECTED);
    return SetTimer(kTimer, kTickMs);
}

void CQV_UsbConnectDlg::Draw(HDC dc)
{
    m_painter.Draw(dc, 0, g_pPubLangIni->ReadText("MESSAGE", "USB_CONNECTED"));
}

void CQV_UsbConnectDlg::EraseBkgnd()
{
    KeepUncovered(true);
    Dialog::EraseBkgnd();
}

bool CQV_UsbConnectDlg::HandleMessage(MSG& msg)
{
    if (PUB_IsKeyMessage(msg) && msg.wParam == APP_KEY_HOME_OR_STANDBY)
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_ENTER_STANDBY);
    return false;
}

void CQV_UsbConnectDlg::OnTimer(UINT)
{
    if (CQV_DeviceAPI::GetUsbState() != USB_STATE_CONNECTED) {
        PostClose();
    } else if (++m_ticks == kHandOverTick) {
        CQV_DeviceAPI::EnableUSBFunction(true);
        CQV_AudioAPI::NeedUpdateMediaLib(true);
    }
}

void CQV_UsbConnectDlg::OnCloseWnd(LPARAM lParam)
{
    // A power-off or a return home closes the screen with the cable still in: the disk must come back.
    if (CQV_DeviceAPI::GetUsbState() == USB_STATE_CONNECTED) {
        CQV_DeviceAPI::EnableUSBFunction(false);
        CQV_DeviceAPI::SetUsbState(USB_STATE_ATTACHED);
    }
    KeepDimmed(false);
    if (std::exchange(m_ticks, 0) >= kHandOverTick) {
        if (qv::desktop::IsSwitchModel())
            MPIR_SetSysTime();
        CQV_Pub::PostMessageToWindow(WM_PUB_FILESYS_CHANGED);
    }
    CQV_Pub::SetPubPreTranslateFlag(0);
    KeepUncovered(false);
    Dialog::OnCloseWnd(lParam);
    qv::Log("CQV_UsbConnectDlg::Close Window!\r\n");
}
