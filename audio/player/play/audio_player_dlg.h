// The play screen of the music player. The browser creates it once, as a modeless child, hands it a play
// list and shows it; the screen plays the list on, also while it is hidden and other programs are in
// front, whose play commands reach it by its title.
//
// The screen itself starts up, routes keys and commands to its rules (Playback) and draws; the work of
// each concern is done by one of its parts, which hold a reference to the screen:
// console.h     the console's buttons, time bar, volume and state icon, and how they show the play
// tags.h        the song's tag lines and its cover
// menus.h       the pop-up menu and what its items open
// audio_player_view.h   how the screen follows what the rules did
#pragma once

#include "apppub/frame/screen.h"
#include "apppub/pub/pub_constants.h"
#include "audio/player/play/console.h"
#include "audio/player/play/menus.h"
#include "audio/player/play/playback.h"
#include "audio/player/play/tags.h"
#include "core/controls/container.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CQV_ID3Manage;
class CQV_MemHDC;
class CQV_PopMenuData;

class CQV_AudioPlayerDlg : public qv::Screen {
public:
    static constexpr std::u16string_view kTitle = u"CQV_AudioPlayerDlg";
    /// Posted to the browser: close the play screen.
    static constexpr UINT kClosePlayerMessage = 32873;
    /// Posted to the browser with lParam 1: a file of the library is gone.
    static constexpr UINT kUpdateLibraryMessage = 32875;
    /// The lParam of WM_PUB_POP_PUB_DLG for the player's own volume pop-up.
    static constexpr LPARAM kVolumePopup = PUB_DLG_OWN_VOLUME;

    /// The parent is the browser; then Create(browser).
    explicit CQV_AudioPlayerDlg(HWND browser);
    ~CQV_AudioPlayerDlg() override;

    /// The lists stay the caller's and must outlive the screen or the next call. False without a list;
    /// the start and the track's tags are taken either way. Playback starts at the screen's next erase.
    bool SetPlayList(CQV_ID3Manage* library, const std::vector<std::u16string>* allFiles,
                     const std::vector<DWORD>* playList, DWORD index, DWORD startPos = 0, bool openedByPath = false);
    /// Before a new list: stops and forgets the track's lyrics and times.
    void StopAndClear();
    /// Without regard to case; `dir` ends without a backslash, as the folder part of a path.
    bool IsCurFileInDir(std::u16string_view dir) const;
    /// Stops and records the track and position as the last play, for another program or the end.
    void StopAndSaveLastPlay();
    /// Plays again what StopAndSaveLastPlay ended: the current track from `position`, paused for state 2.
    bool ResumePlay(MEDIA_PLAYER_STATE state, DWORD position);
    /// Right after hiding the screen for background play; the next erase builds all again.
    void FreeTempMemory();

    MEDIA_PLAYER_STATE GetPlayState() const { return m_playback.State(); }
    /// StopAndSaveLastPlay ended a track, and nothing has played since.
    bool Suspended() const { return m_playback.Suspended(); }
    DWORD GetPlayIndex() const { return m_playback.PlayIndex(); }

protected:
    bool OnInitDialog() override;
    [[nodiscard]] bool InitContent() override;
    void DrawBackground() override;
    void Draw(HDC dc) override;
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM lParam) override;
    void EraseBkgnd() override;

private:
    class View;
    struct Parts;
    friend class qv::play::Console;
    friend class qv::play::Menus;
    friend class qv::play::Tags;

    // Building, in audio_player_init.cpp
    void InitWaveForm();
    /// The update timers run again where StopAndSaveLastPlay stopped them.
    void WakeTimers();
    /// A play command of the user's: the timers wake, and a suspended track takes the sound back.
    void BeforeUserPlay();
    /// Hands a new background to every control.
    void DrawControlsToBkgnd();
    /// What stands on the screen's background rather than in the console.
    std::vector<qv::Control*> OwnControls() const;
    /// Runs while a track plays on a screen in front.
    void FollowWaveForm();
    void BindMessages();
    void BindPlayCommands();

    // Keys and commands, in audio_player_dlg.cpp
    bool HandleKey(const MSG& msg);
    /// With focus on the console, the container takes the keys first.
    bool HandleConsoleKey(MSG& msg);
    bool ConsoleHasFocus() const;
    void ToggleConsoleFocus();
    /// Takes the focus out of the console and keeps it for ToggleConsoleFocus.
    void DropConsoleFocus(bool redraw);
    UINT FrameType() const override;
    void InitIconBar();
    void OnPlayerExit();
    void OnFmTransfer();
    void OnPrevNext(bool next, WPARAM code, LPARAM lParam);
    void OnSeekButton(MEDIA_SEEK_DIRECTION direction, WPARAM code);
    void OnExtStorage(WPARAM attached, LPARAM storage);
    void KeepScreenOn(bool on) const;
    bool IsInFront() const;
    void Hide();

    // What shows, in audio_player_show.cpp
    void LoadLyrics();
    void UpdateTimeAndLyric(bool fromStart, bool draw);
    void UpdateFileInfo(bool redrawAll);
    /// Draws an area of the window anew over its background, by way of a scratch surface.
    void ComposeArea(CQV_MemHDC& scratch, const RECT& area, std::string_view name,
                     const std::function<void(HDC, const RECT&)>& draw);
    void RedrawArea(const RECT& area);
    /// DRAW_TO_BKGND or ALBUM_DRAW_TO_BKGND: the tags and the cover are drawn once into the background.
    bool TagsInBackground() const;
    /// For a new track's tags, where they are in the background.
    void RebuildBkgnd();
    void ApplyEqStyle();
    void LoadLyricLook();

    std::unique_ptr<Parts> m_parts;
    std::unique_ptr<View> m_view;
    AudioApiEngine m_engine;
    PLAYBACK_RULES m_rules;
    Playback m_playback;
    CQV_ID3Manage* m_pID3Manage = nullptr;
    int m_nSavedFocus = CQV_Container::kNoFocus;
    /// Until the tag lines scroll on, again and again; 0 keeps them still.
    qv::Countdown m_tagScroll;
    qv::play::Console m_console{*this};
    qv::play::Menus m_menus{*this};
    qv::play::Tags m_tags{*this};
};
