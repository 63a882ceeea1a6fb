// Taking pictures, one at a time, in a burst or after the self-timer, and recording video: the storage
// checks before them, the flash, the shutter sound, the recording LED and the recording's time limits.
#pragma once

#include "apppub/camera/camera_api.h"
#include "camera/capture_store.h"

class CQV_CameraDlg;

namespace qv::camera {

class Capture {
public:
    explicit Capture(CQV_CameraDlg& dialog) : m_dlg(dialog) {}

    /// The capture key: a picture, a burst or the self-timer; or starting or stopping a recording.
    void OnCapture();
    void OnCaptureMultiImage();
    void SelfShooting();
    void TickSelfTimer();
    /// A single picture, for the worker thread: BeginShot has made ready, FinishShot ends it.
    NTCAM_RESULT TakeShot(DWORD number);
    bool FinishShot(NTCAM_RESULT result);
    void OnBurstDone(NTCAM_RESULT result);
    void ThreadFuncPlayCapSound();
    void FlashOff();

    bool StopRecordVideo();
    void UpdateRecTime(bool redraw);
    void OnStartAvInRecord(WPARAM wParam, LPARAM lParam);
    void SwitchLed(bool on);
    /// The seconds of the running recording that the overlay shows.
    DWORD RecordedSeconds() const { return m_nRecShownSecs; }

    bool CheckAvInStorage();
    DWORD GetLeftPicNum(DWORD dcMode) const;
    DWORD GetLeftRecTime(DWORD dvMode, bool forRecording) const;

private:
    bool CheckDiskSpace();
    bool CheckCaptureStorage();
    bool CheckRecordStorage();
    bool CheckStorage(UINT question, CaptureStore::Kind kind);
    bool CaptureOneImage();
    bool BeginShot();
    NTCAM_RESULT CaptureMultiImage(DWORD first);
    void CancelSelfShooting();
    void RestartAfterFailedCapture();
    bool FlashFor(DWORD flashSetting);
    bool StartRecordVideo();

    CQV_CameraDlg& m_dlg;
    bool m_bFlashLightOn = false;
    /// Pictures in the burst that is being taken.
    DWORD m_nBurstCount = 0;
    DWORD m_dwRecStartTick = 0;
    DWORD m_nRecShownSecs = 0;
    DWORD m_nRecLimit = 0;
};

} // namespace qv::camera
