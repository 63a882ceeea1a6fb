/*
 * Asks a yes/no question about a USB cable and carries out the answer. While the box is open, a
 * timer polls the cable and closes it once the state is detached or charger.
 */
#include "apppub/dialogs/usb_attach_dlg.h"

#include "apppub/pub/hardware/device_api.h"
#include "core/util/log.h"

namespace {

constexpr UINT kCableTimer = 100;
constexpr UINT kCableCheckMs = 500;

} // namespace

int CQV_UsbAttachDlg::UsbAttach(std::u16string_view text, HWND owner)
{
    // With a box of this title already open, no second one is made.
    return qv::ActivateIfOpen(kTitle) ? kAlreadyOpen : CQV_UsbAttachDlg(text, owner).DoModal();
}

CQV_UsbAttachDlg::CQV_UsbAttachDlg(std::u16string_view text, HWND owner)
    : CQV_MsgBoxDlg({.name = "CQV_UsbAttachDlg", .title = kTitle}, text, MSGBOX_YES_NO, owner)
{
}

bool CQV_UsbAttachDlg::InitControls()
{
    SetTimer(kCableTimer, kCableCheckMs);
    return CQV_MsgBoxDlg::InitControls();
}

// At every erase, since a dialog that has closed above this one may have switched them on again.
void CQV_UsbAttachDlg::EraseBkgnd()
{
    CQV_Pub::DisableAutoScrnSaver(true);
    CQV_Pub::DisableAutoKeyLock(true);
    CQV_MsgBoxDlg::EraseBkgnd();
}

void CQV_UsbAttachDlg::OnTimer(UINT)
{
    const USB_STATE state = CQV_DeviceAPI::GetUsbState();
    if (state == USB_STATE_DETACHED || state == USB_STATE_CHARGER)
        PostClose();
}

void CQV_UsbAttachDlg::Answer(int result)
{
    // Every result other than IDYES switches USB off.
    if (result == IDYES)
        CQV_Pub::PostMessageToWindow(WM_PUB_USB_CONNECT);
    else
        CQV_DeviceAPI::EnableUSBFunction(false);
    qv::Log("CQV_UsbAttachDlg::End by %d!\r\n", result);
    KillTimer(kCableTimer);
    // Gives back the screen saver and key lock that EraseBkgnd switched off, before the box goes.
    CQV_Pub::DisableAutoScrnSaver(false);
    CQV_Pub::DisableAutoKeyLock(false);
    Close(result);
}
