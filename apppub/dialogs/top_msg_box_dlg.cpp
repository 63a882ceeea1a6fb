/*
 * Shows one of a fixed set of system messages in a modal topmost box, with its text looked up by
 * number in the public language file, and answers requests for further public dialogs while it is
 * open.
 */
#include "apppub/dialogs/top_msg_box_dlg.h"

#include "core/util/log.h"

int CQV_TopMsgBoxDlg::MessageBox(TOP_MESSAGE message, UINT style, HWND owner)
{
    return CQV_TopMsgBoxDlg(message, style, owner).DoModal();
}

std::u16string CQV_TopMsgBoxDlg::GetText(UINT message)
{
    return message < TOP_MSG_COUNT ? ReadText(*g_pPubLangIni, "MESSAGE", g_szTopMsgIniCap[message]) : u"";
}

CQV_TopMsgBoxDlg::CQV_TopMsgBoxDlg(TOP_MESSAGE message, UINT style, HWND owner)
    : CQV_MsgBoxDlg({.name = "CQV_TopMsgBoxDlg", .filterFlags = PRETRANS_PASS_PUB_DLG, .topmost = true},
                    GetText(message), style, owner),
      m_message(message)
{
    On(WM_PUB_POP_PUB_DLG, &CQV_TopMsgBoxDlg::OnPopPubDlg);
}

void CQV_TopMsgBoxDlg::OnPopPubDlg(WPARAM param, LPARAM dialogId)
{
    // A request for the message already on screen is dropped only if it also asks to appear once;
    // others go on to PopPubDlg with this box as owner.
    const auto request = qv::TopMessageRequest::From(param);
    if (dialogId == PUB_DLG_TOP_MSG_BOX && request.onlyOnce && request.message == m_message)
        qv::Log("CQV_TopMsgBoxDlg::OnPopPubDlg: Message %d existed!\r\n", request.message);
    else
        CQV_Pub::PopPubDlg(m_hWnd, param, dialogId);
}
