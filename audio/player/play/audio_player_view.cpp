/*
 * Carries what the playback rules decide over to the play screen: the time bar, the lyrics, the
 * console's buttons and state icon, the top bar and the message boxes. The rules call it through
 * `PlaybackView`; it keeps no state but the screen, and reads `m_playback` for what to show, so a
 * change must be in there before its method is called. `ShowPlaying` is the common way out to the
 * top bar and the automatic power-off. Seeking comes as a pair, since the timer that `SeekStarted`
 * sets runs until `SeekEnded` kills it.
 */
#include "audio/player/play/audio_player_view.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/app_config.h"
#include "audio/player/adoply_setting.h"
#include "audio/player/play/audio_player_parts.h"
#include "audio/player/play/images.h"
#include "core/state/top_bar.h"
#include "skeleton/program.h"

namespace {

constexpr UINT kCountdownUnit = MSGBOX_CLOSE_SOON;
constexpr LPARAM kUserMove = 0;
constexpr LPARAM kMissingFile = 1;
constexpr UINT kSeekTimer = 101;

} // namespace

// The result is a view into the argument and must not outlive it. `D:\Music\a.mp3` gives `a.mp3`;
// a path without a backslash comes back whole, and one that ends in a backslash gives an empty
// name.
std::u16string_view FileNameOf(std::u16string_view path)
{
    const std::size_t slash = path.find_last_of(u'\\');
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

// Playing holds off the automatic power-off, and anything else allows it again. The screen's
// stay-on is only released here, never requested: whether to ask for it depends on the lyrics,
// which `PausedOrResumed` checks for itself.
void CQV_AudioPlayerDlg::View::ShowPlaying(bool playing, Tell tell) const
{
    CQV_Pub::PostTopBarMessage(TOPBAR_MUSIC_PLAYING, playing ? 1 : 0, tell == Tell::AlsoDesktop);
    CQV_Pub::DisableAutoPowerOff(playing);
    if (!playing && m_screen.IsForeground())
        m_screen.KeepScreenOn(false);
}

void CQV_AudioPlayerDlg::View::ReloadTags()
{
    m_screen.m_tags.Load();
    m_screen.ApplyEqStyle();
}

void CQV_AudioPlayerDlg::View::TrackStarted(bool fromStopped)
{
    // The lyrics load first, as the full-screen dialog below is handed what `lyricShow` then
    // holds.
    m_screen.LoadLyrics();
    Parts& parts = *m_screen.m_parts;
    // The full-screen lyrics follow the new track while they are open; otherwise at their next opening.
    if (g_AdoPlyUI.LYRIC_DLG.SUPPORT && parts.lrcOpened)
        parts.lrcDlg->SetLyricInfo(FileNameOf(m_screen.m_playback.CurFile()), parts.lyricShow.GetLyric(),
                                   m_screen.m_hWnd, parts.lrcDlg->IsWindowVisible());
    m_screen.UpdateFileInfo(fromStopped);
    m_screen.m_console.UpdatePlayButtons(true);
    // Undoes the disabling that `ShowStoppedLength` left on the bar, so the new track can be
    // sought in.
    m_screen.m_parts->timeProg.Disable(false);
    m_screen.FollowWaveForm();
    ShowPlaying(true, Tell::ThisProgram);
}

void CQV_AudioPlayerDlg::View::ShowStoppedLength() const
{
    // The bar is cleared and takes no touch; its end still tells how long the stopped song is, where its
    // last start found that out. A song that never started shows no length rather than one of 00:00.
    CQV_TimeProg& bar = m_screen.m_parts->timeProg;
    // The length is set after the clearing, so it is what remains on the bar.
    bar.Clean();
    bar.SetDuration(m_screen.m_playback.FileInfo().duration);
    bar.Disable(true);
}

void CQV_AudioPlayerDlg::View::StartFailed()
{
    ShowStoppedLength();
    m_screen.UpdateFileInfo(true);
    m_screen.m_console.UpdatePlayButtons(true);
    m_screen.m_parts->timeProg.Disable(true);
    ShowPlaying(false, Tell::ThisProgram);
}

// One method serves both directions: the playback's state, already changed by now, tells which it
// was. A paused song leaves the bar disabled, so it cannot be sought in until it resumes.
void CQV_AudioPlayerDlg::View::PausedOrResumed()
{
    const bool playing = m_screen.m_playback.State() == MEDIA_PLAYER_PLAYING;
    m_screen.m_console.UpdatePlayButtons(true);
    m_screen.m_parts->timeProg.Disable(!playing);
    m_screen.FollowWaveForm();
    ShowPlaying(playing, Tell::ThisProgram);
    // Comes after `ShowPlaying`, which lets go of the screen on a pause. On a resume the screen
    // stays lit only if the setting asks for it, there are lyrics to read and this screen is in
    // the foreground.
    if (playing && m_screen.IsForeground() && g_AdoPlySetting.LYRIC_BKLIGHT_ON && m_screen.m_parts->lyricShow.IsValid())
        m_screen.KeepScreenOn(true);
}

// After the user's stop the buttons, the top bar and the desktop all show it. After any other stop
// they keep what they showed, and only the holds on the power-off and the screen are released.
void CQV_AudioPlayerDlg::View::Stopped(bool byUser)
{
    Parts& parts = *m_screen.m_parts;
    parts.lyricShow.UnLoad();
    m_screen.FollowWaveForm();
    ShowStoppedLength();
    m_screen.UpdateTimeAndLyric(true, byUser);
    if (byUser) {
        m_screen.m_console.UpdatePlayButtons(true);
        ShowPlaying(false, Tell::AlsoDesktop);
    } else {
        CQV_Pub::DisableAutoPowerOff(false);
        if (m_screen.IsForeground())
            m_screen.KeepScreenOn(false);
    }
}

void CQV_AudioPlayerDlg::View::Suspended()
{
    // The music no longer plays, whatever the reason: the top bar and the desktop say so.
    m_screen.m_parts->lyricShow.UnLoad();
    // Sets the new pictures without asking for them to be drawn now.
    m_screen.m_console.UpdatePlayButtons(false);
    ShowPlaying(false, Tell::AlsoDesktop);
}

void CQV_AudioPlayerDlg::View::ChangingTrack(bool next)
{
    if (m_screen.IsForeground())
        CQV_Pub::DisableUserOper(USER_OPER_ALL);
    // The icon keeps this picture until `UpdateStateIcon` next runs with `setImage`, as it does
    // from `TrackStarted` through `UpdatePlayButtons`.
    m_screen.m_console.ShowPassingState(next ? IDB_ADOPLY_NEXT : IDB_ADOPLY_PREV, next ? "NEXT_MUSIC" : "PREV_MUSIC");
}

void CQV_AudioPlayerDlg::View::RepeatModeChanged()
{
    m_screen.m_console.UpdateRepeatButton(true);
    // With the keys in the console, the state tells the new mode.
    if (m_screen.ConsoleHasFocus())
        m_screen.m_console.UpdateStateIcon(/*redraw=*/true, /*setImage=*/true);
}

void CQV_AudioPlayerDlg::View::TimeChanged(bool fromStart)
{
    m_screen.UpdateTimeAndLyric(fromStart, true);
}

void CQV_AudioPlayerDlg::View::SeekStarted(MEDIA_SEEK_DIRECTION direction, bool fromHold)
{
    // The rules give the interval between two steps of the seek; `SeekEnded` has to follow, or the
    // timer goes on firing.
    m_screen.SetTimer(kSeekTimer, m_screen.m_rules.SEEK_TIME);
    m_screen.m_console.ShowSeekLook(direction, true, fromHold);
    m_screen.m_console.UpdateStateIcon(/*redraw=*/true, /*setImage=*/true);
}

// Only the bar moves to the target. It takes the position even while the screen is not in front,
// so that it is right when next drawn.
void CQV_AudioPlayerDlg::View::SeekMoved(DWORD target)
{
    CQV_TimeProg& bar = m_screen.m_parts->timeProg;
    bar.SetCurPos(target);
    if (m_screen.IsInFront())
        bar.Update();
}

void CQV_AudioPlayerDlg::View::SeekEnded(MEDIA_SEEK_DIRECTION direction, bool applied)
{
    m_screen.KillTimer(kSeekTimer);
    m_screen.m_console.ShowSeekLook(direction, /*seeking=*/false, /*fromHold=*/false);
    // A seek that was not applied still gets its state set back, but without a redraw from here.
    m_screen.m_console.UpdateStateIcon(applied, true);
}

void CQV_AudioPlayerDlg::View::ABChanged()
{
    const Playback& playback = m_screen.m_playback;
    CQV_TimeProg& bar = m_screen.m_parts->timeProg;
    switch (playback.ABState()) {
    case ABREC_NONE:
        bar.SetABOperation(TIMEPROG_AB_CLEAR, 0, m_screen.IsInFront());
        break;
    case ABREC_A:
        bar.SetABOperation(TIMEPROG_MARK_A, playback.PosA(), m_screen.IsInFront());
        break;
    case ABREC_B:
        // With the loop closed both marks are set, so the bar does not depend on having been told
        // of A earlier.
        bar.SetABOperation(TIMEPROG_MARK_A, playback.PosA());
        bar.SetABOperation(TIMEPROG_MARK_B, playback.PosB(), m_screen.IsInFront());
        break;
    }
    m_screen.m_console.UpdateABButton(true);
}

void CQV_AudioPlayerDlg::View::RecordLastPlay(const std::u16string& path, DWORD position)
{
    // Keeps room for a terminating null in a buffer of `MAX_PATH`: at most 259 characters stay, so
    // a longer path is cut at its end and no longer names the file.
    g_AdoPlySetting.LAST_PLAY_PATH = path.substr(0, MAX_PATH - 1);
    g_AdoPlySetting.LAST_POSITION = position;
}

// Returns true only if the user was asked and chose to go on. Behind another window nothing is
// shown and the answer is false, the same as after a plain notice or a refusal.
bool CQV_AudioPlayerDlg::View::ReportUnsupported(bool tooMany, bool canAsk)
{
    if (!m_screen.IsInFront())
        return false;
    const auto& flags = g_AppConfig.ADOPLY.ERROR_FILE_FLAG;
    // The configured flag counts units, so a 3 makes the notice ask for three of them. The
    // question below takes its style from the rules instead.
    const UINT countdown = flags[PLAYBACK_RULES::kBoxCloses] * kCountdownUnit;
    if (canAsk) {
        const UINT style = m_screen.m_rules.GoOnQuestionStyle();
        const int answer = CQV_MsgBoxDlg::MessageBox(
            "MESSAGE", tooMany ? "TOO_MANY_UNSUP_FILE_ASK" : "UNSUPPORTED_FILE_ASK", style, m_screen.m_hWnd);
        // Anything but a yes counts as a no, including a box that closed without an answer.
        if (answer != IDYES)
            return false;
        // The user chose to go on, so the repeat mode does not stop the move as it would an automatic one.
        m_screen.PostMessage(WM_PUB_BKGND_PLAY_NEXT, CTL_NOTIFY_CLICK, kUserMove);
        // The move is only posted: true means that it has been asked for, not that the next track
        // plays.
        return true;
    }
    CQV_MsgBoxDlg::MessageBox("MESSAGE", tooMany ? "TOO_MANY_UNSUP_FILE" : "UNSUPPORTED_FILE", countdown,
                              m_screen.m_hWnd);
    return false;
}

// Shown without the check for being in front that `ReportUnsupported` makes, and with a plain OK
// instead of a countdown.
void CQV_AudioPlayerDlg::View::ReportOpenedFileUnsupported()
{
    CQV_MsgBoxDlg::MessageBox("MESSAGE", "UNSUPPORTED_FILE", MSGBOX_OK, m_screen.m_hWnd);
}

// A missing file makes the parent window update its library, any other failure asks it to close
// the player. The message is posted, so the caller does not wait for either; without a parent
// nothing happens.
void CQV_AudioPlayerDlg::View::GiveUp(bool missing)
{
    if (const HWND browser = m_screen.GetParent())
        ::PostMessage(browser, missing ? kUpdateLibraryMessage : kClosePlayerMessage, 0, missing ? kMissingFile : 0);
}
