// The rules of the play screen without its drawing: the play state, the tracks of a play list one after
// the other by the repeat mode, files that will not play, seeking while a key is held, jumps and the A-B
// loop. It publishes the background-play fields of the shared data, and tells a view what to show.
#pragma once

#include "apppub/media/player_state.h"
#include "apppub/pub/pub_constants.h"
#include "audio/player/play/play_engine.h"
#include "core/util/countdown.h"

#include <array>
#include <string>
#include <vector>

enum ABREC_STATE : DWORD { ABREC_NONE, ABREC_A, ABREC_B };

/// What the rules take from Config.ini [ADOPLY] and the player's settings.
struct PLAYBACK_RULES {
    /// How many files may fail in a row before the user is told, whether to ask the user to go on, when that
    /// question closes by itself (a countdown step), and whether its focus starts on its first button (0) or
    /// where the box puts it (on the last while it counts down).
    static constexpr std::size_t kMostFailures = 0, kAsksToGoOn = 1, kBoxCloses = 2, kBoxFocus = 3;
    std::array<DWORD, 4> ERROR_FILE_FLAG{3, 0, 0, 0};
    /// The message box style of the question whether to go on after files that will not play.
    [[nodiscard]] UINT GoOnQuestionStyle() const;
    /// 0: SEEK_STEP[kSeekStep] is the number of steps for the whole track; else milliseconds.
    DWORD SEEK_TYPE = 1;
    DWORD SEEK_TIME = 200;
    /// Step, ticks per level of speed, largest factor, every how many ticks the engine follows (0: at the end).
    static constexpr std::size_t kSeekStep = 0, kTicksPerSpeed = 1, kLargestFactor = 2, kFollowTicks = 3;
    std::array<DWORD, 4> SEEK_STEP{2000, 0, 0, 0};
    DWORD UI_UPDATE_TIME = 500;
};

/// What the screen does when the rules have acted. Every call comes after the state has changed.
class PlaybackView {
public:
    virtual ~PlaybackView() = default;

    /// A stopped track starts again: its tags may have changed.
    virtual void ReloadTags() {}
    /// The track plays; `fromStopped` when it follows a stop, so that all is redrawn.
    virtual void TrackStarted(bool /*fromStopped*/) {}
    virtual void StartFailed() {}
    virtual void PausedOrResumed() {}
    /// `byUser` for a stop that the user sees; false for the quiet stop before a track change.
    virtual void Stopped(bool /*byUser*/) {}
    /// Before the tracks change by the user's previous or next.
    virtual void ChangingTrack(bool /*next*/) {}
    virtual void RepeatModeChanged() {}
    /// The position moved; `fromStart` when the lyrics are to be found anew.
    virtual void TimeChanged(bool /*fromStart*/) {}
    /// A seek runs from now on; `fromHold` when a held button of another program asked for it.
    virtual void SeekStarted(MEDIA_SEEK_DIRECTION /*direction*/, bool /*fromHold*/) {}
    /// The target of the seek is to be shown on the time bar.
    virtual void SeekMoved(DWORD /*target*/) {}
    /// `applied` when the engine went to the target.
    virtual void SeekEnded(MEDIA_SEEK_DIRECTION /*direction*/, bool /*applied*/) {}
    virtual void ABChanged() {}
    /// Playback ended for another program, or before the browser closes the screen.
    virtual void Suspended() {}
    /// The path and position of what was playing, for "LAST_PLAY_PATH" and "LAST_POSITION".
    virtual void RecordLastPlay(const std::u16string& /*path*/, DWORD /*position*/) {}
    /// The files failed as far as the rules skip. True when the user wants to try the next one.
    virtual bool ReportUnsupported(bool /*tooMany*/, bool /*canAsk*/) { return false; }
    /// A file does not play: the player was started on it alone, or the engine gave up on it while it played.
    virtual void ReportOpenedFileUnsupported() {}
    /// The screen is to close, and the browser to decide: `missing` when a library file was not found.
    virtual void GiveUp(bool /*missing*/) {}
};

class Playback {
public:
    /// Positions closer to the end than this take no seek.
    static constexpr DWORD kEndGuardMs = 6000;
    static constexpr DWORD kStartGuardMs = 1000;
    static constexpr DWORD kCloseGuardMs = 2000;
    static constexpr DWORD kSeekTolerance = 99;
    static constexpr DWORD kSeekTries = 4;
    static constexpr DWORD kSeekRetryMs = 300;
    /// The smallest A-B section.
    static constexpr DWORD kABMinimum = 200;

    Playback(PlayEngine& engine, PlaybackView& view, const PLAYBACK_RULES& rules, UINT& repeatMode);

    // ---- The play list, owned by the browser

    /// True when a list was given. Does not start: Toggle does.
    bool SetPlayList(const std::vector<std::u16string>* allFiles, const std::vector<DWORD>* playList, DWORD index,
                     DWORD startPos, bool openedByPath);
    std::u16string GetCurFilePath() const;
    const std::u16string& CurFile() const { return m_strCurFile; }
    DWORD PlayIndex() const { return m_uPlayIndex; }
    DWORD PlayCount() const { return m_pPlayList ? static_cast<DWORD>(m_pPlayList->size()) : 0; }
    bool MoveByRepeatMode(bool next, bool manual);

    // ---- Playing

    MEDIA_PLAYER_STATE State() const { return m_nPlayState; }
    bool IsActive() const { return m_nPlayState == MEDIA_PLAYER_PAUSED || m_nPlayState == MEDIA_PLAYER_PLAYING; }
    const NTDV_FILEINFO& FileInfo() const { return m_fileInfo; }
    /// 0 unless playing or paused.
    DWORD Duration() const { return IsActive() ? m_fileInfo.duration : 0; }
    DWORD GetCurPos() const;

    /// Starts, pauses or resumes. False when nothing changed.
    bool Toggle();
    /// False unless playing or paused.
    bool Stop(bool byUser);
    /// The engine says the track has ended.
    void PlayComplete();
    /// The engine gave up on the track while it played: its storage stopped giving it.
    void PlayFailed();
    /// False when the repeat mode refuses.
    bool Skip(bool next, bool manual);
    void StopAndClear();
    /// Records what played and frees the engine; a track that played or was paused stays published as
    /// paused, and the next start plays it on from where it was.
    void StopAndSaveLastPlay();
    /// Since StopAndSaveLastPlay ended a track, and until a track starts or a new list comes.
    bool Suspended() const { return m_bSuspended; }
    bool ResumePlay(MEDIA_PLAYER_STATE state, DWORD position);
    void NextRepeatMode();
    void SetRepeatMode(UINT mode);
    UINT RepeatMode() const { return m_repeatMode; }
    /// For every start from now on, and for what plays.
    void SetEqualizer(const NTDV_EQPARAM& bands)
    {
        m_eq = bands;
        if (IsActive())
            m_engine.SetEqualizer(m_eq);
    }

    /// The screen's update tick: keeps the A-B loop and the time, and runs the close guard down.
    void Tick();
    /// A close request is ignored for a while after a track starts.
    bool CloseGuarded() const { return m_uCloseGuardMs.Running(); }

    // ---- Moving the position

    bool SetCurrentPosition(DWORD position);
    /// A jump from the time bar or the lyrics, never into the first second.
    bool JumpTo(DWORD position, bool fromStart);
    bool StartSeek(MEDIA_SEEK_DIRECTION direction, bool fromHold);
    void StopSeek(bool apply);
    void SeekTick();
    const MEDIA_SEEK& Seek() const { return m_Seek; }
    bool Seeking() const { return m_Seek.direction != MEDIA_SEEK_NONE; }

    /// One press of the A-B button. False when it did nothing.
    bool ABRepeat();
    void CancelAB();
    ABREC_STATE ABState() const { return m_nABState; }
    DWORD PosA() const { return m_uPosA; }
    DWORD PosB() const { return m_uPosB; }

    DWORD ErrorCount() const { return m_uErrorFileCount; }

private:
    bool Start();
    void Failed();
    void ReportUnsupportedFile();
    /// BKPLAY_POS follows the engine, and the view the position.
    void JumpDone(bool fromStart);
    void Publish(MEDIA_PLAYER_STATE state);
    void PublishFile();
    void Record();

    PlayEngine& m_engine;
    PlaybackView& m_view;
    const PLAYBACK_RULES& m_rules;
    UINT& m_repeatMode;

    const std::vector<std::u16string>* m_pAllFiles = nullptr;
    const std::vector<DWORD>* m_pPlayList = nullptr;
    DWORD m_uPlayIndex = 0;
    std::u16string m_strCurFile;
    DWORD m_uStartPos = 0;
    bool m_bOpenedByPath = false;
    bool m_bSuspended = false;
    MEDIA_PLAYER_STATE m_nPlayState = MEDIA_PLAYER_IDLE;
    NTDV_FILEINFO m_fileInfo;
    NTDV_EQPARAM m_eq;
    DWORD m_uErrorFileCount = 0;
    qv::Countdown m_uCloseGuardMs;
    bool m_bFileMissing = false;
    MEDIA_SEEK m_Seek;
    ABREC_STATE m_nABState = ABREC_NONE;
    DWORD m_uPosA = 0;
    DWORD m_uPosB = 0;
    DWORD m_uTimerTicks = 0;
};
