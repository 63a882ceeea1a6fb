// Handing the last picture to the picture browser, or the last video to the video player. The camera
// gives up the screen and the engine, and takes them back when the viewer's window has gone.
#include "apppub/pub/inbuilt_apps.h"
#include "apppub/pub/upgrade.h"
#include "camera/camera_dlg.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"

namespace {

constexpr DWORD kSettleMs = 100;

} // namespace

void CQV_CameraDlg::OnBrowser()
{
    if (IsShooting() || IsRecording() || !PreviewRuns())
        return;
    SwitchToPictureBrowser(m_nCamMode);
}

bool CQV_CameraDlg::SwitchToPictureBrowser(DWORD mode)
{
    if (NoUi() || (mode != CAM_MODE_DC && mode != CAM_MODE_DV))
        return false;
    const bool photo = mode == CAM_MODE_DC;
    const std::u16string_view program = g_InbuiltAppDataList[photo ? APP_ID_PICBRW : APP_ID_VDOPLY].szFile;
    const std::u16string path = CQV_Pub::GetAppPath(SYS_APP_DIR, program);
    const std::u16string& file = photo ? m_store.LastPhoto() : m_store.LastVideo();
    if (file.empty()) {
        PushMsgBox(kNoticeBox, Text("MESSAGE", photo ? "NO_PHOTO_FILE" : "NO_VIDEO_FILE"));
        return false;
    }
    qv::Log(photo ? "CQV_CameraDlg::SwitchToPictureBrowser\r\n" : "CQV_CameraDlg::SwitchToVideoPlayer\r\n");
    if (!CQV_FileManage::IsExist(path) && !CQV_Upgrade::RestoreFile(path))
        return false;
    if (!ClearAllConsoleCtrls(false, false))
        return false;

    StopPreview(mode);
    Sleep(kSettleMs);
    m_osd.UnInit();
    CQV_Pub::ComInit(false);
    RotateLCD(false);
    if (CQV_FileManage::ExecuteExeFile(path, file)) {
        m_nCamMode = photo ? CAM_MODE_PHOTO_REVIEW : CAM_MODE_VIDEO_REVIEW;
        KillTimer(kTimerId);
        return true;
    }
    RotateLCD(true);
    CQV_Pub::ComInit(true);
    InitConsoleOSD();
    SwitchDvDcMode(mode);
    return false;
}
