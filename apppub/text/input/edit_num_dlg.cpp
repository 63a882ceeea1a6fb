/*
 * Runs a number editing control inside a modal panel. EditorNum first lets SetParam check the
 * request and work out the panel's place, and only then opens the window, during which
 * InitEditorNum creates the control. The control reports OK and cancel as messages to the dialog,
 * whose handlers end it with IDOK or IDCANCEL.
 */
#include "apppub/text/input/edit_num_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"

int CQV_EditNumDlg::EditorNum(const CTL_EDITOR_PARAM& param, std::u16string_view range, EDITNUM_CHECK check, UINT style,
                              HWND parent)
{
    CQV_EditNumDlg dialog(parent);
    return dialog.SetParam(param, range, std::move(check), style) ? dialog.DoModal() : -1;
}

CQV_EditNumDlg::CQV_EditNumDlg(HWND parent) : Dialog({.name = "CQV_EditNumDlg", .closeResult = IDCANCEL}, parent)
{
    On(WM_PUB_EDITOR_RETURN, [this](WPARAM code, LPARAM) { OnEditorNumOK(code); });
    On(WM_PUB_EDITOR_CANCEL, [this](WPARAM code, LPARAM) { OnEditorNumCancel(code); });
}

bool CQV_EditNumDlg::SetParam(const CTL_EDITOR_PARAM& param, std::u16string_view range, EDITNUM_CHECK check, UINT style)
{
    if (!param.text || param.maxLength == 0)
        return false;
    m_style = style;

    // The control works out its own height from the parameters, and 0 means that it gave no usable
    // layout.
    const SIZE size{g_pCoreUI->EDITNUM.BKGND_CX, m_EditNum.SetParam(param, range, std::move(check))};
    if (size.cy == 0) {
        qv::Log("CQV_EditNumDlg::SetParam: m_EditNum.SetParam() return 0!\r\n");
        return false;
    }
    const RECT area = qv::ApplicationArea();
    // Centres the panel: 200 wide in an area from 0 to 240, it starts at 0 + (240 - 200) / 2 = 20.
    m_rect = RECT::At({area.left + (area.Width() - size.cx) / 2, area.top + (area.Height() - size.cy) / 2}, size);
    return true;
}

bool CQV_EditNumDlg::InitEditorNum()
{
    // A panel larger than the area gets a negative corner, as 260 in 240 gives -10. That is only
    // logged, and the panel still opens.
    if (m_rect.left < 0 || m_rect.top < 0) {
        qv::Log("CQV_EditNumDlg::Create: WARNING: Error rect: %d %d %d %d!\r\n", m_rect.left, m_rect.top,
                m_rect.Width(), m_rect.Height());
    }
    const qv::DisplayDC screen;
    // The control's rectangle counts from the panel's own corner, but its background is taken from
    // the screen, so the offset leads from one to the other.
    if (!m_EditNum.Create(m_hWnd, {.bkgndDC = screen,
                                   .bkgndOffset = {m_rect.left, m_rect.top},
                                   .rect = RECT::Of(m_rect.Size()),
                                   .style = m_style,
                                   .menuKey = g_AppConfig.KEY_MAPPING.POPMENU_KEY}))
        return false;
    m_EditNum.AttachMessage(WM_PUB_EDITOR_RETURN, WM_PUB_EDITOR_CANCEL);
    return true;
}

void CQV_EditNumDlg::OnEditorNumOK(WPARAM code)
{
    if (code != CTL_NOTIFY_CLICK)
        return;
    // With either of these styles the control has asked the check during editing, so OK does not
    // ask it again.
    const bool checkedAlready = m_style & (EDITNUM_CHECK_AND_UNDO | EDITNUM_CHECK_ALWAYS);
    if (checkedAlready || m_EditNum.Check())
        EndDialog(IDOK);
    else
        CQV_MsgBoxDlg::MessageBox("MESSAGE", "ERROR_DATA", MSGBOX_OK, m_hWnd);
}

void CQV_EditNumDlg::OnEditorNumCancel(WPARAM code)
{
    if (code == CTL_NOTIFY_CLICK)
        EndDialog(IDCANCEL);
}
