// Recording, pausing and stopping, the 100 ms clock and the time bar.
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/media/media_api.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub_constants.h"
#include "apppub/recording/record_names.h"
#include "audio/recorder/audiorec_dlg.h"
#include "audio/recorder/messages.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/sound/wave_in.h"
#include "platform/window/window.h"

namespace {

constexpr UINT kClockTimer = 100;
constexpr UINT kClockMs = 100;
/// The clock reads the time every second tick, and blinks the light every ninth.
constexpr DWORD kTicksPerReading = 2;
constexpr DWORD kTicksPerBlink = 9;
/// So long before the end, a screen saver in front is closed, so that the end can be seen.
constexpr DWORD kEndWarningMs = 2000;
constexpr WORD kRecordLed = LED_RECORDER_RECORDING;

const auto& Durations()
{
    return g_AppConfig.ADOREC.REC_DURATION;
}

/// The recording light shares its line with another function where the configuration says so.
bool LedLineIsShared()
{
    const auto& functions = g_AppConfig.LED_IO_FUNC;
    const WORD light = functions[LED_RECORDER_RECORDING];
    return light != 0 && (light == functions[LED_SECOND] || light == functions[LED_THIRD]);
}

UINT ErrorText(REC_ERROR error, std::string_view& key)
{
    switch (error) {
    case REC_ERROR_NOT_INITIALISED:
        key = "NOT_INIT";
        break;
    case REC_ERROR_RECORDING:
        key = "DEVICE_BUSY";
        break;
    case REC_ERROR_CREATE_FILE:
        key = "CREATE_FILE_FAIL";
        break;
    default:
        key = "START_RECORD_FAIL";
        break;
    }
    return MSGBOX_OK;
}

} // namespace

void CQV_AudioRecDlg::SwitchRecordLed(bool on)
{
    if (on || !LedLineIsShared())
        CQV_DeviceAPI::SwitchLED(kRecordLed, on);
}

void CQV_AudioRecDlg::OnRecordCommand(LPARAM lParam)
{
    switch (m_state) {
    case ADOREC_RECORDING:
        if (m_ui.NO_UI_MODE) {
            OnStop(lParam);
            return;
        }
        m_waveForm.Stop();
        m_RecordAPI.PauseRec(true);
        KillTimer(kClockTimer);
        Enter(ADOREC_REC_PAUSED);
        break;
    case ADOREC_REC_PAUSED:
        m_waveForm.Start();
        m_RecordAPI.PauseRec(false);
        SetTimer(kClockTimer, kClockMs);
        Enter(ADOREC_RECORDING);
        break;
    case ADOREC_READY:
        StartRecord();
        break;
    default:
        break;
    }
}

void CQV_AudioRecDlg::StartRecord()
{
    // The list knows the names; a file that it does not list is never overwritten either.
    const std::u16string folder = CQV_Pub::GetAppDir(ADOREC_DIR);
    const auto name = qv::FirstFreeRecordName(u"Rec", [&](std::u16string_view candidate) {
        return m_files.Find(candidate) != CQV_FileManage::kNotFound
               || CQV_FileManage::IsExist(folder + std::u16string(candidate));
    });
    if (!name) {
        if (m_ui.NO_UI_MODE)
            PostMessage(WM_PUB_CLOSE_WND);
        else
            CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "START_RECORD_FAIL", MSGBOX_OK, m_hWnd);
        return;
    }
    const std::u16string path = folder + *name;
    DWORD seconds = m_RecordAPI.GetMaxRecDuration(REC_FILE_MP3, path, Durations()[kRecLongest]);
    if (!m_ui.NO_UI_MODE) {
        if (seconds == 0) {
            CQV_MsgBoxDlg::MessageBox("MESSAGE", "DISK_FULL", MSGBOX_OK, m_hWnd);
            return;
        }
        if (seconds < Durations()[kRecWarning]) {
            CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "SPACE_FEW", MSGBOX_CLOSE_SOON, m_hWnd);
            Redraw();
        }
    } else if (seconds < Durations()[kRecWarning] && m_files.GetCount() > 0) {
        // Without a screen the oldest recording makes room, but only where that gives more time to record.
        const DWORD wouldFit =
            m_RecordAPI.GetMaxRecDuration(REC_FILE_MP3, path, Durations()[kRecLongest], m_files.GetFileSizeByID(0));
        if (wouldFit > seconds && CQV_FileManage::DeletePath(m_files.GetFullPathByID(0)) == FILMNG_NO_ERROR) {
            m_list.StopAutoDraging(); // its thread draws the names from the listing
            m_files.RemoveAt(0);
            seconds = m_RecordAPI.GetMaxRecDuration(REC_FILE_MP3, path, Durations()[kRecLongest]);
        }
    }
    if (m_ui.NO_UI_MODE && seconds == 0) {
        qv::Log("CQV_AudioRecDlg::OnRecord: no room to record!\r\n");
        PostMessage(WM_PUB_CLOSE_WND);
        return;
    }

    REC_ERROR error = REC_ERROR_NONE;
    // The error is passed by reference, so the log reads it after StartRec has set it.
    if (!qv::Succeeded(m_RecordAPI.StartRec(REC_FILE_MP3, path, WAVE_IN_MICROPHONE, &error),
                       "CQV_AudioRecDlg::OnRecord: m_RecordAPI.StartRec return FALSE, error %d!\r\n", error)) {
        if (m_ui.NO_UI_MODE) {
            // Without a screen nothing else could end the program.
            PostMessage(WM_PUB_CLOSE_WND);
            return;
        }
        std::string_view key;
        const UINT style = ErrorText(error, key);
        CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", key, style, m_hWnd);
        return;
    }
    m_recordPath = path;
    m_position = 0;
    m_length = seconds * qv::kMsPerSecond;
    m_ticks = 0;
    m_waveForm.SetPlayFlag(false);
    m_waveForm.Start();
    SwitchRecordLed(true);
    CQV_Pub::DisableUserOper(USER_OPER_ALL);
    SetTimer(kClockTimer, kClockMs);
    if (m_timeBar.IsValid()) {
        m_timeBar.SetShowRemain(m_ui.SHOW_REMAIN_TIME[ADOREC_UI::kRemainWhileRecording] != 0);
        m_timeBar.DisableSendMsg(true);
        m_timeBar.SetDuration(m_length);
        m_timeBar.SetCurPos(0);
    }
    CQV_Pub::DisableAutoPowerOff(true);
    Enter(ADOREC_RECORDING);
    UpdateTimeBar();
}

void CQV_AudioRecDlg::OnStop(LPARAM silent)
{
    if (qv::recorder::IsRecording(m_state))
        StopRecord(silent != 0);
    else if (qv::recorder::IsPlaying(m_state))
        StopPlay();
}

void CQV_AudioRecDlg::StopRecord(bool silent)
{
    const DWORD recordedMs = m_RecordAPI.GetCurRecDuration();
    // A write that failed has ended the recording already; it is still left to be finished here.
    const RecordingLoss loss = m_RecordAPI.GetLoss();
    if (!qv::Succeeded(m_RecordAPI.StopRec(), "CQV_AudioRecDlg::OnRecord: m_RecordAPI.StopRec return FALSE!\r\n")
        && loss == RecordingLoss::None && m_RecordAPI.GetLoss() == RecordingLoss::None)
        return;
    m_waveForm.Stop();
    SwitchRecordLed(false);
    KillTimer(kClockTimer);
    m_position = 0;
    m_length = 0;
    m_timeBar.SetShowRemain(false);
    Enter(ADOREC_READY);
    const bool tells = !silent && !m_ui.NO_UI_MODE;

    const bool tooShort = recordedMs < Durations()[kRecShortest] * qv::kMsPerSecond;
    // A file that could not be completed is not left to look like a recording, nor one cut too short.
    const bool lost =
        m_RecordAPI.GetLoss() == RecordingLoss::Lost || (m_RecordAPI.GetLoss() == RecordingLoss::Cut && tooShort);
    if (lost || tooShort) {
        CQV_FileManage::DeletePath(m_recordPath);
        m_recordPath = m_lastSavedPath;
        UpdateFileName(false);
        ShowIdleTimeBar(false);
        Redraw();
        if (tells)
            CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", lost ? "REC_WRITE_FAIL" : "REC_TOO_SHORT",
                                      lost ? MSGBOX_OK : MSGBOX_CLOSE_LAST, m_hWnd);
    } else {
        UpdateFileName();
        ShowIdleTimeBar(true);
        CQV_Pub::PostMessageToWindow(WM_PUB_FILESYS_CHANGED, {}, 5);
        m_list.StopAutoDraging();
        if (const int index = m_files.Add(m_recordPath); index != CQV_FileManage::kNotFound && HasList()) {
            m_list.InsertItem(index, true);
            m_list.SetFocItem(index);
            m_list.Update();
        }
        UpdateButtons(false);
        Redraw();
        m_lastSavedPath = m_recordPath;
        if (tells && m_RecordAPI.GetLoss() == RecordingLoss::Cut)
            CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "REC_WRITE_CUT", MSGBOX_OK, m_hWnd);
        else if (tells)
            CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "FILE_SAVED", MSGBOX_CLOSE_LAST, m_hWnd);
    }
    CQV_Pub::DisableAutoPowerOff(false);
    if (m_ui.NO_UI_MODE)
        PostMessage(WM_PUB_CLOSE_WND);
}

void CQV_AudioRecDlg::OnClock()
{
    ++m_ticks;
    CQV_Pub::DisableUserOper(USER_OPER_NONE);
    if (m_ticks % kTicksPerReading == 0) {
        m_timeBar.DisableSendMsg(false);
        if (m_state == ADOREC_PLAYING) {
            qv::MediaApi::GetCurrentPosition(m_position);
        } else if (m_state == ADOREC_RECORDING) {
            m_position = m_RecordAPI.GetCurRecDuration();
        }
        UpdateTimeBar();
    }
    if (m_state == ADOREC_RECORDING && m_ticks % kTicksPerBlink == 0)
        SwitchRecordLed(m_ticks / kTicksPerBlink % 2 == 1);
    if (m_waveForm.IsValid() && IsWindowVisible() && !CQV_Pub::IsReturningHome()
        && (m_state == ADOREC_RECORDING || m_state == ADOREC_PLAYING)) {
        const auto& percent = g_AppConfig.ADOREC.WAV_DAT_PERCENT;
        m_waveForm.Draw(m_bkgndDC.GetHdc(),
                        m_state == ADOREC_RECORDING ? percent[kWaveWhileRecording] : percent[kWaveWhilePlaying]);
    }
}

void CQV_AudioRecDlg::UpdateTimeBar(bool redraw)
{
    switch (m_state) {
    case ADOREC_READY:
        ShowIdleTimeBar(redraw);
        return;
    case ADOREC_PLAYING:
        m_timeBar.SetCurPos(std::min(m_position, m_length));
        break;
    case ADOREC_RECORDING:
        if (m_position < m_length) {
            m_timeBar.SetCurPos(m_position);
            if (m_length - m_position <= kEndWarningMs) {
                const HWND front = GetForegroundWindow();
                const std::u16string title = GetWindowText(front);
                if (title == u"CQV_ScrnSvClockDlg" || title == u"CQV_ScrnSvBubbleDlg") {
                    ::PostMessage(front, WM_PUB_CLOSE_WND, 0, 0);
                    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
                    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_POP_PUB_DLG, 1, PUB_DLG_USB_ATTACH);
                }
            }
        } else {
            if (m_position == m_length)
                m_timeBar.SetCurPos(m_position);
            PostMessage(WM_ADOREC_STOP);
        }
        break;
    default:
        return;
    }
    if (redraw && m_timeBar.IsValid())
        m_timeBar.Update();
}

void CQV_AudioRecDlg::ShowIdleTimeBar(bool redraw)
{
    if (!m_timeBar.IsValid())
        return;
    if (m_ui.SHOW_REMAIN_TIME[ADOREC_UI::kRemainWhileIdle]) {
        const DWORD cap = qv::recorder::IsRecording(m_state) ? Durations()[kRecLongest] : 0;
        m_timeBar.SetCurPos(0);
        m_timeBar.SetDuration(m_RecordAPI.GetMaxRecDuration(REC_FILE_MP3, CQV_Pub::GetAppDir(NAND_FLASH_DIR), cap)
                              * qv::kMsPerSecond);
    } else {
        m_timeBar.Clean();
    }
    if (redraw) {
        m_timeBar.Update();
        DrawWaitingWave();
    }
}
