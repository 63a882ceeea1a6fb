// Stopping, pausing and resuming the music player and the radio from other programs.
#include "apppub/media/player_state.h"
#include "apppub/pub/pub.h"
#include "core/lists/pop_menu_data.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/window/window.h"

namespace {

struct Player {
    BKGND_PLAYER id;
    std::string_view name;
    std::u16string_view title;
    /// The player sets it when it has paused or closed.
    std::u16string_view event;
    DWORD timeoutMs;
    TOPBAR_ITEM_ID indicator;
    bool APP_SHARED_DATA::*paused;
};

constexpr Player kPlayers[] = {
    {BKGND_PLAYER_AUDIO, "Audio", u"CQV_AudioListDlg", u"AudioBkgndPlaySyncEvent", 5000, TOPBAR_MUSIC_PLAYING,
     &APP_SHARED_DATA::AUDIO_BKPLAY_PAUSED},
    {BKGND_PLAYER_FM, "FM", u"CQV_FMPlayerDlg", u"FmBkgndPlaySyncEvent", 3000, TOPBAR_RADIO,
     &APP_SHARED_DATA::FM_BKPLAY_PAUSED},
};

bool IsPaused(const Player& player)
{
    return g_AppSharedData.*player.paused;
}

BKGND_PLAYER GetFirstPausedBkgndPlay()
{
    const auto* paused = std::ranges::find_if(kPlayers, IsPaused);
    return paused == std::end(kPlayers) ? BKGND_PLAYER_NONE : paused->id;
}

void MarkPaused(const Player& player, bool paused)
{
    g_AppSharedData.*player.paused = paused;
    g_AppSharedData.LAST_BKPLAY_PAUSED = paused ? player.id : GetFirstPausedBkgndPlay();
}

void Silence(const Player& player, HWND window, bool pause)
{
    const qv::UniqueHandle done(CreateEvent(/*manualReset=*/false, /*initiallySet=*/false, player.event));
    ResetEvent(done.get());
    MarkPaused(player, pause);
    // The player's own process asks too, when a key that it passes to the shared filter switches the
    // output. It cannot answer while it waits: it pauses before going on, and closes once it is back in
    // its message loop, and nobody waits for it.
    const bool asksItself = GetWindowProcessId(window) == GetCurrentProcessId();
    if (asksItself && pause)
        SendMessage(window, WM_PUB_BKGND_PLAY_PAUSE);
    else
        PostMessage(window, pause ? WM_PUB_BKGND_PLAY_PAUSE : WM_PUB_CLOSE_WND);

    const char* verb = pause && player.id == BKGND_PLAYER_AUDIO ? "PAUSE" : "STOP";
    qv::Log("CQV_Pub::BackgorundPlay %s %s: WaitForSingleObject!\r\n", verb, player.name);
    WaitForSingleObject(done.get(), asksItself ? 0 : player.timeoutMs);
    qv::Log("CQV_Pub::BackgorundPlay %s %s: WaitForSingleObject End!\r\n", verb, player.name);
    CQV_Pub::PostTopBarMessage(player.indicator, 0);
}

bool Command(const Player& player, HWND window, BKGND_PLAY_OPER operation)
{
    if (operation == BKGND_PLAY_STOP || (operation == BKGND_PLAY_PAUSE && !IsPaused(player))) {
        Silence(player, window, operation == BKGND_PLAY_PAUSE);
    } else if (operation == BKGND_PLAY_RESUME && IsPaused(player)) {
        PostMessage(window, WM_PUB_BKGND_PLAY_RESUME);
        MarkPaused(player, false);
    } else {
        return false;
    }
    return true;
}

} // namespace

bool CQV_Pub::BackgorundPlay(BKGND_PLAYER players, BKGND_PLAY_OPER operation)
{
    if (players == BKGND_PLAYER_ALL && operation == BKGND_PLAY_RESUME
        && g_AppSharedData.LAST_BKPLAY_PAUSED != BKGND_PLAYER_NONE)
        players = g_AppSharedData.LAST_BKPLAY_PAUSED;
    if (!g_AppConfig.BKGND_PLAY_FLAG[BKGND_PLAY_FLAG_CAN_PAUSE]) {
        if (operation == BKGND_PLAY_RESUME) {
            qv::Log("CQV_Pub::BackgorundPlay: Do not support BKGND_PLAY_RESUME!\r\n");
            return false;
        }
        if (operation == BKGND_PLAY_PAUSE)
            operation = BKGND_PLAY_STOP;
    }

    bool acted = false;
    for (const Player& player : kPlayers) {
        if (players != player.id && players != BKGND_PLAYER_ALL)
            continue;
        // Forgetting sends nothing, so it needs no window: a player forgets its mark at its end, when its
        // window has already gone, and a mark left behind would keep the next run from being paused.
        if (operation == BKGND_PLAY_FORGET) {
            MarkPaused(player, false);
            acted = true;
            continue;
        }
        const HWND window = FindWindow(player.title);
        if (window == 0)
            continue;
        if (operation == BKGND_PLAY_STOP && IsWindowVisible(window)) {
            qv::Log("CQV_Pub::BackgorundPlay: %s is foreground dialog!\r\n", player.title);
            break;
        }
        acted |= Command(player, window, operation);
    }
    return acted;
}

BKGND_PLAYER CQV_Pub::GetCurBkgndPlay(BKGND_PLAYER asked)
{
    for (const Player& player : kPlayers) {
        if ((asked == player.id || asked == BKGND_PLAYER_NONE) && FindWindow(player.title) != 0 && !IsPaused(player))
            return player.id;
    }
    return BKGND_PLAYER_NONE;
}

UINT CQV_Pub::GetBkgndPlayMenu(CQV_PopMenuData& menu, bool withVolume)
{
    menu.RemoveAll();
    const WORD state = g_AppSharedData.BKPLAY_STATE;
    if (state != MEDIA_PLAYER_PLAYING && state != MEDIA_PLAYER_PAUSED)
        return 0;

    menu.AddItem(g_pPubLangIni->ReadText("POP_MENU", state == MEDIA_PLAYER_PAUSED ? "RESUME_BK_PLAY" : "PAUSE_BK_PLAY"),
                 WM_PUB_BKGND_PLAY_TOGGLE);
    menu.AddItem(g_pPubLangIni->ReadText("POP_MENU", "PREV_MUSIC"), WM_PUB_BKGND_PLAY_PREV);
    menu.AddItem(g_pPubLangIni->ReadText("POP_MENU", "NEXT_MUSIC"), WM_PUB_BKGND_PLAY_NEXT);
    if (withVolume && g_PubUI.COM.BKPLAY_POP_VOLDLG)
        menu.AddItem(g_pPubLangIni->ReadText("VOLUME", "VOLUME_ADJUST"), WM_PUB_VOLUME_MENU_ITEM);
    return menu.GetCount();
}

bool CQV_Pub::GetNextByRepeatMode(DWORD& index, DWORD total, UINT mode, bool next, bool manual)
{
    qv::Log("CQV_Pub::GetNextByRepeatMode: CurIdx: %d, Total: %d, RepMode: %d, Next: %d, Manual: %d!\r\n", index, total,
            mode, next, manual);
    if (total == 0 || mode > REPEAT_SHUFFLE)
        return false;
    if (mode == REPEAT_SHUFFLE) {
        const DWORD drawn = static_cast<DWORD>(std::rand()) % total;
        index = drawn == index ? (drawn + 1) % total : drawn;
        return true;
    }

    const bool atEnd = next ? index + 1 >= total : index == 0;
    if (!manual && (mode == REPEAT_NONE || (mode == REPEAT_IN_ORDER && atEnd)))
        return false;
    if (!manual && mode == REPEAT_ONE)
        return true;
    if (next)
        index = atEnd ? 0 : index + 1;
    else
        index = (atEnd ? total : index) - 1;
    return true;
}
