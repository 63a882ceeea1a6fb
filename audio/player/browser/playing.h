// The browser's side of the play screen: the play list made of the view, starting, showing and stopping the
// screen, and handing the music to background play and back.
#pragma once

#include "platform/types.h"

#include <memory>
#include <string>
#include <vector>

class CQV_AudioListDlg;
class CQV_AudioPlayerDlg;

namespace qv::browser {

class Playing {
public:
    explicit Playing(CQV_AudioListDlg& browser) : m_dlg(browser) {}

    bool Exists() const { return m_pPlayerDlg != nullptr; }
    bool Visible() const;
    bool Plays() const;
    /// Also a track that another program silenced, as everyone else is told.
    bool Paused() const;
    /// The focused song from `startMs`; the song that plays already is only shown again.
    void PlayFocused(DWORD startMs);
    void Show();
    /// Ends the play screen and keeps the settings.
    void Stop();
    /// The music can go on in the background: it plays, or is paused where paused music goes on too.
    bool MayGoToBkgndPlay() const;
    /// Hides the screens and frees what they can draw again; false where nothing plays.
    bool GoToBkgndPlay();
    void OnBkgndPlayPause();
    void ResumeBkgndPlay();
    void FocusPlayingTrack();

private:
    /// Saves the settings; a save that the storage does not keep is told once until one is kept again.
    void KeepSettings();
    bool FocusesPlayingTrack() const;
    void BuildPlayList();

    CQV_AudioListDlg& m_dlg;
    const std::vector<std::u16string>* m_pPlayFileList = nullptr;
    std::vector<std::u16string> m_FolderFileList;
    std::vector<DWORD> m_PlayIndexList;
    DWORD m_uPlayStartIndex = 0;
    int m_nSavedPlayState = 0;
    bool m_bToldSettingsNotSaved = false;
    /// Deletes the play screen where its class is known.
    struct PlayerDeleter {
        void operator()(CQV_AudioPlayerDlg* player) const;
    };
    std::unique_ptr<CQV_AudioPlayerDlg, PlayerDeleter> m_pPlayerDlg;
};

} // namespace qv::browser
