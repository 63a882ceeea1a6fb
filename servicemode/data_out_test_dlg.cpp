#include "servicemode/data_out_test_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/media/media_api.h"
#include "core/state/top_bar.h"
#include "servicemode/engmode_ui.h"

using qv::Format;
using qv::Log;

namespace {

/// A box that closes by itself, so that an automatic run goes on.
constexpr UINT kNoticeBox = MSGBOX_CLOSE_SOON;

} // namespace

CQV_EMDataOutTestDlg::CQV_EMDataOutTestDlg(BYTE item, bool automatic, HWND parent)
    : TestDialog("CQV_EMDataOutTestDlg", item, automatic, parent)
{
}

void CQV_EMDataOutTestDlg::StartTest()
{
    if (Item() == ENGMODE_ITEM_SPEAKER) {
        Log("Enter CQV_EMDataOutTestDlg::SpeakerTest()!\r\n");
        m_seen = PlayTone() ? "TONE_SEEN_SPEAKER" : "TONE_SEEN_FAILED";
    } else {
        Log("Enter CQV_EMDataOutTestDlg::EarphoneTest()!\r\n");
        if (CQV_TopBar::GetValue(TOPBAR_EARPHONE) != 0) {
            m_seen = PlayTone() ? "TONE_SEEN_EARPHONE" : "TONE_SEEN_FAILED";
        } else {
            Log("CQV_EMDataOutTestDlg::EarphoneTest Earphone is not inserted!\r\n");
            m_seen = "TONE_SEEN_NO_EARPHONE";
            CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "INSERT_EARPHONE", kNoticeBox);
        }
    }
    ShowButtons();
}

bool CQV_EMDataOutTestDlg::PlayTone()
{
    CQV_AudioAPI::Stop();
    m_playInfo = {};
    return CQV_AudioAPI::PlayFromFile(m_hWnd, 0, g_PubUI.DEF_PUBPATH.ALARM_TONE_DEF_PATH.view(), m_playInfo)
           == MEDIA_ERROR_NONE;
}

std::u16string CQV_EMDataOutTestDlg::Seen() const
{
    return m_seen.empty() ? std::u16string() : qv::engmode::Text("ENG_MODE", m_seen);
}

void CQV_EMDataOutTestDlg::StopTest()
{
    CQV_AudioAPI::Stop();
}
