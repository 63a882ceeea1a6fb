// The dialogs that open in whichever program is in front, and every program's first and last call.
#include "apppub/dialogs/alarm_dlg.h"
#include "apppub/dialogs/top_msg_box_dlg.h"
#include "apppub/dialogs/usb_attach_dlg.h"
#include "apppub/dialogs/volume_dlg.h"
#include "apppub/media/media_lib.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/screen/slides.h"
#include "apppub/savers/key_lock_arch_dlg.h"
#include "apppub/savers/key_lock_dlg.h"
#include "apppub/savers/scrn_sv_bubble_dlg.h"
#include "apppub/savers/scrn_sv_clock_dlg.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"

namespace {

constexpr BYTE kConnectWithoutAsking = 2;
/// The types before it are the clocks.
constexpr BYTE kBubbleSaver = 3;

/// Wakes the screen, and stops the desktop from repeating its request.
void Acknowledge(PUB_DIALOG_ID id)
{
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
    CQV_Pub::PostMessageToWindow(WM_PUB_PUB_DLG_DONE, {}, id);
}

void PopTopMessage(HWND owner, qv::TopMessageRequest request)
{
    if (request.message >= TOP_MSG_COUNT)
        return;
    Acknowledge(PUB_DLG_TOP_MSG_BOX);
    CQV_TopMsgBoxDlg::MessageBox(static_cast<TOP_MESSAGE>(request.message), request.style, owner);
}

void PopUsbPrompt(HWND owner, bool fromDesktop)
{
    if (CQV_DeviceAPI::GetUsbState() == USB_STATE_CONNECTED) {
        qv::Log("CQV_Pub::PopPubDlg: WARNING: USB-ATTACH message arrived when USB CONNECTED!\r\n");
        return;
    }
    // Only from standby can the reset that follows bring the device back.
    if (CQV_Pub::GetSystemState() == SYS_STATE_POWER_OFF)
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_ENTER_STANDBY);
    Acknowledge(PUB_DLG_USB_ATTACH);

    if (g_PubUI.USB_CONNECT.AUTO_CONNECT == kConnectWithoutAsking)
        CQV_Pub::PostMessageToWindow(WM_PUB_USB_CONNECT);
    else
        CQV_UsbAttachDlg::UsbAttach(
            CQV_MsgBoxDlg::ReadText(*g_pPubLangIni, "MESSAGE", fromDesktop ? "USB_ATTACHED_DSKTP" : "USB_ATTACHED"),
            owner);
}

void PopKeyLock(HWND owner, bool withScreenSaver, bool fromDesktop)
{
    const auto [locks, hasScreen, style] = g_PubUI.KEY_LOCK.SUPPORT;
    if (qv::KeyLockApplies(locks, fromDesktop)) {
        if (qv::KeyLockApplies(hasScreen, fromDesktop)) {
            if (style == UNLOCK_BY_ARCH)
                CQV_KeyLockArchDlg::KeyLock(owner, withScreenSaver);
            else
                CQV_KeyLockDlg::KeyLock(owner, withScreenSaver);
            return;
        }
        CQV_Pub::PostTopBarMessage(TOPBAR_KEY_LOCK, 1);
    }
    CQV_Pub::DisableAutoKeyLock(true);
    if (withScreenSaver)
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_SCREEN_SAVER);
}

void PopScreenSaver(HWND owner, bool fromDesktop)
{
    if (g_PubUI.SCREEN_SAVER.DSKTP_ONLY && !fromDesktop) {
        CQV_Pub::DisableAutoScrnSaver(true);
        return;
    }
    const auto types = qv::ListValues(g_PubUI.SCREEN_SAVER.TYPE_LIST);
    if (g_PubSetting.SCRN_SAVER_ID >= types.size())
        return;
    const BYTE type = types[g_PubSetting.SCRN_SAVER_ID];
    if (type < kBubbleSaver)
        CQV_ScrnSvClockDlg::ScreenSaver(type, owner);
    else if (type == kBubbleSaver)
        CQV_ScrnSvBubbleDlg::ScreenSaver(owner);
}

} // namespace

void CQV_Pub::PopPubDlg(HWND owner, WPARAM param, LPARAM dialogId, bool fromDesktop)
{
    qv::Log("CQV_Pub::PopPubDlg: DialogID: %d, wParam: 0x%x!\r\n", dialogId, param);
    switch (dialogId) {
    case PUB_DLG_TOP_MSG_BOX:
        PopTopMessage(owner, qv::TopMessageRequest::From(param));
        break;
    case PUB_DLG_VOLUME:
        if (param == 0)
            CQV_VolumeDlg::Volume(owner);
        else
            CQV_VolumeDlg::CloseVolume();
        break;
    case PUB_DLG_ALARM:
        Acknowledge(PUB_DLG_ALARM);
        CQV_AlarmDlg::Alarm(static_cast<DWORD>(param), owner);
        break;
    case PUB_DLG_USB_ATTACH:
        if (param != 0)
            PopUsbPrompt(owner, fromDesktop);
        break;
    case PUB_DLG_KEY_LOCK:
        PopKeyLock(owner, param != 0, fromDesktop);
        break;
    case PUB_DLG_SCREEN_SAVER:
        PopScreenSaver(owner, fromDesktop);
        break;
    }
}

void CQV_Pub::AppEnter(std::u16string_view label)
{
    PrintMemoryInfo(label);
    ComInit(true);
}

void CQV_Pub::AppLeave(std::u16string_view label)
{
    MediaLib_UnLoad(true);
    CQV_DialogSlide::UnInit();
    ComInit(false);
    PrintMemoryInfo(label);
}
