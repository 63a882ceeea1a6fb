/*
 * Turns the view that the browser's list shows into a play list and runs the one play screen over
 * it. PlayFocused creates that screen or reuses it and passes it the lists built here; Stop
 * destroys it, so Exists() guards most uses of the pointer. Going to the background hides the
 * screens but keeps the player object, and a pause there leaves its state in m_nSavedPlayState for
 * ResumeBkgndPlay.
 */
#include "audio/player/browser/playing.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/app_config.h"
#include "apppub/pub/hardware/fm_api.h"
#include "audio/player/adoply_setting.h"
#include "audio/player/browser/audio_list_dlg.h"
#include "audio/player/hand_over.h"
#include "audio/player/play/audio_player_dlg.h"
#include "audio/player/player_messages.h"
#include "audio/player/player_state.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/text/case.h"
#include "platform/window/window.h"

#include <utility>

namespace qv::browser {

// The header merely forward-declares the play screen. The delete has to be compiled here, where
// the class is complete, or its destructor would not run.
void Playing::PlayerDeleter::operator()(CQV_AudioPlayerDlg* player) const
{
    std::default_delete<CQV_AudioPlayerDlg>()(player);
}

bool Playing::Visible() const
{
    return Exists() && m_pPlayerDlg->IsWindowVisible();
}

bool Playing::Plays() const
{
    return Exists() && m_pPlayerDlg->GetPlayState() == MEDIA_PLAYER_PLAYING;
}

bool Playing::Paused() const
{
    // A track that another program silenced counts as paused, as everyone else is told.
    return Exists() && (m_pPlayerDlg->GetPlayState() == MEDIA_PLAYER_PAUSED || m_pPlayerDlg->Suspended());
}

// True when the focused row is the very song that the player holds. LAST_CLASS_BTN and
// LAST_CLASS_NAME tell which view the play list came from, as BuildPlayList left them.
bool Playing::FocusesPlayingTrack() const
{
    if (m_dlg.CurKind() != g_AdoPlySetting.LAST_CLASS_BTN || !(Plays() || Paused()))
        return false;
    const int focus = m_dlg.m_FileListMng.GetFocItemID();
    const auto playing = static_cast<int>(m_pPlayerDlg->GetPlayIndex());
    // Folder rows stand before the songs, so with 5 folders the song at play index 2 is row 7. The
    // folder is passed without its closing backslash; for an empty one, size() - 1 wraps round and
    // substr still gives an empty string.
    if (m_dlg.CurKind() == BROWSE_FOLDERS) {
        const std::u16string& dir = m_dlg.m_FileListMng.m_strCurDir;
        return focus == static_cast<int>(m_dlg.m_FileListMng.m_uFolderCount) + playing
               && m_pPlayerDlg->IsCurFileInDir(dir.substr(0, dir.size() - 1));
    }
    return focus == playing && qv::EqualsNoCase(g_AdoPlySetting.LAST_CLASS_NAME, m_dlg.m_FileListMng.m_strCurName);
}

void Playing::PlayFocused(DWORD startMs)
{
    if (Exists()) {
        if (FocusesPlayingTrack()) {
            // The song goes on from where it is, and startMs is not used.
            m_dlg.PostMessage(WM_ADOLST_SHOW_PLAYER);
            return;
        }
        // Playback ends before BuildPlayList clears and refills the vectors whose addresses an
        // earlier SetPlayList was given.
        m_pPlayerDlg->StopAndClear();
    } else {
        // make_unique returns a pointer with the default deleter, which does not convert to
        // PlayerDeleter, hence the release into reset.
        m_pPlayerDlg.reset(std::make_unique<CQV_AudioPlayerDlg>(m_dlg.m_hWnd).release());
        if (!qv::Succeeded(m_pPlayerDlg->Create(m_dlg.m_hWnd),
                           "CQV_AudioListDlg::PlayFocused: Create the play screen failed!\r\n")) {
            // Dropping the half-made screen makes Exists() false again, so the next attempt
            // creates a new one.
            m_pPlayerDlg->DestroyWindow();
            m_pPlayerDlg.reset();
            return;
        }
    }
    BuildPlayList();
    m_pPlayerDlg->SetPlayList(&m_dlg.m_ID3Manage, m_pPlayFileList, &m_PlayIndexList, m_uPlayStartIndex, startMs,
                              m_dlg.m_bStartWithFile);
    m_pPlayerDlg->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_pPlayerDlg->GetSafeHwnd());
    m_dlg.FreeListMemory();
    m_dlg.m_bPlayerShown = true;
    m_dlg.m_bSyncPlayFocus = true;
}

// Fills m_PlayIndexList with positions in the list that m_pPlayFileList points to, and notes the
// view in the settings.
void Playing::BuildPlayList()
{
    const UINT kind = m_dlg.CurKind();
    auto& setting = g_AdoPlySetting;
    m_PlayIndexList.clear();
    // A focus of -1, where no row has it, starts at the first song.
    m_uPlayStartIndex = static_cast<DWORD>(std::max(m_dlg.m_FileListMng.GetFocItemID(), 0));
    setting.LAST_CLASS_BTN = kind;
    setting.LAST_CLASS_NAME = m_dlg.m_FileListMng.m_strCurName.substr(0, ADOPLY_SETTING::kTextMost - 1);
    const bool sorted = m_dlg.m_FileListMng.IsSorted();

    if (kind == BROWSE_FOLDERS) {
        m_FolderFileList.clear();
        const auto& texts = m_dlg.m_FileListMng.GetTextList();
        const auto& icons = m_dlg.m_FileListMng.GetIconList();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Folder rows are skipped, so the indexes run 0, 1, 2 over the songs alone.
            if (icons[i] != CMusicLibList::kMusicIcon)
                continue;
            m_PlayIndexList.push_back(static_cast<DWORD>(m_FolderFileList.size()));
            m_FolderFileList.push_back(m_dlg.m_FileListMng.m_strCurDir + texts[i]);
        }
        m_pPlayFileList = &m_FolderFileList;
        const DWORD folders = m_dlg.m_FileListMng.m_uFolderCount;
        // With 4 folders, row 6 starts at song 2; a focused folder starts at song 0.
        m_uPlayStartIndex = m_uPlayStartIndex >= folders ? m_uPlayStartIndex - folders : 0;
        return;
    }

    m_pPlayFileList = &m_dlg.m_ID3Manage.GetAllFileList();
    if (kind == BROWSE_ALL_FILES) {
        if (sorted) {
            // The sorted order is taken over, so that songs follow each other as the list shows
            // them.
            m_PlayIndexList = m_dlg.m_FileListMng.m_FileIndexArray;
        } else {
            for (DWORD i = 0; i < m_dlg.m_ID3Manage.GetCount(); ++i)
                m_PlayIndexList.push_back(i);
        }
        return;
    }
    // The subtraction needs the BROWSE_ kinds from BROWSE_PLAYLISTS on to stand in the same order
    // as MUSIC_MNG_TYPE. A name that is not found leaves the index list empty.
    const auto& names = m_dlg.m_ID3Manage.GetClassifyList(static_cast<MUSIC_MNG_TYPE>(kind - BROWSE_PLAYLISTS));
    if (const auto found = names.find(m_dlg.m_FileListMng.m_strCurName); found != names.end())
        m_PlayIndexList = sorted ? m_dlg.m_FileListMng.m_FileIndexArray : found->second;
}

void Playing::Show()
{
    if (!Exists())
        return;
    m_pPlayerDlg->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_pPlayerDlg->GetSafeHwnd());
    m_dlg.FreeListMemory();
    m_dlg.m_bPlayerShown = true;
    m_dlg.m_bSyncPlayFocus = true;
}

void Playing::Stop()
{
    if (Exists()) {
        m_pPlayerDlg->StopAndSaveLastPlay();
        m_pPlayerDlg->DestroyWindow();
        m_pPlayerDlg.reset();
        CQV_Pub::PostTopBarMessage(TOPBAR_MUSIC_PLAYING, 0, true);
        CQV_Pub::DisableAutoPowerOff(false);
    }
    // Runs after StopAndSaveLastPlay, so whatever that changes in the settings is saved too, and
    // also where no play screen existed.
    KeepSettings();
    if (g_AppSharedData.AUDIO_PLAYER_FLAG)
        CQV_Pub::PostMessageToWindow(WM_PUB_APP_EXIT);
    CQV_FmAPI::PlayTransfer(0);
    m_dlg.m_bInBkgndPlay = false;
    g_AppSharedData.BKPLAY_STATE = 0;
}

void Playing::KeepSettings()
{
    if (AdoPly_SaveAppSetting(&g_AdoPlySetting)) {
        m_bToldSettingsNotSaved = false;
        return;
    }
    // Told once, over whatever the user is looking at as the player stops; the settings stay as they are
    // in memory, for the next stop to keep.
    if (std::exchange(m_bToldSettingsNotSaved, true))
        return;
    CQV_MsgBoxDlg::MessageBox(g_AdoPlyLangIni, "MESSAGE", "SETTINGS_NOT_SAVED", MSGBOX_OK | MSGBOX_ICON_ERROR);
}

bool Playing::MayGoToBkgndPlay() const
{
    return Plays() || (Paused() && g_AppConfig.BKGND_PLAY_FLAG[BKGND_PLAY_FLAG_PAUSED_GOES_ON]);
}

bool Playing::GoToBkgndPlay()
{
    // Passing this check also proves that m_pPlayerDlg is set, since Plays() and Paused() both ask
    // Exists() first.
    if (!MayGoToBkgndPlay())
        return false;
    AdoPly_YieldWhileMusicPlays();
    m_pPlayerDlg->ShowWindow(SW_HIDE);
    m_pPlayerDlg->FreeTempMemory();
    if (m_dlg.m_bMenuListMade)
        m_dlg.m_MenuList.Hide(true);
    m_dlg.ShowWindow(SW_HIDE);
    m_dlg.m_bkgndDC.Destroy();
    m_dlg.m_Window.FreeTempMemory();
    m_dlg.FreeListMemory();
    m_dlg.ReleaseClassBmp();
    m_dlg.m_bInBkgndPlay = true;
    return true;
}

void Playing::OnBkgndPlayPause()
{
    if (Plays()) {
        qv::Log("CQV_AudioListDlg::PauseBkgndPlay!\r\n");
        // Read before the stop, which would otherwise change the state that ResumeBkgndPlay has to
        // restore.
        m_nSavedPlayState = m_pPlayerDlg->GetPlayState();
        m_pPlayerDlg->StopAndSaveLastPlay();
    }
    // The asker waits for the answer, also where there was nothing to pause.
    qv::Log("CQV_AudioListDlg::OnBkgndPlayPause:SetEvent!\r\n");
    SetEvent(g_hBkgndPlaySyncEvent);
}

void Playing::ResumeBkgndPlay()
{
    // Once the user has played, paused or stopped the music himself, the pause is no longer the system's.
    if (!Exists() || !m_pPlayerDlg->Suspended()) {
        m_nSavedPlayState = 0;
        return;
    }
    qv::Log("CQV_AudioListDlg::ResumeBkgndPlay!\r\n");
    m_pPlayerDlg->ResumePlay(static_cast<MEDIA_PLAYER_STATE>(m_nSavedPlayState), g_AdoPlySetting.LAST_POSITION);
    m_nSavedPlayState = 0;
}

// Needs an existing play screen, as the pointer is used unchecked. In the folder view 3 folders
// and play index 4 give row 7.
void Playing::FocusPlayingTrack()
{
    const auto playing = static_cast<int>(m_pPlayerDlg->GetPlayIndex());
    const int folders = m_dlg.CurKind() == BROWSE_FOLDERS ? static_cast<int>(m_dlg.m_FileListMng.m_uFolderCount) : 0;
    m_dlg.m_FileListMng.SetFocItem(folders + playing);
}

} // namespace qv::browser
