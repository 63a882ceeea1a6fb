/*
 * Runs the player as a program: InitInstance describes it to RunProgram, whose callbacks lead to
 * Begin and then Run. Begin stores the command line in m_commandLine, and Run uses it to choose
 * between playing one file and showing the list. The screens are modal, so Run goes on to save the
 * settings after they have closed.
 */
#include "video/video_app.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/state/top_bar.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/kernel/process.h"
#include "platform/window/window.h"
#include "skeleton/program.h"
#include "video/list/list_dlg.h"
#include "video/messages.h"
#include "video/player/player_dlg.h"
#include "video/player2/player2_dlg.h"
#include "video/running_player.h"
#include "video/video_setting.h"
#include "video/video_ui.h"

namespace {

// Has an answer only once the layout is loaded; an empty path means the first player.
bool UsesSecondPlayer()
{
    return !g_VdoPlyUI.VDOLST.PLAY_PATH.empty();
}

} // namespace

int CQV_VideoPlayerApp::InitInstance()
{
    return qv::RunProgram({
        .name = u"CQV_VideoPlayerApp",
        .begin = [this] { return Begin(); },
        .yieldsToMusic = true,
        .resources = {RES_DIR, u"Res_VideoPlayer.dll"},
        .layout = {u"VdoPlyUI.ini", "VDOLST", "SUPPORT_POPMENU", VdoPly_LoadUI},
        .loadSettings = [] { VdoPly_LoadAppSetting(&g_VdoPlySetting); },
        .language = u"VdoPlyLang.ini",
        .run = [this] { Run(); },
    });
}

bool CQV_VideoPlayerApp::Begin()
{
    qv::video::CloseRunningPlayer();
    g_nPlayLastPath = PLAY_LAST_NONE;
    // To be set before the layout is loaded: ReadList leaves out the list's keys during a review,
    // and RunFile sorts by time.
    g_bCameraReview = FindWindow(u"CQV_CameraDlg") != 0 || FindWindow(u"CQV_AvInDlg") != 0;
    m_commandLine = GetCommandLine();
    return true;
}

void CQV_VideoPlayerApp::Run()
{
    CQV_FileManage::MakeAppDir(VIDEO_DIR);
    // A leading separator marks a path. Anything else, LAST_ACCESS and an empty command line
    // included, goes to the list.
    m_commandLine.starts_with(CQV_FileName::kSeparator) ? RunFile() : RunList();

    // The player's screens are gone: a failure is told over whatever the user goes back to.
    if (!VdoPly_SaveAppSetting(&g_VdoPlySetting))
        CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "SETTINGS_NOT_SAVED", MSGBOX_OK | MSGBOX_ICON_ERROR);
    if (g_AppSharedData.VIDEO_EXITED)
        CQV_Pub::PostMessageToWindow(WM_PUB_APP_EXIT);
    CQV_Pub::SavePubSetting();
}

void CQV_VideoPlayerApp::RunFile()
{
    qv::Log("CQV_VideoPlayerApp:: %s!\r\n", m_commandLine);
    if (CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD && g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING])
        CQV_Pub::PostMessageToWindow(WM_PUB_TVOUT_BKGND, {}, 0, kTvOutBkgndForVideo);

    CQV_FileManage videos;
    const auto sort = g_bCameraReview ? FILE_SORT_BY_TIME : static_cast<FILE_SORT_TYPE>(g_AppSharedData.FILE_SORT_ID);
    // Loads the videos of the whole folder, so the play screen gets the file's neighbours too.
    videos.Load(CQV_FileName::GetDirFromPath(m_commandLine) + u"*.*", FILE_TYPE_VIDEO, sort, false);
    // Stands ahead of the pause below: a return after it would leave background playback paused.
    if (videos.GetCount() == 0)
        return;

    // A negative index from Find becomes 0, and play then starts with the first video of the list.
    const int start = std::max(videos.Find(CQV_FileName::GetFileNameFromPath(m_commandLine)), 0);
    CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_PAUSE);
    if (UsesSecondPlayer())
        CQV_VideoPlayer2Dlg().DoModal();
    else
        CQV_VideoPlayerDlg(&videos, static_cast<DWORD>(start)).DoModal();
    CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_RESUME);
}

void CQV_VideoPlayerApp::RunList()
{
    // If the last video is gone, the flag keeps the PLAY_LAST_NONE from Begin and the list opens
    // as usual.
    if (m_commandLine == u"LAST_ACCESS" && CQV_FileManage::IsExist(g_VdoPlySetting.LAST_PLAY_PATH)) {
        qv::Log("CQV_VideoPlayerApp::PlayLastPath: %s!\r\n", g_VdoPlySetting.LAST_PLAY_PATH);
        g_nPlayLastPath = PLAY_LAST_ASKED;
    }
    if (UsesSecondPlayer())
        CQV_VideoPlayer2Dlg().DoModal();
    else
        CQV_VideoListDlg().DoModal();
}
