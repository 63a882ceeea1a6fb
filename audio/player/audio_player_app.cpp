/*
 * Runs the music player from start to end: RunProgram receives the steps as callbacks, with Begin
 * deciding whether this start goes on and Run showing the browser until it closes. The command
 * line kept by Begin later tells StartFile which file the browser opens with. The radio is paused
 * while the player runs and resumed at the end.
 */
#include "audio/player/audio_player_app.h"

#include "audio/player/hand_over.h"

#include "apppub/media/media_lib.h"
#include "apppub/pub/app_shared_data.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "audio/player/adoply_setting.h"
#include "audio/player/adoply_ui.h"
#include "audio/player/browser/audio_list_dlg.h"
#include "audio/player/player_messages.h"
#include "audio/player/player_state.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "core/util/worker.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/window/message.h"
#include "platform/window/window.h"

#include <utility>

const UINT g_uNtdvNotifyMsg = MediaLib_NotifyMessage();

int CQV_AudioPlayerApp::InitInstance()
{
    return qv::RunProgram({
        .name = u"CQV_AudioPlayerApp",
        .begin = [this] { return Begin(); },
        .resources = {RES_DIR, u"Res_AudioPlayer.dll"},
        .layout = {u"AdoPlyUI.ini", "ADOLST", "SUPPORT_POPMENU",
                   [](const CQV_Ini& ini) { AdoPly_ReadUI(ini, g_AdoPlyUI); }},
        .loadSettings =
            [] {
                bool useDefault = false;
                AdoPly_LoadAppSetting(&g_AdoPlySetting, useDefault);
            },
        .language = u"AdoPlyLang.ini",
        .run = [this] { Run(); },
        .end =
            [] {
                CQV_Pub::BackgorundPlay(BKGND_PLAYER_AUDIO, BKGND_PLAY_FORGET);
                CQV_Pub::BackgorundPlay(BKGND_PLAYER_FM, BKGND_PLAY_RESUME);
            },
    });
}

bool CQV_AudioPlayerApp::Begin()
{
    g_nPlayLastPath = PLAY_LAST_NONE;
    m_commandLine = GetCommandLine();
    // The handing over comes before the radio is paused, so a second start that ends here does not
    // touch the radio.
    if (AdoPly_HandOverToRunning(m_commandLine))
        return false;
    CQV_Pub::BackgorundPlay(BKGND_PLAYER_FM, BKGND_PLAY_PAUSE);
    return true;
}

std::u16string CQV_AudioPlayerApp::StartFile() const
{
    // A path is taken as it is, without looking for the file. The last played file must still
    // exist; otherwise the result is empty and the browser opens alone.
    if (m_commandLine.starts_with(CQV_FileName::kSeparator)) {
        qv::Log("CQV_AudioPlayerApp:: %s!\r\n", m_commandLine);
        return m_commandLine;
    }
    if (m_commandLine == kLastAccess && CQV_FileManage::IsExist(g_AdoPlySetting.LAST_PLAY_PATH)) {
        qv::Log("CQV_AudioPlayerApp::PlayLastPath: %s!\r\n", g_AdoPlySetting.LAST_PLAY_PATH);
        // Lets the browser take the bookmark's way instead of playing this path as an ordinary
        // file.
        g_nPlayLastPath = PLAY_LAST_ASKED;
        return g_AdoPlySetting.LAST_PLAY_PATH;
    }
    return {};
}

void CQV_AudioPlayerApp::Run()
{
    CQV_FileManage::MakeAppDir(MUSIC_DIR);
    g_hBkgndPlaySyncEvent = CreateEvent(/*manualReset=*/false, /*initiallySet=*/false, kBkgndPlaySyncEventName);

    CQV_AudioListDlg(StartFile()).DoModal();

    qv::Log("CQV_AudioPlayerApp::SetEvent!\r\n");
    // Set only after the browser has closed, so whoever waits on the event goes on no earlier. The
    // global handle is cleared as it is closed, which keeps a stale one from being used.
    SetEvent(g_hBkgndPlaySyncEvent);
    CloseHandle(std::exchange(g_hBkgndPlaySyncEvent, nullptr));
}
