/*
 * Drives the play screen's playback: it holds one play state and steps through it as the user, the
 * engine or a failing file demands. Toggle is the common entry and leads to Start, Pause or
 * Resume; Start opens the current path, and a refusal goes to Failed, which may move on and start
 * again. Track changes pick the new path first, then stop quietly, then toggle. What other
 * programs see lies in g_AppSharedData, which is written here next to the private state, and the
 * view is called to show the result.
 */
#include "audio/player/play/playback.h"

#include "apppub/pub/app_shared_data.h"
#include "apppub/pub/pub.h"
#include "core/frame/msg_box.h"
#include "core/util/log.h"

namespace {

/// The debug line of the state, at every so many update ticks.
constexpr DWORD kStateLogTicks = 4;

} // namespace

UINT PLAYBACK_RULES::GoOnQuestionStyle() const
{
    // The countdown step is multiplied into the style, so 0 adds no countdown and 2 adds twice
    // MSGBOX_CLOSE_SOON.
    const UINT countdown = ERROR_FILE_FLAG[kBoxCloses] * MSGBOX_CLOSE_SOON;
    return countdown | MSGBOX_YES_NO | MSGBOX_ICON_QUESTION
           | (ERROR_FILE_FLAG[kBoxFocus] == 0 ? MSGBOX_FOCUS_FIRST : 0u);
}

// All four arguments are kept as references and must outlive this object. The repeat mode is
// written through its reference, so the caller's own variable changes with it.
Playback::Playback(PlayEngine& engine, PlaybackView& view, const PLAYBACK_RULES& rules, UINT& repeatMode)
    : m_engine(engine), m_view(view), m_rules(rules), m_repeatMode(repeatMode)
{
}

// The two vectors are kept as pointers, not copied, so their owner must keep them alive and in
// step. A null allFiles keeps the old list and index, yet the start position and flags are still
// replaced and the file is published again.
bool Playback::SetPlayList(const std::vector<std::u16string>* allFiles, const std::vector<DWORD>* playList, DWORD index,
                           DWORD startPos, bool openedByPath)
{
    const bool given = allFiles != nullptr;
    if (given) {
        m_pAllFiles = allFiles;
        m_pPlayList = playList;
        // PlayCount reads m_pPlayList, so the list has to be set first. An index beyond the end
        // falls back to the first track: 7 in a list of 5 becomes 0.
        m_uPlayIndex = index < PlayCount() ? index : 0;
    }
    m_bOpenedByPath = openedByPath;
    m_uStartPos = startPos;
    m_bSuspended = false;
    m_strCurFile = GetCurFilePath();
    PublishFile();
    return given;
}

// The play list holds indices into the file list: with a play list of {4, 2}, index 1 gives file
// 2. An index out of range at either level, or no list, gives an empty path.
std::u16string Playback::GetCurFilePath() const
{
    if (!m_pAllFiles || m_uPlayIndex >= PlayCount())
        return {};
    const DWORD file = (*m_pPlayList)[m_uPlayIndex];
    return file < m_pAllFiles->size() ? (*m_pAllFiles)[file] : std::u16string();
}

// Only chooses the track; stopping and starting are left to the caller. The index is tried on a
// copy, so a refusal leaves the current track, its path and its start position as they were.
bool Playback::MoveByRepeatMode(bool next, bool manual)
{
    DWORD index = m_uPlayIndex;
    if (!CQV_Pub::GetNextByRepeatMode(index, PlayCount(), m_repeatMode, next, manual))
        return false;
    m_uPlayIndex = index;
    m_strCurFile = GetCurFilePath();
    // Where a suspended track was left belongs to that track only.
    m_uStartPos = 0;
    PublishFile();
    return true;
}

DWORD Playback::GetCurPos() const
{
    DWORD position = 0;
    if (!IsActive() || !m_engine.GetPosition(position))
        return 0;
    return position;
}

bool Playback::Toggle()
{
    // A start from the stopped state reloads the tags, one from idle does not. When the engine
    // refuses to pause or resume, the state stays as it was.
    switch (m_nPlayState) {
    case MEDIA_PLAYER_STOPPED:
        m_view.ReloadTags();
        return Start();
    case MEDIA_PLAYER_IDLE:
        return Start();
    case MEDIA_PLAYER_PAUSED:
        qv::Log("CQV_AudioPlayerDlg::To Resume!\r\n");
        if (!m_engine.Resume())
            return false;
        Publish(MEDIA_PLAYER_PLAYING);
        m_view.PausedOrResumed();
        return true;
    case MEDIA_PLAYER_PLAYING:
        qv::Log("CQV_AudioPlayerDlg::To Pause!\r\n");
        if (!m_engine.Pause())
            return false;
        Publish(MEDIA_PLAYER_PAUSED);
        m_view.PausedOrResumed();
        return true;
    }
    return false;
}

bool Playback::Start()
{
    // Read before Publish overwrites the state, since the view needs to know what came before.
    const bool fromStopped = m_nPlayState == MEDIA_PLAYER_STOPPED;
    CancelAB();
    m_fileInfo = {};
    const MEDIA_ERROR_TYPE result = m_engine.Open(m_strCurFile, m_fileInfo);
    // Only the last start tells whether a library file has gone: a later file that is refused is
    // unsupported, whatever failed before it.
    m_bFileMissing = result == MEDIA_ERROR_NOT_EXIST;
    if (result != MEDIA_ERROR_NONE) {
        Failed();
        return false;
    }
    m_engine.SetEqualizer(m_eq);
    Publish(MEDIA_PLAYER_PLAYING);
    g_AppSharedData.BKPLAY_LEN = m_fileInfo.duration;
    g_AppSharedData.BKPLAY_POS = 0;
    m_bOpenedByPath = false;
    m_bSuspended = false;
    m_uErrorFileCount = 0;
    m_uCloseGuardMs.Start(kCloseGuardMs);
    // The seek works only with an active state and a known duration, so it follows Publish. The
    // position serves one start and is then cleared.
    if (m_uStartPos != 0)
        SetCurrentPosition(m_uStartPos);
    m_uStartPos = 0;
    m_view.TrackStarted(fromStopped);
    return true;
}

// Start and Failed call each other, and the error count bounds the depth. With a limit of 3 and a
// list of 10, the first two failures skip on and the third is reported.
void Playback::Failed()
{
    m_uStartPos = 0;
    if (m_bOpenedByPath) {
        m_view.ReportOpenedFileUnsupported();
        m_view.GiveUp(false);
        return;
    }
    ++m_uErrorFileCount;
    m_view.StartFailed();

    // Skipping never goes round a list more than once, and never repeats the one track that fails.
    const bool skips = m_uErrorFileCount < m_rules.ERROR_FILE_FLAG[PLAYBACK_RULES::kMostFailures]
                       && m_uErrorFileCount < PlayCount() && m_repeatMode != REPEAT_NONE && m_repeatMode != REPEAT_ONE;
    if (skips && MoveByRepeatMode(/*next=*/true, /*manual=*/false)) {
        m_view.ReloadTags();
        Start();
        return;
    }
    ReportUnsupportedFile();
}

void Playback::ReportUnsupportedFile()
{
    if (m_bFileMissing) {
        m_uErrorFileCount = 0;
        m_view.GiveUp(true);
        return;
    }
    // With a limit of 3, three failures in a row count as too many, while a single one under
    // REPEAT_ONE does not. The count is cleared only after the view has answered, so ErrorCount
    // still holds during the report.
    const bool tooMany = m_rules.ERROR_FILE_FLAG[PLAYBACK_RULES::kMostFailures] > 1 && m_uErrorFileCount > 1;
    const bool canAsk = m_rules.ERROR_FILE_FLAG[PLAYBACK_RULES::kAsksToGoOn] != 0 && PlayCount() > 1;
    const bool goOn = m_view.ReportUnsupported(tooMany, canAsk);
    m_uErrorFileCount = 0;
    if (!goOn)
        m_view.GiveUp(false);
}

// Does nothing when idle or already stopped, so callers need not check first. Record comes before
// the engine stops and the state changes, because GetCurPos gives 0 afterwards.
bool Playback::Stop(bool byUser)
{
    if (!IsActive())
        return false;
    if (byUser)
        Record();
    g_AppSharedData.BKPLAY_POS = 0;
    g_AppSharedData.BKPLAY_LEN = 0;
    StopSeek(false);
    m_engine.Stop();
    CancelAB();
    Publish(MEDIA_PLAYER_STOPPED);
    m_view.Stopped(byUser);
    return true;
}

void Playback::PlayComplete()
{
    qv::Log("CQV_AudioPlayerDlg::OnPlayerNotify, nNotify = NTDV_NOTIFY_PLAY_COMPLETE!\r\n");
    if (!IsActive())
        return;
    // The path is already the next track's when Stop runs, so that stop must be the quiet one:
    // Stop(true) would record the new path with the old position. Toggle then finds the stopped
    // state and starts the track.
    if (MoveByRepeatMode(/*next=*/true, /*manual=*/false)) {
        Stop(false);
        Toggle();
    } else {
        Stop(true);
    }
}

void Playback::PlayFailed()
{
    if (!IsActive())
        return;
    // Left as it was, the screen would show a track playing on in silence.
    Stop(false);
    m_view.ReportOpenedFileUnsupported();
}

// A refused move leaves the current track playing. True means that the track was changed, not that
// the new one could be opened.
bool Playback::Skip(bool next, bool manual)
{
    if (!MoveByRepeatMode(next, manual))
        return false;
    m_view.ChangingTrack(next);
    // Stop does nothing when idle, and Toggle then starts without reloading, so the tags are
    // loaded here.
    if (m_nPlayState == MEDIA_PLAYER_IDLE)
        m_view.ReloadTags();
    Stop(false);
    Toggle();
    return true;
}

void Playback::StopAndClear()
{
    StopSeek(false);
    CancelAB();
    m_engine.Stop();
    m_nPlayState = MEDIA_PLAYER_IDLE;
    m_bFileMissing = false;
    // What the engine knew of the track goes with it: a new list follows.
    m_fileInfo = {};
    m_view.Stopped(false);
}

void Playback::StopAndSaveLastPlay()
{
    StopSeek(false);
    CancelAB();
    // Both the activity and the position are taken before the engine stops and the state turns
    // idle. A track left at 83000 ms is published as paused there, while the private state is
    // idle, so the next Toggle opens it again and Start seeks to 83000.
    const bool wasActive = IsActive();
    const DWORD position = GetCurPos();
    if (wasActive)
        Record();
    m_engine.Stop();
    m_nPlayState = MEDIA_PLAYER_IDLE;
    if (wasActive) {
        // The engine is free for another program, but to everyone who shows or commands the music the
        // track is paused where it was left: a toggle plays it on from there.
        m_bSuspended = true;
        m_uStartPos = position;
        g_AppSharedData.BKPLAY_POS = position;
        g_AppSharedData.BKPLAY_STATE = MEDIA_PLAYER_PAUSED;
    }
    m_view.Suspended();
}

bool Playback::ResumePlay(MEDIA_PLAYER_STATE state, DWORD position)
{
    if (state != MEDIA_PLAYER_PAUSED && state != MEDIA_PLAYER_PLAYING)
        return false;
    // Toggle would pause a playing track, so an active one is stopped first. The track then
    // starts, moves to the position and, for the paused state, is toggled once more; the seek
    // needs it to be active by then.
    if (m_nPlayState != MEDIA_PLAYER_IDLE)
        Stop(false);
    bool result = Toggle();
    if (position != 0)
        result = SetCurrentPosition(position);
    if (state == MEDIA_PLAYER_PAUSED)
        result = Toggle();
    return result;
}

void Playback::NextRepeatMode()
{
    SetRepeatMode(m_repeatMode + 1);
}

void Playback::SetRepeatMode(UINT mode)
{
    // The modulo wraps the mode after REPEAT_SHUFFLE back to 0, which is what lets NextRepeatMode
    // simply add one.
    m_repeatMode = mode % (REPEAT_SHUFFLE + 1);
    m_view.RepeatModeChanged();
}

void Playback::Tick()
{
    ++m_uTimerTicks;
    if (IsActive()) {
        if (m_uTimerTicks % kStateLogTicks == 1) {
            qv::Log("%s, CurPos: %d!\r\n", m_nPlayState == MEDIA_PLAYER_PLAYING ? "PLAYING" : "PAUSED", GetCurPos());
            CQV_Pub::PrintMemoryInfo();
        }
        if (!Seeking()) {
            // The loop is held while a seek runs, as the two would pull the position apart. With A
            // at 10000 and B at 15000, a tick that finds 15200 jumps back to 10000; the section
            // can overrun B by about one tick.
            if (m_nABState == ABREC_B) {
                const DWORD position = GetCurPos();
                const bool outside = position >= m_uPosB || position < m_uPosA;
                if (outside)
                    SetCurrentPosition(m_uPosA);
                JumpDone(outside);
            } else if (m_nPlayState == MEDIA_PLAYER_PLAYING) {
                JumpDone(false);
            }
        }
    }
    // Runs down by the configured period rather than by measured time, and also when nothing
    // plays: 2000 ms at 500 a tick lasts about four ticks.
    m_uCloseGuardMs.Tick(m_rules.UI_UPDATE_TIME);
}

void Playback::JumpDone(bool fromStart)
{
    g_AppSharedData.BKPLAY_POS = Duration() != 0 ? GetCurPos() : 0;
    m_view.TimeChanged(fromStart);
}

// Keeps the private and the shared state equal. Code that wants them to differ, such as
// StopAndSaveLastPlay, sets m_nPlayState directly.
void Playback::Publish(MEDIA_PLAYER_STATE state)
{
    m_nPlayState = state;
    g_AppSharedData.BKPLAY_STATE = state;
}

void Playback::PublishFile()
{
    g_AppSharedData.BKPLAY_FILE = m_strCurFile;
}

void Playback::Record()
{
    m_view.RecordLastPlay(m_strCurFile, GetCurPos());
    g_AppSharedData.AUDIO_PLAYER_FLAG = true;
}
