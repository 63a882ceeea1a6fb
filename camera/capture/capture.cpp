// Pictures one at a time, in a burst or after the self-timer; the storage checks before them; the
// shutter sound; and video recording with its limits.
#include "camera/capture/capture.h"
#include "apppub/media/wav_sound_play.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub_setting.h"
#include "camera/camera_dlg.h"
#include "camera/capture_space.h"
#include "camera/images.h"
#include "camera/messages.h"
#include "camera/timed.h"
#include "core/util/log.h"
#include "core/util/time_util.h"
#include "platform/kernel/clock.h"
#include "platform/storage/file_system.h"

namespace {

constexpr DWORD kShotSpacingMs = 500;
constexpr DWORD kNightShotSpacingMs = 1000;
constexpr DWORD kRestartPauseMs = 200;
constexpr DWORD kBurstSettleMs = 50;
constexpr std::u16string_view kShutterSound = u"CameraDCCapture.wav";

/// CAPTURE_VOL_PARAM[CAPTURE_VOL_CHOICES]: one fixed volume, or off and on.
enum CAPTURE_VOLUME_KIND : WORD { kFixedVolume = 1, kVolumeOffOn = 2 };

constexpr DWORD kSecondsPerHour = 3600;

/// A time as the device shows times: "mm:ss", or "h:mm:ss" where the longest time beside it reaches an hour.
std::u16string ClockText(DWORD seconds, bool withHours)
{
    const std::u16string text = CQV_Time::ConvertSecondsToHHMMSS(seconds, HHMMSS_UNPADDED);
    return withHours ? text : text.substr(text.find(u':') + 1);
}

} // namespace

// ---- Storage

bool qv::camera::Capture::CheckDiskSpace()
{
    const auto free =
        m_dlg.m_store.FreeSpace(m_dlg.m_nCamMode == CAM_MODE_DV ? CaptureStore::kVideos : CaptureStore::kPhotos);
    if (!free)
        return false;
    if (*free >= kAlwaysEnoughSpace)
        return true;

    std::optional<std::uint64_t> need;
    const DWORD mode = m_dlg.m_nCamMode;
    if (mode == CAM_MODE_DC) {
        const DWORD pictures =
            m_dlg.m_nShootMode == CQV_CameraDlg::kBurst
                ? ListValue(g_CameraUI.CAMSET.MULTI_SHOOT_NUM_LIST, g_CameraSetting.MULTI_SHOOT_NUM_ID)
                : 1;
        need = PhotoSpaceNeeded(m_dlg.m_nDcMode, pictures);
        if (!need) {
            CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::CheckDiskSpace: Unknown dc mode: %d\r\n",
                                    m_dlg.m_nDcMode);
            return false;
        }
    } else if (mode == CAM_MODE_DV) {
        need = VideoSpaceNeeded(m_dlg.m_nDvMode);
        if (!need) {
            CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::CheckDiskSpace: Unknown dv mode: %d\r\n",
                                    m_dlg.m_nDvMode);
            return false;
        }
    } else {
        CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::CheckDiskSpace: Unknown camera mode: %d\r\n", mode);
        return false;
    }
    if (*need < *free)
        return true;
    CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::CheckDiskSpace: need %d, free %d\r\n", *need, *free);
    return false;
}

/// Whether the capture may go on; otherwise says why, or asks whether to use the other storage.
bool qv::camera::Capture::CheckStorage(UINT question, CaptureStore::Kind kind)
{
    if (m_dlg.m_store.ExternalStorage()) {
        if (CheckDiskSpace())
            return true;
        if (m_dlg.NoUi() && question != CQV_CameraDlg::kAvInStorageBox)
            m_dlg.m_store.DeleteOldest(kind);
        else
            m_dlg.m_boxes.PushErrorMsgBox(CQV_CameraDlg::kNoticeBox, m_dlg.PublicText("MESSAGE", "DISK_FULL"));
        return false;
    }
    const auto& positions = g_AppConfig.CAMERA.STORAGE_POS_LIST;
    if (positions[qv::kListCount] == 1 && positions[qv::kFirstListValue] == 1
        && question != CQV_CameraDlg::kAvInStorageBox)
        m_dlg.m_boxes.PushErrorMsgBox(CQV_CameraDlg::kNoticeBox, m_dlg.Text("MESSAGE", "NO_EXTERNAL_STORAGE"));
    else
        m_dlg.m_boxes.PushMsgBox(question,
                                 m_dlg.Text("MESSAGE", question == CQV_CameraDlg::kCaptureStorageBox
                                                           ? "DC_NO_EXTERNAL_STORAGE"
                                                           : "DV_NO_EXTERNAL_STORAGE"),
                                 MSGBOX_YES_NO);
    return false;
}

bool qv::camera::Capture::CheckCaptureStorage()
{
    return CheckStorage(CQV_CameraDlg::kCaptureStorageBox, CaptureStore::kPhotos);
}

bool qv::camera::Capture::CheckRecordStorage()
{
    return CheckStorage(CQV_CameraDlg::kRecordStorageBox, CaptureStore::kVideos);
}

bool qv::camera::Capture::CheckAvInStorage()
{
    return CheckStorage(CQV_CameraDlg::kAvInStorageBox, CaptureStore::kVideos);
}

DWORD qv::camera::Capture::GetLeftPicNum(DWORD dcMode) const
{
    const auto free = m_dlg.m_store.ExternalStorage() ? m_dlg.m_store.FreeSpace(CaptureStore::kPhotos) : std::nullopt;
    if (!free)
        return 0;
    if (dcMode >= std::size(s_DCModeInfo)) {
        qv::Log("CQV_CameraDlg::GetLeftPicNum unknown dc mode: %d\r\n", dcMode);
        return 0;
    }
    return LeftPictures(*free, dcMode, kCaptureNumberLimit - static_cast<DWORD>(m_dlg.m_store.PhotoCount()));
}

DWORD qv::camera::Capture::GetLeftRecTime(DWORD dvMode, bool forRecording) const
{
    const auto free = m_dlg.m_store.ExternalStorage() ? m_dlg.m_store.FreeSpace(CaptureStore::kVideos) : std::nullopt;
    if (!free)
        return 0;
    if (dvMode >= std::size(s_DVModeInfo)) {
        qv::Log("CQV_CameraDlg::GetLeftRecTime unknown dv mode: %d\r\n", dvMode);
        return 0;
    }
    return LeftRecordingSeconds(*free, dvMode, forRecording, g_AppConfig.CAMERA.REC_DURATION[kCameraLongestRec]);
}

// ---- The flash and the LED

bool qv::camera::Capture::FlashFor(DWORD flashSetting)
{
    const auto& flash = g_AppConfig.CAMERA.FLASH_LIGHT_FLAG;
    if (flash[FLASH_LIGHT_FLAG_PRESENT] == 0)
        return false;
    if (flashSetting == FLASH_LIGHT_ON
        || (flashSetting == FLASH_LIGHT_AUTO && flash[FLASH_LIGHT_FLAG_AUTO] != 0
            && m_dlg.m_CameraAPI.NeedEnableNightMode())) {
        CQV_DeviceAPI::SwitchFlashLight(1);
        m_bFlashLightOn = true;
    }
    return m_bFlashLightOn;
}

void qv::camera::Capture::FlashOff()
{
    if (m_bFlashLightOn) {
        CQV_DeviceAPI::SwitchFlashLight(0);
        m_bFlashLightOn = false;
    }
}

void qv::camera::Capture::SwitchLed(bool on)
{
    if (g_AppConfig.LED_IO_FUNC[CQV_CameraDlg::kRecordingLed] != 0)
        CQV_DeviceAPI::SwitchLED(CQV_CameraDlg::kRecordingLed, on ? 1 : 0);
}

// ---- Pictures

void qv::camera::Capture::OnCapture()
{
    switch (m_dlg.m_nCamMode.load()) {
    case CAM_MODE_DC:
        if (m_dlg.m_nSelfShootCountDown.Running()) {
            CancelSelfShooting();
            return;
        }
        if (m_dlg.m_avIn || m_dlg.Status() != NTCAM_STATUS_DC_PREVIEW || m_dlg.m_bMultiShooting || m_dlg.m_bInWorker)
            return;
        if (m_dlg.m_nShootMode == CQV_CameraDlg::kBurst)
            OnCaptureMultiImage();
        else if (m_dlg.m_nShootMode == CQV_CameraDlg::kSelfTimer)
            SelfShooting();
        else if (CheckCaptureStorage() && BeginShot())
            m_dlg.RunWorkerJob(CQV_CameraDlg::kJobCapture);
        break;
    case CAM_MODE_DV:
        if (m_dlg.Status() == NTCAM_STATUS_DV_PREVIEW)
            StartRecordVideo();
        else if (m_dlg.IsRecording())
            StopRecordVideo();
        break;
    default:
        break;
    }
}

bool qv::camera::Capture::CaptureOneImage()
{
    if (!BeginShot())
        return false;
    return FinishShot(TakeShot(m_dlg.m_store.NextPhoto()));
}

bool qv::camera::Capture::BeginShot()
{
    // A file that came since the last picture may have taken the number found then.
    m_dlg.m_store.FindNextPhoto();
    const DWORD number = m_dlg.m_store.NextPhoto();
    if (number >= kCaptureNumberLimit) {
        CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::CaptureOneImage: invalid file index %d\r\n", number);
        m_dlg.m_boxes.PushMsgBox(CQV_CameraDlg::kNoticeBox, m_dlg.Text("MESSAGE", "DC_FILE_MAXIMUM"));
        return false;
    }
    m_dlg.m_consoleUi.ShowFlashIcon(false);
    m_dlg.m_consoleUi.ShowStateIcon(true, CQV_CameraDlg::kStateShooting);
    return true;
}

// The engine's part, which the worker runs for a single shot, with the flash and the shutter sound.
// Nothing here draws.
NTCAM_RESULT qv::camera::Capture::TakeShot(DWORD number)
{
    const DWORD spacing = g_CameraSetting.NIGHT_MODE[MODE_INDEX_DC] ? kNightShotSpacingMs : kShotSpacingMs;
    if (const DWORD now = GetTickCount(); m_dlg.m_dwLastCaptureTick != 0 && now >= m_dlg.m_dwLastCaptureTick
                                          && now - m_dlg.m_dwLastCaptureTick < spacing) {
        const DWORD rest = spacing - (now - m_dlg.m_dwLastCaptureTick);
        qv::Log(spacing == kShotSpacingMs ? "CQV_CameraDlg Normal INTERVAL: %d!\r\n"
                                          : "CQV_CameraDlg NightMode INTERVAL: %d\r\n",
                rest);
        Sleep(rest);
    }
    // The flash and the shutter sound come with the picture, not before the wait.
    FlashFor(g_CameraSetting.DC_FLASH_LIGHT);
    m_dlg.m_capSound.Wake();
    const NTCAM_RESULT result = m_dlg.m_CameraAPI.CaptureImage(m_dlg.m_store.Folder(CaptureStore::kPhotos),
                                                               kPhotoPrefix, number, 1, m_dlg.m_nDcMode);
    if (result == NTCAM_RESULT_OK) {
        m_dlg.m_store.AddPhoto(number);
        m_dlg.m_dwLastCaptureTick = GetTickCount();
        m_dlg.m_store.FindNextPhoto();
    }
    return result;
}

bool qv::camera::Capture::FinishShot(NTCAM_RESULT result)
{
    qv::Log("CQV_CameraDlg::FinishShot: %d\r\n", result);
    m_dlg.m_consoleUi.ShowFinishAni();
    m_dlg.m_consoleUi.ShowStateIcon(false, CQV_CameraDlg::kStateShooting);
    if (g_CameraUI.CAMERA.LEFT_INFO_PARAM[LEFT_INFO_SHOW]) {
        m_dlg.m_consoleUi.ShowLeftInfo(true);
    } else if (m_dlg.m_consoleUi.HasConsole() || g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_CONSOLE] == kShowForever) {
        m_dlg.m_consoleUi.ShowConsoleOSD(/*hide=*/false, /*noFade=*/false);
        m_dlg.m_consoleUi.UpdateFlashIcon();
    }
    FlashOff();
    if (result == NTCAM_RESULT_OK)
        return true;
    if (result == NTCAM_RESULT_DISK_FULL)
        m_dlg.m_boxes.PushMsgBox(CQV_CameraDlg::kNoticeBox, m_dlg.PublicText("MESSAGE", "DISK_FULL"));
    else
        RestartAfterFailedCapture();
    return false;
}

/// The engine may have lost its preview: it is started again, and the display-ready notice says what happened.
void qv::camera::Capture::RestartAfterFailedCapture()
{
    m_dlg.m_bCaptureFailed = true;
    m_dlg.m_consoleUi.ClearAllConsoleCtrls(/*keepVideoArea=*/false, /*force=*/true);
    m_dlg.m_CameraAPI.StopDCPreview();
    Sleep(kRestartPauseMs);
    m_dlg.StartPreview(CAM_MODE_DC, false);
}

void qv::camera::Capture::OnCaptureMultiImage()
{
    if (m_dlg.m_avIn || m_dlg.m_bMultiShooting || !CheckCaptureStorage())
        return;
    m_nBurstCount = ListValue(g_CameraUI.CAMSET.MULTI_SHOOT_NUM_LIST, g_CameraSetting.MULTI_SHOOT_NUM_ID);
    const DWORD first = m_dlg.m_store.ReservePhotoRun(m_nBurstCount);
    if (first >= kCaptureNumberLimit) {
        qv::Log("CQV_CameraDlg::CaptureMultiImage: invalid file index %d\r\n", first);
        m_dlg.m_boxes.PushMsgBox(CQV_CameraDlg::kNoticeBox, m_dlg.Text("MESSAGE", "DC_FILE_MAXIMUM"));
        return;
    }
    m_dlg.m_bMultiShooting = true;
    m_dlg.m_consoleUi.LockShootControls(true);
    m_dlg.m_consoleUi.ShowStateIcon(true, CQV_CameraDlg::kStateBurst);
    FlashFor(g_CameraSetting.DC_FLASH_LIGHT);
    const bool started = m_dlg.m_burst.Start("CQV_CameraDlg::ThreadFuncMultiShooting", [this, first] {
        qv::Log("CQV_CameraDlg::Enter ThreadFuncMultiShooting\r\n");
        const NTCAM_RESULT result = CaptureMultiImage(first);
        Sleep(kBurstSettleMs);
        m_dlg.PostMessage(WM_CAM_BURST_DONE, result);
        qv::Log("CQV_CameraDlg::Leave ThreadFuncMultiShooting\r\n");
    });
    if (!qv::Succeeded(started, "CQV_CameraDlg::OnCaptureMultiImage: CreateThread return NULL!\r\n")) {
        m_dlg.m_bMultiShooting = false;
        FlashOff();
        m_dlg.m_consoleUi.ShowStateIcon(false, CQV_CameraDlg::kStateBurst);
    }
}

// On the burst's thread; nothing here draws.
NTCAM_RESULT qv::camera::Capture::CaptureMultiImage(DWORD first)
{
    const NTCAM_RESULT result = m_dlg.m_CameraAPI.CaptureImage(m_dlg.m_store.Folder(CaptureStore::kPhotos),
                                                               kPhotoPrefix, first, m_nBurstCount, m_dlg.m_nDcMode);
    if (result == NTCAM_RESULT_OK) {
        for (DWORD number = first; number < first + m_nBurstCount; ++number)
            m_dlg.m_store.AddPhoto(number);
        // The number after the run may be taken.
        m_dlg.m_store.FindNextPhoto();
    } else {
        qv::Log("CQV_CameraDlg::CaptureMultiImage: m_CameraAPI.CaptureImage() failed: %d\r\n", result);
    }
    return result;
}

void qv::camera::Capture::OnBurstDone(NTCAM_RESULT result)
{
    FlashOff();
    m_dlg.m_bMultiShooting = false;
    m_dlg.m_consoleUi.ShowStateIcon(false, CQV_CameraDlg::kStateBurst);
    if (result != NTCAM_RESULT_OK && result != NTCAM_RESULT_DISK_FULL)
        RestartAfterFailedCapture();
    // Whatever the burst came to, the user sees what room is left, beneath a box that says why it failed.
    if (g_CameraUI.CAMERA.LEFT_INFO_PARAM[LEFT_INFO_SHOW])
        m_dlg.m_consoleUi.ShowLeftInfo(true);
    if (result == NTCAM_RESULT_DISK_FULL)
        m_dlg.m_boxes.PushMsgBox(CQV_CameraDlg::kNoticeBox, m_dlg.PublicText("MESSAGE", "DISK_FULL"));
    if (m_dlg.m_bExitPending)
        CQV_Pub::ReturnHome(0);
}

void qv::camera::Capture::SelfShooting()
{
    if (m_dlg.m_avIn || !CheckCaptureStorage())
        return;
    qv::camera::StartTimed(
        m_dlg.m_nSelfShootCountDown, Timed::kSelfTimer,
        static_cast<LONG>(ListValue(g_CameraUI.CAMSET.SELF_SHOOT_DELAY_LIST, g_CameraSetting.SELF_SHOOT_DELAY_ID)));
    m_dlg.m_consoleUi.ShowStateIcon(true, CQV_CameraDlg::kStateSelfTimer);
    m_dlg.m_consoleUi.LockShootControls(true);
    qv::Log("CQV_CameraDlg::SelfShooting capture timer enabled:%d\r\n", m_dlg.m_nSelfShootCountDown.Left());
}

void qv::camera::Capture::CancelSelfShooting()
{
    m_dlg.m_consoleUi.ShowStateIcon(false, CQV_CameraDlg::kStateSelfTimer);
    m_dlg.m_nSelfShootCountDown.Stop();
    m_dlg.m_consoleUi.LockShootControls(false);
}

void qv::camera::Capture::TickSelfTimer()
{
    if (!m_dlg.m_nSelfShootCountDown.Running())
        return;
    if (!TickTimed(m_dlg.m_nSelfShootCountDown, Timed::kSelfTimer)) {
        m_dlg.m_consoleUi.ShowStateIcon(true, CQV_CameraDlg::kStateSelfTimer);
        return;
    }
    m_dlg.m_consoleUi.ShowStateIcon(false, CQV_CameraDlg::kStateSelfTimer);
    if (m_dlg.m_nCamMode == CAM_MODE_DC)
        CaptureOneImage();
    m_dlg.m_consoleUi.LockShootControls(false);
}

void qv::camera::Capture::ThreadFuncPlayCapSound()
{
    qv::Log("CQV_CameraDlg::Enter ThreadFuncPlayCapSound\r\n");
    while (m_dlg.m_capSound.WaitForWork()) {
        qv::Log("CQV_CameraDlg::WaitForSingleObject ThreadFuncPlayCapSound\r\n");
        const auto& [kind, volume] = g_CameraUI.CAMSET.CAPTURE_VOL_PARAM;
        if (kind == kFixedVolume)
            CQV_DeviceAPI::SetVolume(volume, VOLUME_BALANCE_BOTH, false);
        else if (kind == kVolumeOffOn)
            CQV_DeviceAPI::SetVolume(g_CameraSetting.CAPTURE_VOLUME != 0 ? volume : 0, VOLUME_BALANCE_BOTH, false);
        CQV_WavSoundPlay::PlayAndWaitForStop(CQV_Pub::GetAppPath(SYS_AUDIO_DIR, kShutterSound));
        CQV_DeviceAPI::SetVolume(g_PubSetting.VOLUME, VOLUME_BALANCE_BOTH, true);
    }
    qv::Log("CQV_CameraDlg::Leave ThreadFuncPlayCapSound\r\n");
}

// ---- Recording

bool qv::camera::Capture::StartRecordVideo()
{
    if (!CheckRecordStorage())
        return false;
    m_dlg.m_store.FindNextVideo();
    const DWORD number = m_dlg.m_store.NextVideo();
    if (number >= kCaptureNumberLimit) {
        CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::StartRecordVideo: invalid file index: %d\r\n", number);
        m_dlg.m_boxes.PushErrorMsgBox(CQV_CameraDlg::kNoticeBox, m_dlg.Text("MESSAGE", "DV_FILE_MAXIMUM"));
        return false;
    }
    const bool flash = FlashFor(g_CameraSetting.DV_FLASH_LIGHT);
    const NTCAM_RESULT result = m_dlg.m_CameraAPI.StartDVCapture(m_dlg.m_store.VideoPath(number));
    if (result != NTCAM_RESULT_OK) {
        if (flash)
            FlashOff();
        m_dlg.m_boxes.PushErrorMsgBox(CQV_CameraDlg::kNoticeBox, result == NTCAM_RESULT_DISK_FULL
                                                                     ? m_dlg.PublicText("MESSAGE", "DISK_FULL")
                                                                     : m_dlg.Text("MESSAGE", "DV_CAPTURE_FAILED"));
        return false;
    }
    SwitchLed(true);
    m_dwRecStartTick = GetTickCount();
    m_nRecShownSecs = 0;
    if (g_CameraUI.CAMERA.LEFT_INFO_PARAM[LEFT_INFO_REC_LIMIT])
        m_nRecLimit = GetLeftRecTime(m_dlg.m_nDvMode, true);
    m_dlg.m_consoleUi.ShowRecTimeIcon(true);
    m_dlg.m_consoleUi.UpdateCaptureButton(true);
    m_dlg.m_consoleUi.LockRecordControls(true);
    return true;
}

bool qv::camera::Capture::StopRecordVideo()
{
    const bool stopped = m_dlg.m_CameraAPI.StopDVCapture() == NTCAM_RESULT_OK;
    FlashOff();
    m_dlg.m_consoleUi.ShowRecTimeIcon(false);
    if (stopped) {
        const DWORD number = m_dlg.m_store.NextVideo();
        const std::u16string path = m_dlg.m_store.VideoPath(number);
        if (m_nRecShownSecs < g_AppConfig.CAMERA.REC_DURATION[kCameraShortestRec]) {
            DeleteFile(path);
            if (!m_dlg.NoUi() && !m_dlg.m_bAutoExitAfterCapture)
                m_dlg.m_boxes.PushErrorMsgBox(CQV_CameraDlg::kNoticeBox, m_dlg.Text("MESSAGE", "REC_TOO_SHORT"));
        } else if (!CQV_FileManage::IsExist(path)) {
            // The storage failed before any of the video was kept, and the user has been told.
            qv::Log("CQV_CameraDlg::StopCaptureVideo nothing kept: %s\r\n", path);
        } else {
            m_dlg.m_store.AddVideo(number);
            qv::Log("CQV_CameraDlg::StopCaptureVideo add file: %s\r\n", path);
            m_dlg.m_store.FindNextVideo();
            m_dlg.m_consoleUi.ShowFinishAni();
            m_dlg.m_consoleUi.UpdateFlashIcon();
        }
    }
    m_dwRecStartTick = 0;
    m_nRecShownSecs = 0;
    SwitchLed(false);
    m_dlg.m_consoleUi.UpdateCaptureButton(true);
    m_dlg.m_consoleUi.LockRecordControls(false);
    if (m_dlg.m_bAutoExitAfterCapture) {
        CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::StopRecordVideo: AutoExitAfterCapture!\r\n");
        m_dlg.PostClose();
    } else if (m_dlg.m_consoleUi.HasConsole() || g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_CONSOLE] == kShowForever) {
        m_dlg.m_consoleUi.ShowConsoleOSD(/*hide=*/false, /*noFade=*/false);
    }
    return stopped;
}

void qv::camera::Capture::UpdateRecTime(bool redraw)
{
    const DWORD seconds = (GetTickCount() - m_dwRecStartTick) / qv::kMsPerSecond;
    if (m_dlg.m_avIn && seconds > g_PubSetting.AVIN_REC_TIME[kAvInRecSeconds]) {
        StopRecordVideo();
        return;
    }
    if (seconds == m_nRecShownSecs && seconds != 0)
        return;
    m_nRecShownSecs = seconds;
    const auto& left = g_CameraUI.CAMERA.LEFT_INFO_PARAM;
    const bool withLimit = !m_dlg.m_avIn && left[LEFT_INFO_REC_LIMIT];
    if (withLimit) {
        if (const DWORD step = left[LEFT_INFO_REC_LIMIT_STEP]; step != 0 && seconds != 0 && seconds % step == 0) {
            m_nRecLimit = seconds + GetLeftRecTime(m_dlg.m_nDvMode, true);
            if (const DWORD longest = g_AppConfig.CAMERA.REC_DURATION[kCameraLongestRec]; longest != 0)
                m_nRecLimit = std::min(m_nRecLimit, longest);
        }
        if (m_nRecLimit < seconds) {
            StopRecordVideo();
            return;
        }
    }
    const bool withHours = std::max(seconds, withLimit ? m_nRecLimit : 0) >= kSecondsPerHour;
    std::u16string text = ClockText(seconds, withHours);
    if (withLimit)
        text += u" / " + ClockText(m_nRecLimit, withHours);
    m_dlg.m_dvStateIcon.SetText(text);
    m_dlg.m_dvStateIcon.SetNormalRes(seconds % 2 == 0 ? IDB_CAMERA_DV_STATE : IDB_CAMERA_DV_STATE_BLINK);
    if (redraw && !m_dlg.m_dvStateIcon.IsHidden())
        m_dlg.m_dvStateIcon.Update();
}

void qv::camera::Capture::OnStartAvInRecord(WPARAM wParam, LPARAM lParam)
{
    qv::Log("CQV_CameraDlg::OnStartAvInRecord: %d %d\r\n", wParam, lParam);
    m_dlg.PostMessage(WM_CAM_CAPTURE);
    constexpr DWORD kScheduled = 0x80000000;
    g_PubSetting.AVIN_REC_TIME[kAvInRecDay] &= ~kScheduled;
    m_dlg.m_bAutoExitAfterCapture = true;
}
