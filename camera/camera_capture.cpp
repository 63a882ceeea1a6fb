// Pictures one at a time, in a burst or after the self-timer; the storage checks before them; the
// shutter sound; and video recording with its limits.
#include "apppub/media/wav_sound_play.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub_setting.h"
#include "camera/camera_dlg.h"
#include "camera/capture_space.h"
#include "camera/images.h"
#include "camera/messages.h"
#include "core/util/log.h"
#include "core/util/time_util.h"
#include "platform/kernel/clock.h"
#include "platform/storage/file_system.h"

namespace {

// The least time from the end of one picture to the start of the next; night mode has the longer
// one.
constexpr DWORD kShotSpacingMs = 500;
constexpr DWORD kNightShotSpacingMs = 1000;
constexpr DWORD kRestartPauseMs = 200;
constexpr DWORD kBurstSettleMs = 50;
constexpr std::u16string_view kShutterSound = u"CameraDCCapture.wav";

/// CAPTURE_VOL_PARAM[0]: one fixed volume, or off and on.
enum CAPTURE_VOLUME_KIND : WORD { kFixedVolume = 1, kVolumeOffOn = 2 };

} // namespace

// ---- Storage

bool CQV_CameraDlg::CheckDiskSpace()
{
    // Unknown free space counts as too little.
    const auto free = m_store.FreeSpace(m_nCamMode == CAM_MODE_DV ? CaptureStore::kVideos : CaptureStore::kPhotos);
    if (!free)
        return false;
    // With this much room the need is not worked out, so the mode checks below run only when space
    // is shorter.
    if (*free >= kAlwaysEnoughSpace)
        return true;

    std::optional<std::uint64_t> need;
    const DWORD mode = m_nCamMode;
    if (mode == CAM_MODE_DC) {
        // A burst must fit as a whole, so the need is that of the full run and not of its first
        // picture.
        const DWORD pictures = m_nShootMode == kBurst ? ListValue(g_CameraUI.CAMSET.MULTI_SHOOT_NUM_LIST,
                                                                  g_CameraSetting.MULTI_SHOOT_NUM_ID)
                                                      : 1;
        need = PhotoSpaceNeeded(m_nDcMode, pictures);
        if (!need) {
            CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::CheckDiskSpace: Unknown dc mode: %d\r\n", m_nDcMode);
            return false;
        }
    } else if (mode == CAM_MODE_DV) {
        need = VideoSpaceNeeded(m_nDvMode);
        if (!need) {
            CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::CheckDiskSpace: Unknown dv mode: %d\r\n", m_nDvMode);
            return false;
        }
    } else {
        CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::CheckDiskSpace: Unknown camera mode: %d\r\n", mode);
        return false;
    }
    // The comparison is strict: a need exactly equal to the free space is refused.
    if (*need < *free)
        return true;
    CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::CheckDiskSpace: need %d, free %d\r\n", *need, *free);
    return false;
}

/// Whether the capture may go on; otherwise says why, or asks whether to use the other storage.
bool CQV_CameraDlg::CheckStorage(BoxId question, CaptureStore::Kind kind)
{
    if (m_store.ExternalStorage()) {
        if (CheckDiskSpace())
            return true;
        // Without a UI nobody can answer a box, so the oldest file of this kind goes instead. The
        // current attempt is refused in both cases.
        if (NoUi() && question != kAvInStorageBox)
            m_store.DeleteOldest(kind);
        else
            PushErrorMsgBox(kNoticeBox, PublicText("MESSAGE", "DISK_FULL"));
        return false;
    }
    const auto& positions = g_AppConfig.CAMERA.STORAGE_POS_LIST;
    // With both positions set to 1 there is only a notice. Otherwise a yes/no box is pushed, and
    // its id tells the answer's handler which action was waiting.
    if (positions[0] == 1 && positions[1] == 1 && question != kAvInStorageBox)
        PushErrorMsgBox(kNoticeBox, Text("MESSAGE", "NO_EXTERNAL_STORAGE"));
    else
        PushMsgBox(
            question,
            Text("MESSAGE", question == kCaptureStorageBox ? "DC_NO_EXTERNAL_STORAGE" : "DV_NO_EXTERNAL_STORAGE"),
            MSGBOX_YES_NO);
    return false;
}

bool CQV_CameraDlg::CheckCaptureStorage()
{
    return CheckStorage(kCaptureStorageBox, CaptureStore::kPhotos);
}

bool CQV_CameraDlg::CheckRecordStorage()
{
    return CheckStorage(kRecordStorageBox, CaptureStore::kVideos);
}

bool CQV_CameraDlg::CheckAvInStorage()
{
    return CheckStorage(kAvInStorageBox, CaptureStore::kVideos);
}

DWORD CQV_CameraDlg::GetLeftPicNum(DWORD dcMode) const
{
    // Missing external storage and unreadable free space both end as 0 pictures left.
    const auto free = m_store.ExternalStorage() ? m_store.FreeSpace(CaptureStore::kPhotos) : std::nullopt;
    if (!free)
        return 0;
    if (dcMode >= std::size(s_DCModeInfo)) {
        qv::Log("CQV_CameraDlg::GetLeftPicNum unknown dc mode: %d\r\n", dcMode);
        return 0;
    }
    // Free numbers limit the result as well as free bytes, since file numbers stop at
    // kCaptureNumberLimit.
    return LeftPictures(*free, dcMode, kCaptureNumberLimit - static_cast<DWORD>(m_store.PhotoCount()));
}

DWORD CQV_CameraDlg::GetLeftRecTime(DWORD dvMode, bool forRecording) const
{
    const auto free = m_store.ExternalStorage() ? m_store.FreeSpace(CaptureStore::kVideos) : std::nullopt;
    if (!free)
        return 0;
    if (dvMode >= std::size(s_DVModeInfo)) {
        qv::Log("CQV_CameraDlg::GetLeftRecTime unknown dv mode: %d\r\n", dvMode);
        return 0;
    }
    // REC_DURATION[0] is the longest single recording; UpdateRecTime takes 0 there as no limit.
    return LeftRecordingSeconds(*free, dvMode, forRecording, g_AppConfig.CAMERA.REC_DURATION[0]);
}

// ---- The flash and the LED

bool CQV_CameraDlg::FlashFor(DWORD flashSetting)
{
    // The first flag turns the whole feature off. The second permits the automatic setting, which
    // then asks the engine whether the scene is dark.
    const auto& flash = g_AppConfig.CAMERA.FLASH_LIGHT_FLAG;
    if (flash[0] == 0)
        return false;
    if (flashSetting == FLASH_LIGHT_ON
        || (flashSetting == FLASH_LIGHT_AUTO && flash[1] != 0 && m_CameraAPI.NeedEnableNightMode())) {
        CQV_DeviceAPI::SwitchFlashLight(1);
        m_bFlashLightOn = true;
    }
    // Gives the state of the light, not whether this call switched it: a flash still on from
    // before also gives true.
    return m_bFlashLightOn;
}

void CQV_CameraDlg::FlashOff()
{
    // Acts only on a light that FlashFor switched on, so paths that used no flash may call this
    // too.
    if (m_bFlashLightOn) {
        CQV_DeviceAPI::SwitchFlashLight(0);
        m_bFlashLightOn = false;
    }
}

void CQV_CameraDlg::SwitchLed(bool on)
{
    if (g_AppConfig.LED_IO_FUNC[kRecordingLed] != 0)
        CQV_DeviceAPI::SwitchLED(kRecordingLed, on ? 1 : 0);
}

// ---- Pictures

void CQV_CameraDlg::OnCapture()
{
    // One key serves all the shooting modes; what it does depends on the camera mode and on what
    // is already running.
    switch (m_nCamMode.load()) {
    case CAM_MODE_DC:
        // A second press during the self-timer cancels it. This comes before the other checks, so
        // the countdown can be stopped whatever the engine's status is.
        if (m_nSelfShootCountDown > 0) {
            CancelSelfShooting();
            return;
        }
        // m_bInWorker stays set until the worker has finished its shot, so a quick second press is
        // dropped instead of starting another job.
        if (m_avIn || Status() != NTCAM_STATUS_DC_PREVIEW || m_bMultiShooting || m_bInWorker)
            return;
        // A single shot is split over two threads: BeginShot draws here, the worker runs TakeShot,
        // and WM_CAM_SHOT_DONE brings the result back to FinishShot.
        if (m_nShootMode == kBurst)
            OnCaptureMultiImage();
        else if (m_nShootMode == kSelfTimer)
            SelfShooting();
        else if (m_avIn || CheckCaptureStorage())
            if (BeginShot())
                RunWorkerJob(kJobCapture);
        break;
    case CAM_MODE_DV:
        if (Status() == NTCAM_STATUS_DV_PREVIEW)
            StartRecordVideo();
        else if (IsRecording())
            StopRecordVideo();
        break;
    default:
        break;
    }
}

// The self-timer's way to a picture. It runs the same three steps as the worker's path, but in one
// call, so the caller waits through the shot spacing and the capture.
bool CQV_CameraDlg::CaptureOneImage()
{
    if (!BeginShot())
        return false;
    return FinishShot(TakeShot(m_store.NextPhoto()));
}

bool CQV_CameraDlg::BeginShot()
{
    // A file that came since the last picture may have taken the number found then.
    m_store.FindNextPhoto();
    const DWORD number = m_store.NextPhoto();
    // With the numbers used up nothing has been drawn yet, so the refusal has no icons to undo.
    if (number >= kCaptureNumberLimit) {
        CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::CaptureOneImage: invalid file index %d\r\n", number);
        PushMsgBox(kNoticeBox, Text("MESSAGE", "DC_FILE_MAXIMUM"));
        return false;
    }
    // From here on FinishShot has to follow, since it takes the shooting icon away again.
    ShowFlashIcon(false);
    ShowStateIcon(true, kStateShooting);
    return true;
}

// The engine's part, which the worker runs for a single shot, with the flash and the shutter sound.
// Nothing here draws.
NTCAM_RESULT CQV_CameraDlg::TakeShot(DWORD number)
{
    const DWORD spacing = g_CameraSetting.NIGHT_MODE[MODE_INDEX_DC] ? kNightShotSpacingMs : kShotSpacingMs;
    // A zero tick means no picture since the preview started, so there is no wait. A clock that
    // has wrapped below the last tick skips the wait too. For example, 300 ms after a normal
    // picture the rest is 500 - 300 = 200 ms.
    if (const DWORD now = GetTickCount();
        m_dwLastCaptureTick != 0 && now >= m_dwLastCaptureTick && now - m_dwLastCaptureTick < spacing) {
        const DWORD rest = spacing - (now - m_dwLastCaptureTick);
        qv::Log(spacing == kShotSpacingMs ? "CQV_CameraDlg Normal INTERVAL: %d!\r\n"
                                          : "CQV_CameraDlg NightMode INTERVAL: %d\r\n",
                rest);
        Sleep(rest);
    }
    // The flash and the shutter sound come with the picture, not before the wait.
    FlashFor(g_CameraSetting.DC_FLASH_LIGHT);
    // The sound has its own thread, so playing it does not hold up the capture that follows.
    m_capSound.Wake();
    const NTCAM_RESULT result =
        m_CameraAPI.CaptureImage(m_store.Folder(CaptureStore::kPhotos), kPhotoPrefix, number, 1, m_nDcMode);
    if (result == NTCAM_RESULT_OK) {
        m_store.AddPhoto(number);
        // Taken after the capture returns, so a slow picture does not use up the spacing before
        // the next one.
        m_dwLastCaptureTick = GetTickCount();
        m_store.FindNextPhoto();
    }
    return result;
}

bool CQV_CameraDlg::FinishShot(NTCAM_RESULT result)
{
    // Back on the dialog's thread: undoes what BeginShot showed, whatever the result, before any
    // message appears.
    ShowFinishAni();
    ShowStateIcon(false, kStateShooting);
    if (g_CameraUI.CAMERA.LEFT_INFO_PARAM[LEFT_INFO_SHOW]) {
        ShowLeftInfo(true);
    } else if (HasConsole() || g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_CONSOLE] == kShowForever) {
        ShowConsoleOSD(false, false);
        UpdateFlashIcon();
    }
    FlashOff();
    if (result == NTCAM_RESULT_OK)
        return true;
    // A full disk leaves the preview alone and only needs a notice; other failures restart the
    // preview.
    if (result == NTCAM_RESULT_DISK_FULL)
        PushMsgBox(kNoticeBox, PublicText("MESSAGE", "DISK_FULL"));
    else
        RestartAfterFailedCapture();
    return false;
}

/// The engine may have lost its preview: it is started again, and the display-ready notice says what happened.
void CQV_CameraDlg::RestartAfterFailedCapture()
{
    // Must be set before the restart: the display-ready notice reads it to choose the failure
    // message, and then clears it.
    m_bCaptureFailed = true;
    ClearAllConsoleCtrls(false, true);
    m_CameraAPI.StopDCPreview();
    Sleep(kRestartPauseMs);
    StartPreview(CAM_MODE_DC, false);
}

void CQV_CameraDlg::OnCaptureMultiImage()
{
    if (m_avIn || m_bMultiShooting || !CheckCaptureStorage())
        return;
    m_nBurstCount = ListValue(g_CameraUI.CAMSET.MULTI_SHOOT_NUM_LIST, g_CameraSetting.MULTI_SHOOT_NUM_ID);
    // The engine gets just a first number and a count, so the run has to be free without gaps. If
    // there is none, the number comes back at or above the limit.
    const DWORD first = m_store.ReservePhotoRun(m_nBurstCount);
    if (first >= kCaptureNumberLimit) {
        qv::Log("CQV_CameraDlg::CaptureMultiImage: invalid file index %d\r\n", first);
        PushMsgBox(kNoticeBox, Text("MESSAGE", "DC_FILE_MAXIMUM"));
        return;
    }
    // Set before the thread starts, because the capture key and the zoom handlers test it to keep
    // out of a burst.
    m_bMultiShooting = true;
    LockShootControls(true);
    ShowStateIcon(true, kStateBurst);
    FlashFor(g_CameraSetting.DC_FLASH_LIGHT);
    const bool started = m_burst.Start("CQV_CameraDlg::ThreadFuncMultiShooting", [this, first] {
        qv::Log("CQV_CameraDlg::Enter ThreadFuncMultiShooting\r\n");
        const NTCAM_RESULT result = CaptureMultiImage(first);
        Sleep(kBurstSettleMs);
        // The result is posted, so OnBurstDone does the drawing and the messages on the dialog's
        // thread.
        PostMessage(WM_CAM_BURST_DONE, result);
        qv::Log("CQV_CameraDlg::Leave ThreadFuncMultiShooting\r\n");
    });
    // No thread means no WM_CAM_BURST_DONE, so the flag, the flash and the icon are put back here.
    if (!started) {
        qv::Log("CQV_CameraDlg::OnCaptureMultiImage: CreateThread return NULL!\r\n");
        m_bMultiShooting = false;
        FlashOff();
        ShowStateIcon(false, kStateBurst);
    }
}

// On the burst's thread; nothing here draws.
NTCAM_RESULT CQV_CameraDlg::CaptureMultiImage(DWORD first)
{
    const NTCAM_RESULT result =
        m_CameraAPI.CaptureImage(m_store.Folder(CaptureStore::kPhotos), kPhotoPrefix, first, m_nBurstCount, m_nDcMode);
    if (result == NTCAM_RESULT_OK) {
        // Mirrors the numbering asked of the engine: first 120 with a count of 5 adds 120 to 124.
        for (DWORD number = first; number < first + m_nBurstCount; ++number)
            m_store.AddPhoto(number);
        // The number after the run may be taken.
        m_store.FindNextPhoto();
    } else {
        qv::Log("CQV_CameraDlg::CaptureMultiImage: m_CameraAPI.CaptureImage() failed: %d\r\n", result);
    }
    return result;
}

void CQV_CameraDlg::OnBurstDone(NTCAM_RESULT result)
{
    // The burst's state is cleared before the result is looked at, so a restart of the preview
    // does not begin with the flash on or the burst flag set.
    FlashOff();
    m_bMultiShooting = false;
    ShowStateIcon(false, kStateBurst);
    if (result == NTCAM_RESULT_DISK_FULL)
        PushMsgBox(kNoticeBox, PublicText("MESSAGE", "DISK_FULL"));
    else if (result != NTCAM_RESULT_OK)
        RestartAfterFailedCapture();
    else if (g_CameraUI.CAMERA.LEFT_INFO_PARAM[LEFT_INFO_SHOW])
        ShowLeftInfo(true);
    // A pending exit can go on now that the burst has ended and its result has been handled.
    if (m_bExitPending)
        CQV_Pub::ReturnHome(0);
}

void CQV_CameraDlg::SelfShooting()
{
    if (m_avIn || !CheckCaptureStorage())
        return;
    // The delay is in milliseconds, and TickSelfTimer takes one timer period off it at a time. A
    // value above zero is also the sign that the self-timer is running.
    m_nSelfShootCountDown =
        static_cast<LONG>(ListValue(g_CameraUI.CAMSET.SELF_SHOOT_DELAY_LIST, g_CameraSetting.SELF_SHOOT_DELAY_ID));
    ShowStateIcon(true, kStateSelfTimer);
    LockShootControls(true);
    qv::Log("CQV_CameraDlg::SelfShooting capture timer enabled:%d\r\n", m_nSelfShootCountDown);
}

void CQV_CameraDlg::CancelSelfShooting()
{
    ShowStateIcon(false, kStateSelfTimer);
    m_nSelfShootCountDown = 0;
    LockShootControls(false);
}

void CQV_CameraDlg::TickSelfTimer()
{
    constexpr auto kTickMs = static_cast<LONG>(kTimerMs);
    if (m_nSelfShootCountDown <= 0)
        return;
    // The last period is not waited out again: a delay of ten periods counts down on nine ticks
    // and shoots on the tenth.
    if (m_nSelfShootCountDown > kTickMs) {
        m_nSelfShootCountDown -= kTickMs;
        ShowStateIcon(true, kStateSelfTimer);
        return;
    }
    // Zeroed before the picture, so the countdown is over even if the shot fails.
    m_nSelfShootCountDown = 0;
    ShowStateIcon(false, kStateSelfTimer);
    // The mode may have changed during the countdown, in which case no picture is taken but the
    // controls are still unlocked.
    if (m_nCamMode == CAM_MODE_DC)
        CaptureOneImage();
    LockShootControls(false);
}

void CQV_CameraDlg::ThreadFuncPlayCapSound()
{
    qv::Log("CQV_CameraDlg::Enter ThreadFuncPlayCapSound\r\n");
    // Sleeps until a shot wakes it; the loop ends when WaitForWork gives false.
    while (m_capSound.WaitForWork()) {
        qv::Log("CQV_CameraDlg::WaitForSingleObject ThreadFuncPlayCapSound\r\n");
        const auto& [kind, volume] = g_CameraUI.CAMSET.CAPTURE_VOL_PARAM;
        // Any other kind leaves the current volume as it is.
        if (kind == kFixedVolume)
            CQV_DeviceAPI::SetVolume(volume, VOLUME_BALANCE_BOTH, false);
        else if (kind == kVolumeOffOn)
            CQV_DeviceAPI::SetVolume(g_CameraSetting.CAPTURE_VOLUME != 0 ? volume : 0, VOLUME_BALANCE_BOTH, false);
        // Has to wait for the end of the sound. Otherwise the next line would bring the user's
        // volume back while the shutter is still heard.
        CQV_WavSoundPlay::PlayAndWaitForStop(CQV_Pub::GetAppPath(SYS_AUDIO_DIR, kShutterSound));
        CQV_DeviceAPI::SetVolume(g_PubSetting.VOLUME, VOLUME_BALANCE_BOTH, true);
    }
    qv::Log("CQV_CameraDlg::Leave ThreadFuncPlayCapSound\r\n");
}

// ---- Recording

bool CQV_CameraDlg::StartRecordVideo()
{
    if (!CheckRecordStorage())
        return false;
    // StopRecordVideo asks the store for the next number again to name the file, so nothing may
    // search for a new number while a recording runs.
    m_store.FindNextVideo();
    const DWORD number = m_store.NextVideo();
    if (number >= kCaptureNumberLimit) {
        CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::StartRecordVideo: invalid file index: %d\r\n", number);
        PushErrorMsgBox(kNoticeBox, Text("MESSAGE", "DV_FILE_MAXIMUM"));
        return false;
    }
    // Kept so that a failed start can turn the light off again.
    const bool flash = FlashFor(g_CameraSetting.DV_FLASH_LIGHT);
    const NTCAM_RESULT result = m_CameraAPI.StartDVCapture(m_store.VideoPath(number));
    if (result != NTCAM_RESULT_OK) {
        if (flash)
            FlashOff();
        PushErrorMsgBox(kNoticeBox, result == NTCAM_RESULT_DISK_FULL ? PublicText("MESSAGE", "DISK_FULL")
                                                                     : Text("MESSAGE", "DV_CAPTURE_FAILED"));
        return false;
    }
    SwitchLed(true);
    // The elapsed time and the shown seconds are both reset, since UpdateRecTime compares the two
    // to decide when to redraw.
    m_dwRecStartTick = GetTickCount();
    m_nRecShownSecs = 0;
    if (g_CameraUI.CAMERA.LEFT_INFO_PARAM[LEFT_INFO_REC_LIMIT])
        m_nRecLimit = GetLeftRecTime(m_nDvMode, true);
    ShowRecTimeIcon(true);
    UpdateCaptureButton(true);
    LockRecordControls(true);
    return true;
}

bool CQV_CameraDlg::StopRecordVideo()
{
    const bool stopped = m_CameraAPI.StopDVCapture() == NTCAM_RESULT_OK;
    FlashOff();
    ShowRecTimeIcon(false);
    if (stopped) {
        const DWORD number = m_store.NextVideo();
        const std::u16string path = m_store.VideoPath(number);
        // Judged by the seconds last shown, not by the clock. With a minimum of 3, a stop at 2
        // shown seconds deletes the file and a stop at 3 keeps it. After a deletion the number is
        // not advanced, so it serves again.
        if (m_nRecShownSecs < g_AppConfig.CAMERA.REC_DURATION[1]) {
            DeleteFile(path);
            // No box where nobody would see it, or where it would stand in the way of the
            // automatic exit.
            if (!NoUi() && !m_bAutoExitAfterCapture)
                PushErrorMsgBox(kNoticeBox, Text("MESSAGE", "REC_TOO_SHORT"));
        } else {
            m_store.AddVideo(number);
            qv::Log("CQV_CameraDlg::StopCaptureVideo add file: %s\r\n", path);
            m_store.FindNextVideo();
            ShowFinishAni();
            UpdateFlashIcon();
        }
    }
    // Cleared only after the length check above, which needs the shown seconds.
    m_dwRecStartTick = 0;
    m_nRecShownSecs = 0;
    SwitchLed(false);
    UpdateCaptureButton(true);
    LockRecordControls(false);
    // Set for a scheduled recording and for a start without a UI; both close the camera once the
    // recording ends.
    if (m_bAutoExitAfterCapture) {
        CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::StopRecordVideo: AutoExitAfterCapture!\r\n");
        PostClose();
    } else if (HasConsole() || g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_CONSOLE] == kShowForever) {
        ShowConsoleOSD(false, false);
    }
    return stopped;
}

void CQV_CameraDlg::UpdateRecTime(bool redraw)
{
    // The unsigned difference stays right when the tick count wraps once during a recording.
    const DWORD seconds = (GetTickCount() - m_dwRecStartTick) / qv::kMsPerSecond;
    // The third element is the scheduled length in seconds. The stop comes once the count has gone
    // past it: a length of 60 stops at 61.
    if (m_avIn && seconds > g_PubSetting.AVIN_REC_TIME[2]) {
        StopRecordVideo();
        return;
    }
    // The timer ticks several times a second, and only a new second changes the text. Second 0
    // passes so that the first text appears.
    if (seconds == m_nRecShownSecs && seconds != 0)
        return;
    m_nRecShownSecs = seconds;
    std::u16string text = CQV_Time::ConvertSecondsToHHMMSS(seconds);
    const auto& left = g_CameraUI.CAMERA.LEFT_INFO_PARAM;
    if (!m_avIn && left[LEFT_INFO_REC_LIMIT]) {
        // Free space shrinks as the file grows, so the limit is worked out again at each multiple
        // of the step. At second 30 with 500 seconds left it becomes 530, or 520 if the longest
        // recording is 520.
        if (const DWORD step = left[LEFT_INFO_REC_LIMIT_STEP]; step != 0 && seconds != 0 && seconds % step == 0) {
            m_nRecLimit = seconds + GetLeftRecTime(m_nDvMode, true);
            if (const DWORD longest = g_AppConfig.CAMERA.REC_DURATION[0]; longest != 0)
                m_nRecLimit = std::min(m_nRecLimit, longest);
        }
        // Returns without drawing, as StopRecordVideo has already hidden the time.
        if (m_nRecLimit < seconds) {
            StopRecordVideo();
            return;
        }
        text += u"/" + CQV_Time::ConvertSecondsToHHMMSS(m_nRecLimit);
    }
    m_dvStateIcon.SetText(text);
    m_dvStateIcon.SetNormalRes(seconds % 2 == 0 ? IDB_CAMERA_DV_STATE : IDB_CAMERA_DV_STATE_BLINK);
    if (redraw && !m_dvStateIcon.IsHidden())
        m_dvStateIcon.Update();
}

void CQV_CameraDlg::OnStartAvInRecord(WPARAM wParam, LPARAM lParam)
{
    qv::Log("CQV_CameraDlg::OnStartAvInRecord: %d %d\r\n", wParam, lParam);
    // Posted, not called: the capture is handled after this method returns, when the automatic
    // exit below is already set.
    PostMessage(WM_CAM_CAPTURE);
    constexpr DWORD kScheduled = 0x80000000;
    // Uses up the schedule, leaving the date itself in place; this is the bit that IsScheduled
    // tests.
    g_PubSetting.AVIN_REC_TIME[0] &= ~kScheduled;
    m_bAutoExitAfterCapture = true;
}
