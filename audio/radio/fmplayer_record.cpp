// Recording what the radio receives into ReFM%04d.mp3, with the elapsed and the remaining time.
#include "audio/radio/fmplayer_record.h"
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/recording/record_names.h"

#include "audio/radio/fmplayer_dlg.h"
#include "audio/radio/images.h"
#include "audio/radio/messages.h"
#include "core/util/log.h"
#include "core/util/string_util.h"
#include "core/util/time_util.h"
#include "platform/kernel/clock.h"
#include "platform/sound/wave_in.h"

namespace {

constexpr UINT kRecordTickMs = 200;

const auto& RecordDurations()
{
    return g_AppConfig.ADOREC.REC_DURATION;
}

} // namespace

namespace qv::radio {

bool FmRecording::IsAreaValid() const
{
    return m_dlg.m_ui.RECORD.SUPPORT_RECORD && m_dlg.m_workDC.IsValid() && !m_dlg.m_ui.RECORD.AREA.IsEmpty();
}

void FmRecording::OnRecord()
{
    if (m_dlg.m_search.IsSearching())
        return;
    if (m_recording)
        Stop(false);
    else
        Start();
}

void FmRecording::Start()
{
    if (!m_RecordAPI.IsValid()
        && !qv::Succeeded(
            m_RecordAPI.Init(m_dlg.m_hWnd, g_AppConfig.ADOREC.FRAME_DURATION, WM_FMPLY_REC_DATA, WM_FMPLY_RECORD_END),
            "CQV_FMPlayerDlg::Record: m_RecordAPI.Init() return FALSE!\r\n")) {
        m_dlg.PostMessage(WM_FMPLY_ERROR_MSG, kStartRecordFail);
        return;
    }
    const std::u16string folder = CQV_Pub::GetAppDir(ADOREC_DIR);
    const auto name = qv::FirstFreeRecordName(
        u"ReFM", [&](std::u16string_view name) { return CQV_FileManage::IsExist(folder + std::u16string(name)); });
    if (!name) {
        CQV_MsgBoxDlg::MessageBox(g_RecLangIni, "MESSAGE", "START_RECORD_FAIL", MSGBOX_OK, m_dlg.m_hWnd);
        return;
    }
    const std::u16string path = folder + *name;
    const DWORD seconds = m_RecordAPI.GetMaxRecDuration(REC_FILE_MP3, path, RecordDurations()[kRecLongest]);
    if (seconds == 0) {
        CQV_MsgBoxDlg::MessageBox("MESSAGE", "DISK_FULL", MSGBOX_OK, m_dlg.m_hWnd);
        return;
    }
    if (seconds < RecordDurations()[kRecWarning])
        CQV_MsgBoxDlg::MessageBox(g_RecLangIni, "MESSAGE", "SPACE_FEW", MSGBOX_CLOSE_SOON, m_dlg.m_hWnd);
    if (!m_RecordAPI.StartRec(REC_FILE_MP3, path, WAVE_IN_RADIO)) {
        CQV_MsgBoxDlg::MessageBox(g_RecLangIni, "MESSAGE", "START_RECORD_FAIL", MSGBOX_OK, m_dlg.m_hWnd);
        return;
    }
    m_recordPath = path;
    m_maxRecordMs = seconds * qv::kMsPerSecond;
    m_secondsLeftShown = seconds;
    m_recording = true;
    m_dlg.SetTimer(kTimer, kRecordTickMs);
    DrawArea();
    m_dlg.UpdateRecordButton(true);
}

void FmRecording::Stop(bool silent)
{
    m_recording = false;
    m_dlg.KillTimer(kTimer);
    const DWORD recordedMs = m_RecordAPI.GetCurRecDuration();
    // A write that failed has ended the recording already, and this finds it finished.
    m_RecordAPI.StopRec();
    const RecordingLoss loss = m_RecordAPI.GetLoss();
    DrawArea();
    // The button shows that it records again before any box about this recording comes up in front of it.
    m_dlg.UpdateRecordButton(true);

    const bool tooShort = recordedMs < RecordDurations()[kRecShortest] * qv::kMsPerSecond;
    // A file that could not be completed is not left to look like a recording, nor one cut too short.
    if (loss == RecordingLoss::Lost || (loss == RecordingLoss::Cut && tooShort)) {
        CQV_FileManage::DeletePath(m_recordPath);
        if (!silent)
            CQV_MsgBoxDlg::MessageBox(g_RecLangIni, "MESSAGE", "REC_WRITE_FAIL", MSGBOX_OK, m_dlg.m_hWnd);
    } else if (tooShort) {
        // Fewer seconds than the shortest recording were taken: nothing is kept.
        CQV_FileManage::DeletePath(m_recordPath);
        if (!silent)
            CQV_MsgBoxDlg::MessageBox(g_RecLangIni, "MESSAGE", "REC_TOO_SHORT", MSGBOX_OK, m_dlg.m_hWnd);
    } else if (!silent && loss == RecordingLoss::Cut) {
        CQV_MsgBoxDlg::MessageBox(g_RecLangIni, "MESSAGE", "REC_WRITE_CUT", MSGBOX_OK, m_dlg.m_hWnd);
    } else if (!silent) {
        // The text may break its line with \n; the name and then its folder go into its two conversions, each
        // on a line of its own, so that the box never breaks a line inside the name.
        const std::u16string text = CQV_String::TransferrMeaning(g_AppLangIni.ReadText("MESSAGE", "FILE_SAVED_TO"));
        const std::size_t nameAt = m_recordPath.find_last_of(u'\\') + 1;
        // The folder as the file manager names it: "Device\Recordings".
        std::u16string folder =
            CQV_FileManage::ReplaceUserDriverName(m_recordPath.substr(0, nameAt > 0 ? nameAt - 1 : 0));
        if (folder.starts_with(u'\\'))
            folder.erase(0, 1);
        CQV_MsgBoxDlg::MessageBox(qv::Format(text, m_recordPath.substr(nameAt), folder), MSGBOX_OK, m_dlg.m_hWnd);
    }
}

void FmRecording::OnClock()
{
    const DWORD elapsed = m_RecordAPI.GetCurRecDuration();
    if (elapsed >= m_maxRecordMs) {
        m_dlg.PostMessage(WM_FMPLY_RECORD_END);
        return;
    }
    if (const DWORD left = (m_maxRecordMs - elapsed) / qv::kMsPerSecond; left < m_secondsLeftShown) {
        m_secondsLeftShown = left;
        DrawArea();
    }
}

void FmRecording::DrawArea(HDC dc)
{
    if (!IsAreaValid())
        return;
    const auto& layout = m_dlg.m_ui.RECORD;
    const RECT& area = layout.AREA;
    m_dlg.m_workDC.BitBlt(area.left, area.top, area.Width(), area.Height(), m_dlg.m_bkgndDC, area.left, area.top);
    if (m_recording) {
        const COLORREF color = CQV_Pub::GetSysColor(layout.TXT_PARAM.color);
        const int size = layout.TXT_PARAM.fontSize;
        const HDC work = m_dlg.m_workDC.GetHdc();
        if (layout.ONLY_DISP_FLAG) {
            CTL_DrawText(work, m_dlg.Text("RECORD_FLAG"), area, color, size, qv::kCenteredLine);
        } else {
            const DWORD elapsed = std::min(m_RecordAPI.GetCurRecDuration(), m_maxRecordMs) / qv::kMsPerSecond;
            const DWORD second = layout.SHOW_REMAIN_TIME ? (m_maxRecordMs / qv::kMsPerSecond) - elapsed
                                                         : m_maxRecordMs / qv::kMsPerSecond;
            CTL_DrawMultiLineText(work,
                                  qv::Format(u"%s\r\n%s", m_dlg.Text("CUR_RECORD_TIME"), m_dlg.Text("TTL_RECORD_TIME")),
                                  area, color, size, 0);
            RECT times = area;
            times.left += layout.TIME_OFFSET;
            CTL_DrawMultiLineText(work,
                                  qv::Format(u"%s\r\n%s", CQV_Time::ConvertSecondsToHHMMSS(elapsed, HHMMSS_UNPADDED),
                                             CQV_Time::ConvertSecondsToHHMMSS(second, HHMMSS_UNPADDED)),
                                  times, color, size, 0);
        }
    }
    if (dc) {
        BitBlt(dc, area.left, area.top, area.Width(), area.Height(), m_dlg.m_workDC.GetHdc(), area.left, area.top);
        return;
    }
    const qv::WindowDC window(m_dlg.m_hWnd);
    BitBlt(window, area.left, area.top, area.Width(), area.Height(), m_dlg.m_workDC.GetHdc(), area.left, area.top);
}

} // namespace qv::radio
