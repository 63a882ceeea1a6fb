#include "apppub/pub/files/file_manage.h"
#include "audio/radio/fmplayer_dlg.h"
#include "core/util/log.h"
#include "platform/kernel/sync.h"
#include "platform/window/window.h"

namespace {

/// A radio that plays hidden is brought forward instead of starting a second one.
bool ShowRunningRadio()
{
    const HWND running = FindWindow(CQV_FMPlayerDlg::kTitle);
    if (running == 0)
        return false;
    qv::Log("QV_FMPlayer: Background paly mode!\r\n");
    qv::WaitForDesktopAnimation();
    ShowWindow(running, SW_SHOW);
    SetForegroundWindow(running);
    return true;
}

} // namespace

int main()
{
    FMPLY_UI ui;
    FMPLY_APP_SETTING setting;
    return qv::RunProgram({
        .name = u"CQV_FMPlayerApp",
        .begin =
            [] {
                if (ShowRunningRadio())
                    return false;
                CQV_Pub::BackgorundPlay(BKGND_PLAYER_AUDIO, BKGND_PLAY_PAUSE);
                return true;
            },
        .resources = {RES_DIR, u"Res_FMPlayer.dll"},
        .layout = {u"FmPlyUI.ini", "FMPLY", "BKGND_MARGIN", [&](const CQV_Ini& ini) { ui.Read(ini); }},
        .loadSettings = [&] { FmPly_LoadAppSetting(&setting); },
        .language = u"FmPlyLang.ini",
        .secondLanguage = {u"AdoRecLang.ini", &g_RecLangIni},
        .run =
            [&] {
                if (ui.RECORD.SUPPORT_RECORD)
                    CQV_FileManage::MakeAppDir(ADOREC_DIR);
                // Set whenever the radio has paused for another program, and once more when it ends.
                const qv::UniqueHandle paused(
                    CreateEvent(/*manualReset=*/false, /*initiallySet=*/false, u"FmBkgndPlaySyncEvent"));
                CQV_FMPlayerDlg(ui, setting, paused.get()).DoModal();
                qv::Log("CQV_FMPlayerApp::SetEvent!\r\n");
                SetEvent(paused.get());
            },
        // Also after a start that failed: the music that was paused for the radio plays on.
        .end =
            [] {
                CQV_Pub::BackgorundPlay(BKGND_PLAYER_FM, BKGND_PLAY_FORGET);
                CQV_Pub::BackgorundPlay(BKGND_PLAYER_AUDIO, BKGND_PLAY_RESUME);
            },
    });
}
