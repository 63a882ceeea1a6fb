// What interrupts the reading of a PDF document: its own question, the system's notices, and errors.
#include "apppub/dialogs/alarm_dlg.h"
#include "apppub/dialogs/top_msg_box_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub_constants.h"
#include "core/util/log.h"
#include "ebook/reader/book_screen.h"
#include "ebook/reader/messages.h"
#include "ebook/reader/pdf/pdf_reader_dlg.h"
#include "ebook/reader/texts.h"

using namespace qv::ebook;

namespace {

/// Means the same as PUB_DLG_VOLUME here.
constexpr BYTE kConnectWithoutAsking = 2;

/// Wakes the screen, and stops the desktop from repeating its request.
void Acknowledge(PUB_DIALOG_ID id)
{
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
    CQV_Pub::PostMessageToWindow(WM_PUB_PUB_DLG_DONE, {}, id);
}

} // namespace

void CQV_PdfReaderDlg::BindNotices()
{
    On(WM_PUB_POP_PUB_DLG, &CQV_PdfReaderDlg::OnPopPubDlg);
    On(WM_EBK_PDF_ERROR, &CQV_PdfReaderDlg::OnPdfErrorMsg);
    On(WM_PUB_ALARM_TONE_NOTIFY, [this] { m_AlarmSound.HandleMessage(); });
    OnClick(WM_EBK_MSGBOX_NOTIFY, [this](LPARAM button) { OnBoxAnswered(button); });
    OnClick(WM_PUB_VOLUME_CHANGED, [this] { m_popUps.Dismiss(); });
    On(WM_EBK_OPEN_AT_MARK, [this] {
        m_popUps.ShowBox({kResumeBox, ReaderText("MESSAGE", "KEEP_TO_CONTINUE"), MSGBOX_YES_NO});
    });
    On(WM_PUB_EXT_STORAGE_ATTACH, [this](WPARAM attached, LPARAM storage) {
        if (IsOnRemovedStorage(m_path, attached, storage)) {
            CQV_Pub::PrintToLogFile(APP_ID_EBOOK, "CQV_PdfReaderDlg::OnExtStorageAttach: Data lost!\r\n");
            PostClose();
        }
    });
}

void CQV_PdfReaderDlg::OnPopPubDlg(WPARAM param, LPARAM dialogId)
{
    m_PicDisp.ResetUserOperation();
    switch (dialogId) {
    case PUB_DLG_TOP_MSG_BOX:
        Acknowledge(PUB_DLG_TOP_MSG_BOX);
        [[fallthrough]];
    case PUB_DLG_TOP_NOTICE:
        if (const auto request = qv::TopMessageRequest::From(param); request.message < TOP_MSG_COUNT)
            m_popUps.ShowBox({PUB_DLG_TOP_MSG_BOX, CQV_TopMsgBoxDlg::GetText(request.message), request.style},
                             request.onlyOnce);
        break;
    case PUB_DLG_VOLUME:
    case PUB_DLG_OWN_VOLUME:
        m_popUps.ShowVolume();
        break;
    case PUB_DLG_ALARM:
        ShowAlarm(param);
        break;
    case PUB_DLG_USB_ATTACH:
        if (param != 0)
            ShowUsbQuestion();
        break;
    default:
        RunPubDlg(param, dialogId);
    }
}

/// The hour is in the second byte and the minute in the first.
void CQV_PdfReaderDlg::ShowAlarm(WPARAM time)
{
    Acknowledge(PUB_DLG_ALARM);
    m_popUps.ShowBox({PUB_DLG_ALARM, CQV_AlarmDlg::ArrivedText(static_cast<DWORD>(time)), MSGBOX_TEXT_LEFT});
    m_AlarmSound.StartPlay(m_hWnd);
}

void CQV_PdfReaderDlg::ShowUsbQuestion()
{
    Acknowledge(PUB_DLG_USB_ATTACH);
    if (g_PubUI.USB_CONNECT.AUTO_CONNECT == kConnectWithoutAsking)
        CQV_Pub::PostMessageToWindow(WM_PUB_USB_CONNECT);
    else
        m_popUps.ShowBox({PUB_DLG_USB_ATTACH, PublicText("MESSAGE", "USB_ATTACHED"), MSGBOX_YES_NO});
}

/// Takes the overlays away, under which no dialog could be seen.
void CQV_PdfReaderDlg::UncoverWindow()
{
    m_uncovered = true;
    m_PicDisp.Hide();
    m_console.Hide();
    CQV_DeviceAPI::HideMainOsd(false);
}

/// The key lock and the screen savers are dialogs of their own.
void CQV_PdfReaderDlg::RunPubDlg(WPARAM param, LPARAM dialogId)
{
    UncoverWindow();
    CQV_Pub::PopPubDlg(m_hWnd, param, dialogId);
    m_uncovered = false;
    if (m_PicDisp.Update())
        CQV_DeviceAPI::HideMainOsd(true);
    if (m_popUps.AwaitsAnswer())
        m_console.Show();
}

void CQV_PdfReaderDlg::OnBoxAnswered(LPARAM button)
{
    const auto answer = m_popUps.EndBox(button);
    if (!answer)
        return;

    switch (answer->id) {
    case kResumeBox:
        if (const auto page = std::exchange(m_resumePage, std::nullopt); page && answer->result == IDYES)
            m_iCurPage = *page;
        PostMessage(WM_EBK_REDRAW);
        break;
    case PUB_DLG_ALARM:
        m_AlarmSound.StopPlay();
        break;
    case PUB_DLG_USB_ATTACH:
        if (answer->result == IDYES)
            CQV_Pub::PostMessageToWindow(WM_PUB_USB_CONNECT);
        else
            CQV_DeviceAPI::EnableUSBFunction(false);
        qv::Log("CQV_UsbAttach::End by %d!\r\n", answer->result);
        break;
    }
    m_popUps.ShowNextBox();
}

void CQV_PdfReaderDlg::TickNotices()
{
    if (m_popUps.IsBoxOnTop(PUB_DLG_USB_ATTACH)) {
        if (const USB_STATE cable = CQV_DeviceAPI::GetUsbState();
            cable == USB_STATE_DETACHED || cable == USB_STATE_CHARGER)
            OnBoxAnswered(MSGBOX_BTN_RIGHT);
    }
    if (m_AlarmSound.IsRunning())
        m_AlarmSound.CountDown(g_AppConfig.UI_UPDATE_TIME);
}

void CQV_PdfReaderDlg::OnPdfErrorMsg(WPARAM wParam, LPARAM code)
{
    qv::Log("CQV_PdfReaderDlg::OnPdfErrorMsg: %d %d!\r\n", wParam, code);
    // The neighbouring pages fail as well; one message is enough.
    if (m_uncovered)
        return;
    EndBusy();
    UncoverWindow();

    switch (code) {
    case PDF_ERROR_FATAL:
        CQV_MsgBoxDlg::MessageBox("MESSAGE", "FATAL_ERROR_EXIT_APP", MSGBOX_CLOSE_LATER);
        OnCloseWnd(0);
        ::PostMessage(GetParent(), WM_PUB_CLOSE_WND);
        return;
    case PDF_ERROR_INIT_READER:
        CQV_MsgBoxDlg::MessageBox(ReaderText("MESSAGE", "INIT_READER_FAILED"));
        break;
    case PDF_ERROR_OPEN:
        CQV_MsgBoxDlg::MessageBox(ReaderText("MESSAGE", "PDF_OPEN_FAILED"));
        break;
    case PDF_ERROR_MEMORY:
        Tell("MEMORY_NOT_ENOUGH");
        break;
    default:
        return;
    }
    PostClose();
}
