// Recording what the radio receives: the file, its clock, and the area that shows the elapsed and the
// remaining time.
#pragma once

#include "apppub/recording/record_api.h"

#include <string>

class CQV_FMPlayerDlg;

namespace qv::radio {

class FmRecording {
public:
    explicit FmRecording(CQV_FMPlayerDlg& dialog) : m_dlg(dialog) {}

    bool IsRecording() const { return m_recording; }
    /// The file being recorded, or the one recorded last.
    const std::u16string& Path() const { return m_recordPath; }
    /// Starts a recording, or stops the one that runs.
    void OnRecord();
    void Stop(bool silent);
    void OnClock();
    /// With a context, as part of drawing the whole dialog; else straight to the window.
    void DrawArea(HDC dc = nullptr);
    void WriteData(WPARAM bytes, LPARAM index) { m_RecordAPI.WriteAudioFile(bytes, index); }
    void UnInit() { m_RecordAPI.UnInit(); }

    static constexpr UINT kTimer = 101;

private:
    void Start();
    bool IsAreaValid() const;

    CQV_FMPlayerDlg& m_dlg;
    CQV_RecordAPI m_RecordAPI;
    bool m_recording = false;
    std::u16string m_recordPath;
    DWORD m_maxRecordMs = 0;
    DWORD m_secondsLeftShown = 0;
};

} // namespace qv::radio
