// Playing the recordings, one after another, and seeking.
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/media/media_api.h"
#include "audio/recorder/audiorec_dlg.h"
#include "audio/recorder/messages.h"
#include "core/util/log.h"

namespace {

constexpr UINT kClockTimer = 100;
constexpr UINT kClockMs = 100;
constexpr UINT kRepeatAll = 2;

} // namespace

void CQV_AudioRecDlg::OnPlay()
{
    switch (m_state) {
    case ADOREC_PLAYING:
        if (!CQV_AudioAPI::Pause())
            return;
        m_waveForm.Stop();
        m_timeBar.DisableSendMsg(true);
        Enter(ADOREC_PLAY_PAUSED);
        break;
    case ADOREC_PLAY_PAUSED:
        if (!CQV_AudioAPI::Resume())
            return;
        m_waveForm.Start();
        m_timeBar.DisableSendMsg(false);
        Enter(ADOREC_PLAYING);
        break;
    case ADOREC_READY:
        if (m_files.GetCount() == 0 && (HasList() || m_recordPath.empty())) {
            CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "NO_RECORD_FILE", MSGBOX_CLOSE_LATER, m_hWnd);
            return;
        }
        PlayFocused();
        break;
    default:
        break;
    }
}

bool CQV_AudioRecDlg::PlayFocused()
{
    m_playPath = HasList() ? m_files.GetFullPathByID(m_list.GetFocItemID()) : m_recordPath;
    m_fileInfo = {};
    if (CQV_AudioAPI::PlayFromFile(m_hWnd, m_notifyMessage, m_playPath, m_fileInfo) != MEDIA_ERROR_NONE)
        return false;
    m_waveForm.SetPlayFlag(true);
    m_waveForm.Start();
    CQV_Pub::DisableUserOper(USER_OPER_ALL);
    SetTimer(kClockTimer, kClockMs);
    m_position = 0;
    m_ticks = 0;
    DWORD duration = 0;
    qv::MediaApi::GetDuration(duration);
    m_length = duration;
    qv::Log("CQV_AudioRecDlg::Onplay m_dwRecTotalTime= %d\r\n", m_length);
    if (m_timeBar.IsValid()) {
        m_timeBar.SetShowRemain(false);
        m_timeBar.DisableSendMsg(false);
        m_timeBar.DisableFocus(false);
        m_timeBar.SetDuration(m_length);
        m_timeBar.SetCurPos(0);
    }
    CQV_Pub::DisableAutoPowerOff(true);
    Enter(ADOREC_PLAYING);
    UpdateTimeBar();
    return true;
}

void CQV_AudioRecDlg::StopPlay()
{
    m_waveForm.Stop();
    CQV_AudioAPI::Stop();
    KillTimer(kClockTimer);
    m_position = 0;
    m_length = 0;
    m_timeBar.DisableSendMsg(true);
    m_timeBar.DisableFocus();
    CQV_Pub::DisableAutoPowerOff(false);
    Enter(ADOREC_READY);
    ShowIdleTimeBar(true);
}

void CQV_AudioRecDlg::OnPlayerNotify()
{
    const NTDV_NOTIFY notify = qv::MediaApi::GetNotify();
    if (notify != NTDV_NOTIFY_PLAY_COMPLETE) {
        qv::LogTagged("ADOPLY", "CQV_AudioRecDlg::OnPlayerNotify, nNotify = 0x%x!\r\n", {static_cast<int>(notify)});
        return;
    }
    qv::Log("CQV_AudioRecDlg::OnPlayerNotify, nNotify = NTDV_NOTIFY_PLAY_COMPLETE!\r\n");
    if (!qv::recorder::IsPlaying(m_state))
        return;
    StopPlay();
    if (!HasList() || m_files.GetCount() == 0)
        return;
    // The list plays round and round; a focus that the user moved meanwhile is played next.
    DWORD focus = static_cast<DWORD>(m_list.GetFocItemID());
    if (m_files.GetFullPathByID(static_cast<int>(focus)) == m_playPath) {
        CQV_Pub::GetNextByRepeatMode(focus, static_cast<DWORD>(m_files.GetCount()), kRepeatAll, /*next=*/true,
                                     /*manual=*/false);
        m_list.SetFocItem(static_cast<int>(focus));
        if (IsForeground())
            m_list.Update();
    }
    PlayFocused();
}

void CQV_AudioRecDlg::OnSeek(WPARAM code, LPARAM position)
{
    if (code != CTL_NOTIFY_CHANGED || !qv::recorder::IsPlaying(m_state))
        return;
    m_position = qv::recorder::SeekTarget(static_cast<DWORD>(position), m_fileInfo.duration);
    qv::MediaApi::SetCurrentPosition(m_position);
    UpdateTimeBar();
}
