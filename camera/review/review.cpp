// Handing the last picture to the picture browser, or the last video to the video player. The camera
// gives up the screen and the engine, and takes them back when the viewer's window has gone.
#include "camera/review/review.h"
#include "apppub/pub/inbuilt_apps.h"
#include "apppub/pub/upgrade.h"
#include "camera/camera_dlg.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"

namespace {

// The pause, in milliseconds, between stopping the preview and taking down the overlay.
constexpr DWORD kSettleMs = 100;

} // namespace

void qv::camera::Review::OnBrowser()
{
    // The key is dropped without a notice while a picture or a recording is under way, or before
    // the preview runs.
    if (m_dlg.IsShooting() || m_dlg.IsRecording() || !m_dlg.PreviewRuns())
        return;
    SwitchToPictureBrowser(m_dlg.m_nCamMode);
}

bool qv::camera::Review::SwitchToPictureBrowser(DWORD mode)
{
    // Any mode but the two live ones is refused, so a call while a viewer has the screen does
    // nothing.
    if (m_dlg.NoUi() || (mode != CAM_MODE_DC && mode != CAM_MODE_DV))
        return false;
    const bool photo = mode == CAM_MODE_DC;
    const std::u16string_view program = g_InbuiltAppDataList[photo ? APP_ID_PICBRW : APP_ID_VDOPLY].szFile;
    const std::u16string path = CQV_Pub::GetAppPath(SYS_APP_DIR, program);
    const std::u16string& file = photo ? m_dlg.m_store.LastPhoto() : m_dlg.m_store.LastVideo();
    // This is checked before anything is given up, so the camera stays as it was behind the
    // notice.
    if (file.empty()) {
        m_dlg.m_boxes.PushMsgBox(CQV_CameraDlg::kNoticeBox,
                                 m_dlg.Text("MESSAGE", photo ? "NO_PHOTO_FILE" : "NO_VIDEO_FILE"));
        return false;
    }
    qv::Log(photo ? "CQV_CameraDlg::SwitchToPictureBrowser\r\n" : "CQV_CameraDlg::SwitchToVideoPlayer\r\n");
    // A missing viewer gets one attempt at being restored; if that fails, the preview has not been
    // touched yet.
    if (!CQV_FileManage::IsExist(path) && !CQV_Upgrade::RestoreFile(path))
        return false;
    if (!m_dlg.m_consoleUi.ClearAllConsoleCtrls(/*keepVideoArea=*/false, /*force=*/false))
        return false;

    m_dlg.StopPreview(mode);
    Sleep(kSettleMs);
    m_dlg.m_osd.UnInit();
    CQV_Pub::ComInit(false);
    m_dlg.RotateLCD(false);
    if (CQV_FileManage::ExecuteExeFile(path, file)) {
        // The mode changes and the timer stops only once the viewer has started; a failed start
        // leaves both alone.
        m_dlg.m_nCamMode = photo ? CAM_MODE_PHOTO_REVIEW : CAM_MODE_VIDEO_REVIEW;
        m_dlg.KillTimer(CQV_CameraDlg::kTimerId);
        return true;
    }
    // The viewer did not start: the screen's rotation and COM come back in the reverse order of
    // their release, then the console and the mode. A console that fails is only logged, and the
    // mode is still entered again.
    m_dlg.RotateLCD(true);
    CQV_Pub::ComInit(true);
    if (!m_dlg.m_consoleUi.InitConsoleOSD())
        qv::Log("CQV_CameraDlg::SwitchToPictureBrowser: the console could not be made again!\r\n");
    m_dlg.SwitchDvDcMode(mode);
    return false;
}
