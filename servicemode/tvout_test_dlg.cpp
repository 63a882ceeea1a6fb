/*
 * Runs the test that sends the picture to an external screen. A click in the list of outputs
 * reaches OnChoice, which checks that something is attached, switches the output and sets
 * m_switched. The next key released then goes through HandleTestInput to SwitchBack, which returns
 * the picture to the device and shows the result buttons. m_switched thus decides whether a key
 * ends the viewing, while m_shownOn keeps the last output's name for the summary.
 */
#include "servicemode/tvout_test_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "servicemode/engmode_ui.h"

using qv::Format;
using qv::Log;

using namespace qv::engmode;

CQV_EMTvOutTestDlg::CQV_EMTvOutTestDlg(BYTE item, bool automatic, HWND parent)
    : TestDialog("CQV_EMTvOutTestDlg", item, automatic, parent)
{
    On(WM_EMTEST_TVOUT_LIST, [this](WPARAM code) {
        if (code == CTL_NOTIFY_CLICK)
            OnChoice();
    });
}

bool CQV_EMTvOutTestDlg::InitTest()
{
    if (!qv::Succeeded(m_outputs.Create(m_hWnd, {.hBkgndDC = m_EmTemplate.Background().GetHdc(),
                                                 .Mode = LISTCTRL_TEXT_ONLY | LISTCTRL_CALLBACK_OFF,
                                                 .Rect = g_EngModeUI.FM_LIST_RECT}),
                       "CQV_EMTvOutTestDlg::OnInitDialog:InitListCtrl return FALSE!\r\n"))
        return false;
    m_outputs.AttachMessage(WM_EMTEST_TVOUT_LIST);
    m_outputs.DisableInertia();
    const auto& config = g_AppConfig;
    // The smaller of the two bounds the loop, so a configured count larger than the list cannot
    // read past its end.
    const std::size_t count = std::min<std::size_t>(config.TVOUT_TYPE_NUM, config.TVOUT_TYPE_LIST.size());
    const TVOUT_TYPE current = CQV_DeviceAPI::GetTvOutType();
    for (std::size_t i = 0; i < count; ++i) {
        const auto type = static_cast<TVOUT_TYPE>(config.TVOUT_TYPE_LIST[i]);
        m_outputs.AddItem(CQV_DeviceAPI::GetTvOutName(type));
        // Row and type are added together, so that a row's index finds its type in OnChoice.
        m_types.push_back(type);
        if (type == current)
            m_outputs.SetFocItem(static_cast<int>(i));
    }
    return true;
}

void CQV_EMTvOutTestDlg::OnChoice()
{
    if (!m_outputs.HasFocItem() || static_cast<std::size_t>(m_outputs.GetFocItemID()) >= m_types.size())
        return;
    const TVOUT_TYPE type = m_types[m_outputs.GetFocItemID()];
    if (type == TVOUT_LCD) {
        if (m_switched)
            SwitchBack();
        return;
    }
    if (CQV_DeviceAPI::IsInHdmiMode(type) && !CQV_DeviceAPI::CheckHDMI()) {
        CQV_MsgBoxDlg::MessageBox("MESSAGE", "HDMI_DETACHED");
        return;
    }
    if (CQV_DeviceAPI::IsInTvOutMode(type) && !CQV_DeviceAPI::CheckTvOut()) {
        CQV_MsgBoxDlg::MessageBox("MESSAGE", "TVOUT_DETACHED");
        return;
    }
    CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "TV_OUT_INFOR", MSGBOX_CLOSE_SOON);
    // The posted request brings no result back, so m_switched is set at once. SetTvOutType answers
    // directly, and a false leaves m_switched clear and m_shownOn as it was.
    if (g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] == TVOUT_BY_DISPLAY_MODE) {
        CQV_Pub::PostMessageToWindow(WM_PUB_CHANGE_TVOUT, {}, type);
        m_switched = true;
    } else {
        m_switched = CQV_DeviceAPI::SetTvOutType(type);
    }
    if (m_switched)
        m_shownOn = CQV_DeviceAPI::GetTvOutName(type);
}

RECT CQV_EMTvOutTestDlg::SummaryPanel() const
{
    return SummaryBeside(g_EngModeUI.FM_LIST_RECT);
}

std::u16string CQV_EMTvOutTestDlg::Seen() const
{
    if (m_shownOn.empty())
        return qv::engmode::Text("ENG_MODE", "TVOUT_SEEN_NONE");
    return qv::FormatList(qv::engmode::Text("ENG_MODE", "TVOUT_SEEN"), {m_shownOn});
}

void CQV_EMTvOutTestDlg::SwitchBack()
{
    CQV_DeviceAPI::SetTvOutType(TVOUT_LCD);
    m_switched = false;
    ShowButtons();
}

bool CQV_EMTvOutTestDlg::HandleTestInput(MSG& msg)
{
    if (m_switched && msg.message == WM_KEYUP) {
        SwitchBack();
        return true;
    }
    return false;
}

void CQV_EMTvOutTestDlg::OnResultButton(RESULT_BUTTON button)
{
    const ButtonOutcome outcome = OutcomeOf(button, IsAutomatic());
    if (!outcome.RunsAgain()) {
        Finish(outcome);
        return;
    }
    // The tester picks the output again.
    HideButtons();
    // RESULT_BUTTON_FAIL_OR_AGAIN gets this far only when the test is run by hand, and starts
    // again from the first row; RESULT_BUTTON_AGAIN leaves the focus where it was.
    if (button == RESULT_BUTTON_FAIL_OR_AGAIN) {
        m_outputs.SetFocItem(0);
        m_outputs.Update();
    }
}
