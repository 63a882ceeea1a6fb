/*
 * Finds a running player by its window title, leaves the file in the shared data and posts a
 * message to that window. The file is stored before the message goes out, so the receiver finds it
 * in place.
 */
#include "audio/player/hand_over.h"

#include "apppub/pub/app_shared_data.h"
#include "audio/player/adoply_setting.h"
#include "audio/player/player_messages.h"
#include "audio/player/player_state.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "core/util/worker.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/window/message.h"
#include "platform/window/window.h"

namespace {

// Windows CE counts 0 as the highest priority, so this start gives way to the thread that plays.
constexpr int kBelowMusicPriority = 253;

} // namespace

void AdoPly_YieldWhileMusicPlays()
{
    if (CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING))
        Sleep(g_pCoreUI->COM.BKPLAY_SLEEP_MS[CORE_UI::Common::kPauseOnStart]);
}

bool AdoPly_HandOverToRunning(std::u16string_view commandLine)
{
    const HWND running = FindWindow(kAudioListDlgTitle);
    if (running == 0)
        return false;

    CeSetThreadPriority(kBelowMusicPriority);
    AdoPly_YieldWhileMusicPlays();
    qv::Log("QV_AudioPlayer: Background paly mode!\r\n");
    // Only a command line that begins with a path separator counts as a file; a longer path than
    // the setting's text holds is cut.
    const bool withFile = commandLine.starts_with(CQV_FileName::kSeparator);
    if (withFile)
        g_AppSharedData.BKPLAY_FILE = commandLine.substr(0, ADOPLY_SETTING::kTextMost - 1);
    PostMessage(running, WM_PLAYER_SECOND_INSTANCE, 0, withFile ? 1 : 0);
    PUB_WaitForStopAnimation(g_AppSharedData.DSKTP_SELECT_ANI, "Wait DsktpSelectAni");
    AdoPly_YieldWhileMusicPlays();
    ShowWindow(running, SW_SHOWNORMAL);
    SetForegroundWindow(running);
    return true;
}
