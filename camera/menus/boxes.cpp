// The camera's queue of message boxes, and the system's requests shown inside the camera. The boxes are
// drawn on the overlay, since the live picture covers any dialog.
#include "camera/menus/boxes.h"
#include "apppub/dialogs/alarm_dlg.h"
#include "apppub/dialogs/top_msg_box_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub_resources.h"
#include "apppub/pub/pub_setting.h"
#include "camera/camera_dlg.h"
#include "camera/messages.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "platform/window/message.h"

namespace {

constexpr BYTE kConnectWithoutAsking = 2;

/// Wakes the screen, and stops the desktop from repeating its request.
void Acknowledge(PUB_DIALOG_ID id)
{
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
    CQV_Pub::PostMessageToWindow(WM_PUB_PUB_DLG_DONE, {}, id);
}

} // namespace

// Queues a box and brings the queue to the front of the overlay. The queue's window is made on
// first use and then kept; without a UI or an overlay the request is dropped.
void qv::camera::Boxes::PushMsgBox(UINT id, std::u16string text, UINT style, bool refuseDuplicate)
{
    if (m_dlg.NoUi() || !m_dlg.m_osd.IsValid())
        return;
    if (!m_msgBox.IsValid()) {
        const auto& ui = g_CameraUI.CAMERA;
        const int width = g_CameraUI.CONSOLE.OSD_SIZE.cx;
        // A negative MSGBOX_Y leaves the place to this sum: a screen height of 480, a
        // GetWinBottom() of 0 and a box 200 high give (480 + 0 - 200) / 2 = 140. A box taller than
        // the room starts at 0.
        const int top =
            ui.MSGBOX_Y >= 0
                ? ui.MSGBOX_Y
                : std::max<int>(
                    0, (m_dlg.m_screen.cy + m_dlg.m_Window.GetWinBottom() - g_pCoreUI->MSGBOX.SMALL_BKGND_SIZE.cy) / 2);
        if (!m_msgBox.Create(m_dlg.m_hWnd, nullptr, width, top))
            return;
        m_msgBox.AttachMessage(WM_CAM_MSGBOX_END);
        m_dlg.m_consoleUi.Lend(m_msgBox);
        m_msgBox.Hide(true);
    }
    // A refused box must leave the menu and the other controls as they are, so this comes before
    // anything is hidden.
    if (!m_msgBox.PushMsgBoxInfo({id, std::move(text), style}, refuseDuplicate))
        return;
    m_dlg.m_consoleUi.HideVolume();
    // HideMenu cleans the whole overlay, so it has to run before the box is drawn below.
    m_dlg.m_menus.HideMenu("a message box");
    m_dlg.m_schedule.HideNumEditor();
    m_dlg.m_consoleUi.ShowZoomBar(false);
    m_dlg.m_consoleUi.ShowConsoleOSD(/*hide=*/false, /*noFade=*/false);
    m_msgBox.Hide(false);
    m_msgBox.Update();
}

void qv::camera::Boxes::PushErrorMsgBox(UINT id, std::u16string text)
{
    if (m_dlg.m_bAutoExitAfterCapture) {
        CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::PushErrorMsgBox: AutoExitAfterCapture!\r\n");
        m_dlg.PostClose();
        return;
    }
    PushMsgBox(id, std::move(text));
}

// Reached by a button press, by the message TickMsgBoxes posts when a box's time is up, and by its
// direct call when the USB cable goes. The answer is worked out while the box is still queued; the
// id of the box then picks the action.
void qv::camera::Boxes::OnMsgBoxEnd(LPARAM button)
{
    const int answer = m_msgBox.GetRetValByButton(button);
    MSGBOX_INFO box;
    if (!m_msgBox.PopMsgBoxInfo(box))
        return;
    qv::Log("CQV_CameraDlg::OnMsgBoxEnd: %d %d\r\n", box.id, answer);
    switch (box.id) {
    case CQV_CameraDlg::kPreviewFailedBox:
        if (!g_PubUI.COM.EXIT_CAM_SWITCH_KEY)
            m_dlg.PostClose();
        break;
    case CQV_CameraDlg::kRecordStorageBox:
    case CQV_CameraDlg::kCaptureStorageBox:
    case CQV_CameraDlg::kAvInStorageBox:
        if (answer == IDYES) {
            // Yes moves to the other storage: 0 becomes 1, anything else becomes 0. Only the
            // recording box then tries again, through a posted message that is handled after this
            // box has been cleared away.
            g_PubSetting.CAMERA_STORAGE_POS = g_PubSetting.CAMERA_STORAGE_POS == 0 ? 1 : 0;
            m_dlg.m_store.InitCaptureDir();
            if (box.id == CQV_CameraDlg::kRecordStorageBox)
                m_dlg.PostMessage(WM_CAM_CAPTURE);
        }
        break;
    case PUB_DLG_ALARM:
        m_AlarmSound.StopPlay();
        break;
    case PUB_DLG_USB_ATTACH:
        if (answer == IDYES)
            CQV_Pub::PostMessageToWindow(WM_PUB_USB_CONNECT);
        else
            CQV_DeviceAPI::EnableUSBFunction(false);
        qv::Log("CQV_UsbAttach::End by %d!\r\n", answer);
        break;
    default:
        break;
    }
    // A negative result means no box is left. HideIdleOSD may take the overlay away, so IsShown is
    // asked only after it.
    if (m_msgBox.ShowNextMsgBox() < 0) {
        if (m_dlg.m_osd.IsValid()) {
            m_dlg.m_osd.Clean();
            m_dlg.m_overlayClean = true;
        }
        m_dlg.m_consoleUi.HideIdleOSD(/*noFade=*/false, /*force=*/true);
        if (m_dlg.m_osd.IsShown())
            m_dlg.m_consoleUi.RedrawOverlay();
    }
}

void qv::camera::Boxes::TickMsgBoxes()
{
    if (!m_msgBox.IsValid())
        return;
    // The question has lost its point once the cable is pulled or only charges, so the box ends as
    // if its right button had been pressed.
    if (m_msgBox.CheckLastMsgBoxID(PUB_DLG_USB_ATTACH)) {
        if (const USB_STATE cable = CQV_DeviceAPI::GetUsbState();
            cable == USB_STATE_DETACHED || cable == USB_STATE_CHARGER)
            OnMsgBoxEnd(MSGBOX_BTN_RIGHT);
    }
    constexpr DWORD kStepMs = 600;
    // A countdown of 0 marks a box without a time limit, hence the first test. Each call takes off
    // 600 ms, so a box set to 3000 ends on the fifth call with its focused button as the answer.
    if (m_msgBox.GetCountDown() != 0 && m_msgBox.CountDown(kStepMs) == 0)
        m_dlg.PostMessage(WM_CAM_MSGBOX_END, CTL_NOTIFY_CLICK, m_msgBox.GetFocusedBtnID());
    if (m_AlarmSound.IsRunning())
        m_AlarmSound.CountDown(kStepMs);
}

void qv::camera::Boxes::OnPopPubDlg(WPARAM param, LPARAM dialogId)
{
    // While this holds, messages, alarms and USB requests return before Acknowledge, so the
    // desktop is not told to stop repeating them. Volume requests still go through.
    const bool starting = m_dlg.m_nDisplayReadyCountDown.Running() && !m_dlg.m_bPreviewReady;
    switch (dialogId) {
    case PUB_DLG_TOP_MSG_BOX:
    case PUB_DLG_TOP_NOTICE: {
        if (starting)
            return;
        if (dialogId == PUB_DLG_TOP_MSG_BOX)
            Acknowledge(PUB_DLG_TOP_MSG_BOX);
        if (const auto request = qv::TopMessageRequest::From(param); request.message < TOP_MSG_COUNT)
            PushMsgBox(PUB_DLG_TOP_MSG_BOX, CQV_TopMsgBoxDlg::GetText(request.message), request.style,
                       request.onlyOnce);
        return;
    }
    case PUB_DLG_VOLUME:
    case PUB_DLG_OWN_VOLUME:
        m_dlg.m_consoleUi.PopUpVolume();
        return;
    case PUB_DLG_ALARM:
        if (starting)
            return;
        Acknowledge(PUB_DLG_ALARM);
        PushMsgBox(PUB_DLG_ALARM, CQV_AlarmDlg::ArrivedText(static_cast<DWORD>(param)), MSGBOX_TEXT_LEFT);
        m_AlarmSound.StartPlay(m_dlg.m_hWnd);
        return;
    case PUB_DLG_USB_ATTACH:
        if (param == 0 || starting)
            return;
        Acknowledge(PUB_DLG_USB_ATTACH);
        // No box can be shown without a UI, so the recording decides: while it runs USB is turned
        // off, otherwise the connection is made at once.
        if (m_dlg.NoUi()) {
            if (m_dlg.IsRecording())
                CQV_DeviceAPI::EnableUSBFunction(false);
            else
                CQV_Pub::PostMessageToWindow(WM_PUB_USB_CONNECT);
        } else if (g_PubUI.COM.EXIT_CAM_SWITCH_KEY) {
            CQV_DeviceAPI::EnableUSBFunction(false);
        } else if (g_PubUI.USB_CONNECT.AUTO_CONNECT == kConnectWithoutAsking) {
            CQV_Pub::PostMessageToWindow(WM_PUB_USB_CONNECT);
        } else {
            PushMsgBox(PUB_DLG_USB_ATTACH, m_dlg.PublicText("MESSAGE", "USB_ATTACHED"), MSGBOX_YES_NO, true);
        }
        return;
    default:
        CQV_Pub::PopPubDlg(m_dlg.m_hWnd, param, dialogId);
    }
}

void qv::camera::Boxes::Bind()
{
    m_dlg.On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialogId) { OnPopPubDlg(param, dialogId); });
    m_dlg.OnClick(WM_CAM_MSGBOX_END, [this](LPARAM button) { OnMsgBoxEnd(button); });
    m_dlg.On(WM_PUB_ALARM_TONE_NOTIFY, [this] { m_AlarmSound.HandleMessage(); });
}
