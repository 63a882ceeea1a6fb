#include "desktop/home/player_bar.h"

#include "apppub/pub/pub.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "desktop/images.h"
#include "desktop/main_setting.h"
#include "desktop/messages.h"
#include "platform/window/window.h"

namespace qv::desktop {
namespace {

MEDIA_PLAYER_STATE PlayState()
{
    return static_cast<MEDIA_PLAYER_STATE>(g_AppSharedData.BKPLAY_STATE.load());
}

/// The player publishes the whole path of the song; the bar names it by its file name.
std::u16string SongName()
{
    return CQV_FileName::GetFileNameFromPath(g_AppSharedData.BKPLAY_FILE.view());
}

} // namespace

void PlayerBar::CreateDsktpPlayer(HWND window, HDC background)
{
    const auto& ui = g_MainUI.DSKTP_PLAYER;
    const DSKTPPLY_PARAM param{.bkgndDC = background,
                               .rect = ui.RECT.ToRect(),
                               .prevRect = ui.PREV_BTN_RECT.ToRect(),
                               .closeRect = ui.EXIT_BTN_RECT.ToRect(),
                               .playRect = ui.PLAY_BTN_RECT.ToRect(),
                               .nextRect = ui.NEXT_BTN_RECT.ToRect(),
                               .nameRect = ui.FILENAME_RECT.ToRect(),
                               .timeRect = ui.TIME_RECT.ToRect(),
                               .textColor = CQV_Pub::GetSysColor(ui.TXT_CL),
                               .nameFontSize = ui.TXT_FSIZE[MAIN_UI::kNameFont],
                               .timeFontSize = ui.TXT_FSIZE[MAIN_UI::kTimeFont]};
    const auto faces = [](UINT normal) { return DSKTPPLY_RES::Faces{normal, normal + 1}; };
    const DSKTPPLY_RES res{.module = g_hMainResDLL,
                           .background = UINT{IDB_PLAYER_BKGND},
                           .close = faces(IDB_PLAYER_CLOSE),
                           .play = faces(IDB_PLAYER_PLAY),
                           .pause = faces(IDB_PLAYER_PAUSE),
                           .prev = faces(IDB_PLAYER_PREV),
                           .next = faces(IDB_PLAYER_NEXT),
                           .rewinding = UINT{IDB_PLAYER_REWINDING},
                           .forwarding = UINT{IDB_PLAYER_FORWARDING}};
    qv::Succeeded(SafeNew(m_player, WM_DSKTP_PLAYER_NOTIFY, window, param, &res),
                  "CQV_DsktpDlg::CreateDsktpPlayer: m_pDsktpPlayer->Create() return FALSE!\r\n");
}

bool PlayerBar::IsWanted()
{
    return !g_MainUI.DSKTP_PLAYER.RECT.IsEmpty() && StyleShows(g_MainUI.DSKTP_STYLE.SUPPORT_PLAYER)
           && PlayState() != MEDIA_PLAYER_IDLE && FindWindow(u"CQV_AudioPlayerDlg") != 0;
}

void PlayerBar::Refresh(HWND window, HDC background, bool dragged)
{
    m_wanted = IsWanted();
    if (m_wanted && !m_player)
        CreateDsktpPlayer(window, background);
    if (!m_player)
        return;
    m_player->Hide(!m_wanted || dragged);
    if (IsShown()) {
        m_player->UpdateFileName(nullptr, SongName(), false);
        ShowState(false);
    }
}

void PlayerBar::ShowState(bool redraw)
{
    m_player->UpdateCurPlyState(nullptr, PlayState(), g_AppSharedData.BKPLAY_POS, g_AppSharedData.BKPLAY_LEN, redraw);
}

void PlayerBar::KeepInside(const RECT& area)
{
    if (!m_player || area.IsEmpty())
        return;
    const RECT bar = m_player->GetRect();
    m_player->MoveTo(std::min(std::max(bar.left, area.left), area.right - bar.Width()),
                     std::min(std::max(bar.top, area.top), area.bottom - bar.Height()));
}

void PlayerBar::OnTick(DWORD tick)
{
    // The state shows on every other tick, and the file name, between them, on every other of the rest.
    constexpr DWORD kStateTicks = 2, kNameTicks = 4;
    if (!IsShown())
        return;
    if (tick % kStateTicks != 0)
        ShowState(true);
    else if (tick % kNameTicks == 0)
        m_player->UpdateFileName(nullptr, SongName(), true);
}

} // namespace qv::desktop
