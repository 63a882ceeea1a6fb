/*
 * Ties the play screen's window to the playback: the constructor binds messages to handlers, and
 * these pass the user's wishes on to m_playback, which works with m_engine and m_view. HandleKey
 * mostly posts the same messages that buttons and other windows send, so a command takes one path
 * whatever its source. Timers drive the time display, the seek and the animations. The first
 * EraseBkgnd with an idle playback starts the list, so SetPlayList comes before the screen is
 * shown. Hide leaves the track playing, while OnPlayerExit stops it and saves the place.
 */
#include "audio/player/play/audio_player_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/volume_dlg.h"
#include "apppub/media/media_lib.h"
#include "apppub/pub/app_config.h"
#include "apppub/pub/app_shared_data.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/hardware/fm_api.h"
#include "apppub/pub/inbuilt_apps.h"
#include "apppub/pub/pub_setting.h"
#include "apppub/pub/pub_ui.h"
#include "audio/player/adoply_setting.h"
#include "audio/player/play/audio_player_parts.h"
#include "audio/player/play/audio_player_view.h"
#include "audio/player/play/play_layout.h"
#include "audio/player/play/play_messages.h"
#include "core/controls/input.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/text/case.h"

namespace {

enum PLAYER_TIMER : UINT { TIMER_UI_UPDATE = 100, TIMER_SEEK = 101, TIMER_ANIMATION = 102 };
/// Above the normal 251, so that playback keeps up while the screen is busy.
constexpr int kScreenPriority = 253;

/// Where a held key's repeats begin.
constexpr LPARAM kHeldKey = 1;
/// The quiet stop before a track change.
constexpr LPARAM kQuietStop = 1;
/// A next that the rules asked for, not the user.
constexpr LPARAM kAutomaticMove = 1;
/// The mini player's held button: 2 while held, 1 at release.
constexpr WPARAM kSeekHeld = 2;
constexpr WPARAM kSeekReleased = 1;

// The values arrive as the lParam of WM_PUB_EXT_STORAGE_ATTACH, so their order is fixed: 0 is the
// SD card, 1 the USB disk.
enum STORAGE_KIND : LPARAM { STORAGE_SD_CARD, STORAGE_USB_DISK };

// Takes a snapshot at construction; a later change of g_AppConfig does not reach m_rules.
PLAYBACK_RULES ReadRules()
{
    const auto& config = g_AppConfig.ADOPLY;
    PLAYBACK_RULES rules;
    // The length comes from the rules' array, so the configuration's array must be at least as
    // long.
    for (std::size_t i = 0; i < rules.ERROR_FILE_FLAG.size(); ++i)
        rules.ERROR_FILE_FLAG[i] = config.ERROR_FILE_FLAG[i];
    rules.SEEK_TYPE = config.SEEK_TYPE;
    rules.SEEK_TIME = config.SEEK_TIME;
    rules.SEEK_STEP = config.SEEK_STEP;
    rules.UI_UPDATE_TIME = g_AppConfig.UI_UPDATE_TIME;
    return rules;
}

} // namespace

// m_playback is built from m_engine, *m_view and m_rules, so the class must declare these ahead of
// it: members are initialised in the order of their declaration, whatever the order of this list.
CQV_AudioPlayerDlg::CQV_AudioPlayerDlg(HWND browser)
    : Screen({.name = "CQV_AudioPlayerDlg",
              .title = kTitle,
              .slideId = 103,
              .filterFlags = PRETRANS_PASS_PUB_DLG | PRETRANS_PASS_HELD_KEY_UP,
              .ownsVolumeKeys = true},
             browser),
      m_parts(std::make_unique<Parts>()), m_view(std::make_unique<View>(*this)), m_rules(ReadRules()),
      m_playback(m_engine, *m_view, m_rules, g_AdoPlySetting.REPEAT_MODE)
{
    BindMessages();
    m_menus.Bind();
    BindPlayCommands();
}

// The window goes while the members still live. The bound handlers capture `this` and use m_parts,
// which would be gone if a message came in after this body.
CQV_AudioPlayerDlg::~CQV_AudioPlayerDlg()
{
    m_playback.StopAndSaveLastPlay();
    DestroyWindow();
}

bool CQV_AudioPlayerDlg::SetPlayList(CQV_ID3Manage* library, const std::vector<std::u16string>* allFiles,
                                     const std::vector<DWORD>* playList, DWORD index, DWORD startPos, bool openedByPath)
{
    // Just the pointer is kept, so the library must stay alive for as long as this screen uses it.
    m_pID3Manage = library;
    const bool given = m_playback.SetPlayList(allFiles, playList, index, startPos, openedByPath);
    // Follows the playback's SetPlayList, because the text below is taken from the current file
    // that call has set. Both run even when the list was refused.
    m_tags.Load();
    m_Window.SetIconBarText(FileNameOf(m_playback.CurFile()));
    return given;
}

void CQV_AudioPlayerDlg::StopAndClear()
{
    m_playback.StopAndClear();
}

// Compares the file's own folder without regard to case, not the folders above it:
// `\Music\Rock\a.mp3` is in `\music\rock` and in `\Music\Rock\`, but not in `\Music`. Without a
// current file the answer is false.
bool CQV_AudioPlayerDlg::IsCurFileInDir(std::u16string_view dir) const
{
    const std::u16string& file = m_playback.CurFile();
    const std::size_t slash = file.find_last_of(u'\\');
    if (slash == std::u16string::npos)
        return false;
    std::u16string_view folder(file.data(), slash);
    if (dir.ends_with(u'\\'))
        dir.remove_suffix(1);
    return qv::EqualsNoCase(folder, dir);
}

// Stops the timers along with the track, so that a stopped player does not keep ticking.
// WakeTimers sets the update and animation timers again when playing begins from idle.
void CQV_AudioPlayerDlg::StopAndSaveLastPlay()
{
    KillTimer(TIMER_UI_UPDATE);
    KillTimer(TIMER_ANIMATION);
    KillTimer(TIMER_SEEK);
    m_playback.StopAndSaveLastPlay();
}

bool CQV_AudioPlayerDlg::ResumePlay(MEDIA_PLAYER_STATE state, DWORD position)
{
    if (state != MEDIA_PLAYER_PAUSED && state != MEDIA_PLAYER_PLAYING)
        return false;
    // Before the resume, since WakeTimers acts only on an idle playback and would find it paused
    // or playing afterwards.
    WakeTimers();
    return m_playback.ResumePlay(state, position);
}

// Outside the idle state the timers are taken to be running already; setting them again would only
// begin their periods anew.
void CQV_AudioPlayerDlg::WakeTimers()
{
    if (m_playback.State() != MEDIA_PLAYER_IDLE)
        return;
    SetTimer(TIMER_UI_UPDATE, g_AppConfig.UI_UPDATE_TIME);
    SetTimer(TIMER_ANIMATION, qv::play::kAnimationTickMs);
}

// Must run ahead of Toggle or Skip: both checks below read the state that those calls are about to
// change.
void CQV_AudioPlayerDlg::BeforeUserPlay()
{
    WakeTimers();
    if (!m_playback.Suspended())
        return;
    // Another program had the sound, and the user plays the music again himself: the system forgets
    // the pause, so that the next program pauses the music anew, and the radio falls silent, as it
    // does when the player starts.
    qv::Log("CQV_AudioPlayerDlg::The user resumes the suspended track!\r\n");
    CQV_Pub::BackgorundPlay(BKGND_PLAYER_AUDIO, BKGND_PLAY_FORGET);
    CQV_Pub::BackgorundPlay(BKGND_PLAYER_FM, BKGND_PLAY_PAUSE);
}

// Gives back surfaces that can be built again, and may be called while the track plays on.
void CQV_AudioPlayerDlg::FreeTempMemory()
{
    qv::Log("CQV_AudioPlayerDlg::FreeTempMemory!\r\n");
    Parts& parts = *m_parts;
    m_Window.FreeTempMemory();
    parts.lyricShow.FreeTempMemory();
    parts.waveForm.FreeTempMemory();
    parts.container.FreeTempMemory();
    for (qv::Control* control : OwnControls())
        control->FreeTempMemory();
    parts.id3HDC.Destroy();
    parts.albumHDC.Destroy();
    // The flag makes the next EraseBkgnd call InitCover. It is set only when there were frames to
    // free, so a cover without them is not loaded again for nothing.
    if (parts.coverFrames.IsValid()) {
        parts.coverFrames.Release();
        parts.coverFramesFreed = true;
    }
    // The next erase builds the background again, and hands it to the controls.
    if (!IsWindowVisible()) {
        m_bkgndDC.Destroy();
        // Tags that were painted into the background went with it, so they no longer count as
        // drawn.
        parts.tagsInBackground = false;
    }
}

bool CQV_AudioPlayerDlg::OnInitDialog()
{
    CeSetThreadPriority(kScreenPriority);
    if (CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING))
        Sleep(g_pCoreUI->COM.BKPLAY_SLEEP_MS[CORE_UI::Common::kPauseOnStart]);
    // The engine needs a window to notify, so this waits until m_hWnd exists. The notices come
    // back to the handler bound in BindPlayCommands.
    m_engine.SetWindow(m_hWnd, MediaLib_NotifyMessage());
    if (!Screen::OnInitDialog()) {
        // Leaves through the same exit as a normal end, which also tells the browser that the
        // player has closed.
        PostMessage(WM_ADOPLY_PLAYER_EXIT);
        return false;
    }
    m_Window.SetTitleText(g_InbuiltAppTitleList[APP_ID_ADOPLY].view());
    m_Window.SetIconBarText(FileNameOf(m_playback.CurFile()));
    SetTimer(TIMER_UI_UPDATE, g_AppConfig.UI_UPDATE_TIME);
    SetTimer(TIMER_ANIMATION, qv::play::kAnimationTickMs);
    m_tagScroll = qv::play::TagScrollTimer(g_AdoPlyUI.ID3_INFO.ID3_SCROLL_TIME);
    m_parts->coverFrameDelay = qv::play::CoverFrameTimer(g_AdoPlyUI.ADOPLY.ALBUM_ANI_PARAM[ADO_ALBUM_FRAME_DELAY]);
    if (!g_AppConfig.CAMERA.CAN_RUN_ANYTIME)
        CQV_Pub::SetPubPreTranslateFlag(PRETRANS_NO_CAMERA_KEYS);
    // Input stays locked until the first TIMER_UI_UPDATE tick that finds the screen in front,
    // which lifts it with USER_OPER_NONE.
    CQV_Pub::DisableUserOper(USER_OPER_ALL);
    return true;
}

// Runs when the screen is drawn afresh and also brings back what Hide and FreeTempMemory took
// away: the key filter, the lit screen, the cover frames and the background.
void CQV_AudioPlayerDlg::EraseBkgnd()
{
    if (CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING))
        Sleep(g_pCoreUI->COM.BKPLAY_SLEEP_MS[CORE_UI::Common::kPauseOnStart]);
    if (!g_AppConfig.CAMERA.CAN_RUN_ANYTIME)
        CQV_Pub::SetPubPreTranslateFlag(PRETRANS_NO_CAMERA_KEYS);
    m_parts->volume.SetVolume(g_PubSetting.VOLUME);
    m_parts->volumeBtn.UpdateVolumeText(g_PubSetting.VOLUME);
    // A new list starts here; a track that another program silenced waits, as a paused one does, for the user.
    if (m_playback.State() == MEDIA_PLAYER_IDLE && !m_playback.Suspended())
        PostMessage(WM_PUB_BKGND_PLAY_TOGGLE);
    if (IsForeground() && g_AdoPlySetting.LYRIC_BKLIGHT_ON && m_parts->lyricShow.IsValid())
        KeepScreenOn(true);
    if (m_parts->coverFramesFreed) {
        m_parts->coverFramesFreed = false;
        m_tags.InitCover();
    }
    if (!m_bkgndDC.IsValid()) {
        (void)CreateBkgndHDC(); // the surface logs its failure; the controls draw without it
        // A rebuilt surface has a new HDC, so the controls have to be given it each time and not
        // just once.
        DrawControlsToBkgnd();
    }
    // Takes back the stop that the screen saver's message put on the top bar.
    m_Window.DisableTopBarUpdate(false);
    Screen::EraseBkgnd();
    FollowWaveForm();
}

// Goes from back to front: the window, the console, the controls in it, and last those that stand
// outside it.
void CQV_AudioPlayerDlg::DrawControlsToBkgnd()
{
    const HDC bkgnd = m_bkgndDC.GetHdc();
    m_Window.ChangeWinBackground(bkgnd);
    Parts& parts = *m_parts;
    parts.container.ChangeWinBackground(bkgnd);
    for (int i = 0; i < parts.container.GetControlCount(); ++i)
        parts.container.GetControl(i)->ChangeWinBackground(bkgnd);
    for (qv::Control* control : OwnControls())
        control->ChangeWinBackground(bkgnd);
}

std::vector<qv::Control*> CQV_AudioPlayerDlg::OwnControls() const
{
    // What stands on the screen's background rather than in the console.
    Parts& parts = *m_parts;
    std::vector<qv::Control*> controls(parts.ownPlace.begin(), parts.ownPlace.end());
    // An icon placed in the console is reached through the container, so it is left out here;
    // otherwise it would be handled twice.
    if (parts.stateIcon.IsValid() && !qv::play::StateIconInConsole())
        controls.push_back(&parts.stateIcon);
    if (parts.fileId.IsValid() && !qv::play::FileIdInConsole())
        controls.push_back(&parts.fileId);
    return controls;
}

// Binds what is not a play command: exit, dialogs, volume, storage, colours and lyrics. The
// handlers hold `this`, which is why the destructor takes the window down itself.
void CQV_AudioPlayerDlg::BindMessages()
{
    On(WM_ADOPLY_PLAYER_EXIT, [this] { OnPlayerExit(); });
    On(WM_ADOPLY_FM_TRANSFER, [this](WPARAM code) {
        if (code == 0)
            OnFmTransfer();
    });
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialog) {
        // The volume pop-up is opened here, at the place and in the style this screen's skin
        // gives; other dialogs go to the shared code.
        if (dialog == kVolumePopup) {
            const POINT at = qv::play::VolumePopupPos();
            CQV_VolumeDlg::Volume(m_hWnd, at.x, at.y, VolumeTypeOf(g_AdoPlyUI.CONSOLE.VOLUME_STYLE));
            return;
        }
        // The saver covers the screen: its top bar need not follow until the screen is drawn again.
        if (dialog == PUB_DLG_SCREEN_SAVER)
            m_Window.DisableTopBarUpdate();
        CQV_Pub::PopPubDlg(m_hWnd, param, dialog);
    });
    On(WM_PUB_VOLUME_CHANGED, [this](WPARAM code, LPARAM volume) {
        if (code == CTL_NOTIFY_CHANGED && m_parts->volumeBtn.IsValid())
            m_parts->volumeBtn.UpdateVolumeText(static_cast<UINT>(volume), true);
    });
    On(WM_PUB_EXT_STORAGE_ATTACH, [this](WPARAM attached, LPARAM storage) { OnExtStorage(attached, storage); });
    On(WM_PUB_CHANGE_TEXT_COLOR, [this] {
        m_Window.SetTextColor(CQV_Pub::GetSysColor(g_pCoreUI->WINDOW.TITLE_TXT_PARAM.color),
                              CQV_Pub::GetSysColor(g_pCoreUI->WINDOW.ICONBAR_TXT_PARAM.color));
        m_parts->timeProg.SetTextColor(g_AdoPlyUI.CONSOLE.POS_TXT_PARAM.color, g_AdoPlyUI.CONSOLE.DUR_TXT_PARAM.color);
        m_parts->fileId.SetTextColor(CQV_Pub::GetSysColor(g_pCoreUI->BTN.DEF_TXT_LBL_CL));
        m_parts->stateIcon.SetTextColor(CQV_Pub::GetSysColor(g_pCoreUI->BTN.DEF_TXT_NOR_CL));
    });
    On(WM_ADOPLY_CONSOLE, [this](WPARAM code) {
        // The keys' focus moved in the console: the state tells what the focused button sets.
        if (code == CTL_NOTIFY_CHANGED)
            m_console.UpdateStateIcon(/*redraw=*/true, /*setImage=*/true);
    });
    On(WM_ADOPLY_LYRIC_BKLIGHT, [this] {
        g_AdoPlySetting.LYRIC_BKLIGHT_ON = !g_AdoPlySetting.LYRIC_BKLIGHT_ON;
        // Without lyrics only the setting changes, and the next EraseBkgnd that finds lyrics acts
        // on it.
        if (m_parts->lyricShow.IsValid())
            KeepScreenOn(g_AdoPlySetting.LYRIC_BKLIGHT_ON);
    });
    // Makes the handler for one colour, 0 for the normal lines and 1 for the sung one. `which` is
    // captured by value because the outer call has returned by the time a message arrives.
    const auto lyricColor = [this](std::size_t which) {
        return [this, which](WPARAM, LPARAM color) {
            g_AdoPlySetting.LYRIC_COLOR_ID[which] = static_cast<WORD>(color);
            LoadLyricLook();
            // From the start, because CQV_LyricShow::Update without `force` draws nothing while
            // the line stays the same, and the new colour would not show.
            UpdateTimeAndLyric(/*fromStart=*/true, /*draw=*/true);
        };
    };
    On(WM_ADOPLY_LYRIC_COLOR_NOR, lyricColor(0));
    On(WM_ADOPLY_LYRIC_COLOR_FOC, lyricColor(1));
}

// In most of these messages wParam says what happened to a button: the toggle and the stop take
// only 0, while previous, next and the seeks also tell holding from releasing.
void CQV_AudioPlayerDlg::BindPlayCommands()
{
    On(WM_PUB_BKGND_PLAY_TOGGLE, [this](WPARAM code) {
        if (code != 0)
            return;
        BeforeUserPlay();
        m_playback.Toggle();
    });
    On(WM_PUB_BKGND_PLAY_STOP, [this](WPARAM code, LPARAM quiet) {
        if (code == 0)
            m_playback.Stop(quiet != kQuietStop);
    });
    On(WM_PUB_BKGND_PLAY_PREV, [this](WPARAM code, LPARAM lParam) { OnPrevNext(false, code, lParam); });
    On(WM_PUB_BKGND_PLAY_NEXT, [this](WPARAM code, LPARAM lParam) { OnPrevNext(true, code, lParam); });
    On(WM_PUB_BKGND_PLAY_REWIND, [this](WPARAM code) { OnSeekButton(MEDIA_SEEK_BACKWARD, code); });
    On(WM_PUB_BKGND_PLAY_FORWARD, [this](WPARAM code) { OnSeekButton(MEDIA_SEEK_FORWARD, code); });
    On(MediaLib_NotifyMessage(), [this] {
        // The message itself does not say what happened, so the engine is asked. The end of a
        // track returns before the log line, which leaves the log to failures and other notices.
        const NTDV_NOTIFY notify = CQV_AudioAPI::GetNotify();
        if (notify == NTDV_NOTIFY_PLAY_COMPLETE) {
            m_playback.PlayComplete();
            return;
        }
        qv::Log("CQV_AudioPlayerDlg::OnPlayerNotify, nNotify = 0x%x!\r\n", static_cast<int>(notify));
        if (notify == NTDV_NOTIFY_PLAY_FAIL)
            m_playback.PlayFailed();
    });
    On(WM_ADOPLY_REPEAT_MODE, [this](WPARAM code, LPARAM mode) {
        // CHANGED brings the wanted mode in lParam; a click brings none and steps to the next one.
        if (code == CTL_NOTIFY_CHANGED)
            m_playback.SetRepeatMode(static_cast<UINT>(mode));
        else if (code == CTL_NOTIFY_CLICK)
            m_playback.NextRepeatMode();
    });
    On(WM_ADOPLY_AB_REPEAT, [this](WPARAM code) {
        if (code == CTL_NOTIFY_CLICK || code == CTL_NOTIFY_CHANGED)
            m_playback.ABRepeat();
    });
    On(WM_ADOPLY_TIMEPROG, [this](WPARAM code, LPARAM position) {
        if (code == CTL_NOTIFY_CHANGED)
            m_playback.JumpTo(static_cast<DWORD>(position), true);
    });
    On(WM_ADOPLY_LRC_SEEK, [this](WPARAM, LPARAM position) { m_playback.JumpTo(static_cast<DWORD>(position), false); });
}

void CQV_AudioPlayerDlg::OnPlayerExit()
{
    CQV_Pub::SetPubPreTranslateFlag(0);
    StopAndSaveLastPlay();
    m_parts->waveForm.UnInit();
    EndDialog(IDOK);
    // A screen that could not be built is the browser's to take away.
    if (const HWND browser = GetParent())
        ::PostMessage(browser, kClosePlayerMessage, 0, 0);
}

// Works as a switch: a running transfer is ended with frequency 0, otherwise one starts on the
// frequency in the settings.
void CQV_AudioPlayerDlg::OnFmTransfer()
{
    if (CQV_FmAPI::IsTransfering()) {
        CQV_FmAPI::PlayTransfer(0);
        return;
    }
    // The lock is lifted by the next TIMER_UI_UPDATE tick in front; behind another window no such
    // tick would lift it, so none is set.
    if (IsForeground())
        CQV_Pub::DisableUserOper(USER_OPER_ALL);
    CQV_FmAPI::PlayTransfer(g_PubSetting.FM_TRANS_FREQ);
}

void CQV_AudioPlayerDlg::OnPrevNext(bool next, WPARAM code, LPARAM lParam)
{
    const MEDIA_SEEK_DIRECTION direction = next ? MEDIA_SEEK_FORWARD : MEDIA_SEEK_BACKWARD;
    switch (code) {
    case CTL_NOTIFY_CLICK:
        BeforeUserPlay();
        // The second argument tells whether the user asked. A next with lParam 1 gives false; a
        // previous gives true whatever its lParam.
        m_playback.Skip(next, !next || lParam != kAutomaticMove);
        break;
    case CTL_NOTIFY_LONG_PRESS:
        // A hold seeks only in a playing track of known length, and a repeated long press must not
        // start a second seek.
        if (!m_playback.Seeking() && m_playback.State() == MEDIA_PLAYER_PLAYING && m_playback.Duration() != 0)
            m_playback.StartSeek(direction, false);
        break;
    case CTL_NOTIFY_LONG_PRESS_END:
        if (m_playback.Seeking() && m_playback.Duration() != 0)
            m_playback.StopSeek(true);
        break;
    default:
        break;
    }
}

// Serves buttons that report holding and release through wParam: 2 starts the seek, 1 or a click
// ends it. Without a known duration there is nothing to seek in.
void CQV_AudioPlayerDlg::OnSeekButton(MEDIA_SEEK_DIRECTION direction, WPARAM code)
{
    if (m_playback.Duration() == 0)
        return;
    if (code == kSeekHeld)
        m_playback.StartSeek(direction, true);
    else if (code == CTL_NOTIFY_CLICK || code == kSeekReleased)
        m_playback.StopSeek(true);
}

void CQV_AudioPlayerDlg::OnExtStorage(WPARAM attached, LPARAM storage)
{
    const std::u16string& file = m_playback.CurFile();
    // Worked out before Stop, while the playback still names the track in question. Taking out the
    // SD card leaves a track on the USB disk playing.
    const bool onIt = (storage == STORAGE_SD_CARD && CQV_FileManage::IsSdCardPath(file))
                      || (storage == STORAGE_USB_DISK && CQV_FileManage::IsUsbDiskPath(file));
    if (attached != 0 || !onIt)
        return;
    CQV_Pub::PrintToLogFile(APP_ID_ADOPLY, "CQV_AudioPlayerDlg::OnExtStorageAttach: Data lost!\r\n");
    // The box appears only if Stop reports success and the screen is in front; a hidden player
    // stops without a word.
    if (m_playback.Stop(true) && IsInFront())
        CQV_MsgBoxDlg::MessageBox("MESSAGE", "EXT_STORAGE_DETACH", MSGBOX_OK, m_hWnd);
}

void CQV_AudioPlayerDlg::OnTimer(UINT id)
{
    switch (id) {
    case TIMER_UI_UPDATE:
        if (IsInFront()) {
            // Ends the input locks set by OnInitDialog and OnFmTransfer, now that the screen is up
            // and its messages are being handled.
            CQV_Pub::DisableUserOper(USER_OPER_NONE);
            m_parts->timeProg.DisableSendMsg(false);
            if (m_playback.IsActive())
                m_Window.ScrollText();
        }
        // Outside the check above, so that playback is looked after while the screen is hidden
        // too.
        m_playback.Tick();
        break;
    case TIMER_SEEK:
        m_playback.SeekTick();
        break;
    case TIMER_ANIMATION:
        // The background may be missing after FreeTempMemory, and the wave form is drawn over it.
        if (m_playback.State() == MEDIA_PLAYER_PLAYING && IsInFront() && m_bkgndDC.IsValid())
            m_parts->waveForm.Draw(m_bkgndDC.GetHdc(), g_AppConfig.ADOPLY.WAV_DAT_PERCENT);
        if (IsInFront() && !g_AdoPlyUI.ADOPLY.ALBUM_DRAW_TO_BKGND)
            m_tags.Animate();
        // Tick stands first, so the scroll time runs on while the screen is hidden and only the
        // drawing is skipped.
        if (m_tagScroll.Tick(qv::play::kAnimationTickMs) && IsInFront())
            m_tags.Scroll();
        break;
    default:
        break;
    }
}

void CQV_AudioPlayerDlg::OnCloseWnd(LPARAM)
{
    // A track has just started: the press that came with it, or a key pressed again while it was
    // opening, is not taken as leaving. The way home is always taken, or a list of songs shorter than
    // the guard would never let the screen go.
    if (!m_playback.CloseGuarded() || CQV_Pub::IsReturningHome())
        Hide();
}

void CQV_AudioPlayerDlg::Hide()
{
    // Only the screen in front lets go of the standby settings; behind another program it leaves
    // them as they are.
    if (IsForeground())
        KeepScreenOn(false);
    // The keys find the console where they left it when the screen comes back.
    DropConsoleFocus(false);
    CQV_Pub::SetPubPreTranslateFlag(0);
    m_parts->waveForm.Stop();
    // Once the window is hidden, the release that would end the seek may go to another window.
    m_playback.StopSeek(false);
    ShowWindow(SW_HIDE);
    if (const HWND browser = GetParent())
        ::SetForegroundWindow(browser);
}

// A visible foreground window still does not count while the way home is under way, so nothing
// more is drawn or popped up then.
bool CQV_AudioPlayerDlg::IsInFront() const
{
    return IsWindowVisible() && IsForeground() && !g_AppSharedData.RETURNING_HOME;
}

void CQV_AudioPlayerDlg::KeepScreenOn(bool on) const
{
    constexpr BYTE kLocksBySelf = 2;
    CQV_Pub::DisableAutoStandby(on, false);
    const auto& keyLock = g_PubUI.KEY_LOCK.SUPPORT;
    // The key lock is touched only if both entries are 2; with 2 and 1 it stays as it is, while
    // standby and the screen saver are still switched.
    if (keyLock[kKeyLockWhere] == kLocksBySelf && keyLock[kKeyLockScreenWhere] == kLocksBySelf)
        CQV_Pub::DisableAutoKeyLock(on);
    CQV_Pub::DisableAutoScrnSaver(on);
}

// Offers a message to the keys first, then to the console, then to the buttons outside it; the
// first taker ends the search.
bool CQV_AudioPlayerDlg::HandleMessage(MSG& msg)
{
    // The release of a held key ends its seek; it is no short press that would change the track.
    if (msg.message == WM_KEYUP && msg.lParam > 0) {
        m_playback.StopSeek(true);
        return true;
    }
    if (PUB_IsKeyMessage(msg)) {
        // A key goes no further than this, even if neither handler has a use for it.
        if (!HandleConsoleKey(msg))
            HandleKey(msg);
        return true;
    }
    Parts& parts = *m_parts;
    // Does not return after posting: the controls must still see the release, or a button pressed
    // before would stay down.
    if (msg.message == WM_LBUTTONUP && g_AdoPlyUI.LYRIC_DLG.SUPPORT && parts.lyricShow.IsValid()
        && parts.lyricShow.GetRect().Contains(PointFromLParam(msg.lParam)))
        PostMessage(WM_ADOPLY_ENTER_LYRIC_DLG);
    if (parts.container.IsValid() && parts.container.PreTranslateMessage(msg))
        return true;
    for (CQV_Button* button : parts.ownPlace)
        if (button->PreTranslateMessage(msg))
            return true;
    return false;
}

bool CQV_AudioPlayerDlg::ConsoleHasFocus() const
{
    return g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE && m_parts->container.IsValid()
           && m_parts->container.HasControlFocused();
}

// False hands the key on to HandleKey, so keys the console does not take keep their usual meaning.
bool CQV_AudioPlayerDlg::HandleConsoleKey(MSG& msg)
{
    if (!ConsoleHasFocus())
        return false;
    // The menu key takes the focus out of the console again, and the exit key leaves as always.
    const WPARAM key = msg.wParam;
    if (key == g_AppConfig.KEY_MAPPING.POPMENU_KEY || key == APP_KEY_ESC)
        return false;
    if (!m_parts->container.HandleKeyMessage(msg))
        return false;
    m_console.UpdateStateIcon(/*redraw=*/true, /*setImage=*/true);
    return true;
}

// Passes m_nSavedFocus along for the container to note where the focus was, and ToggleConsoleFocus
// returns there. With nothing focused, the saved place is left alone.
void CQV_AudioPlayerDlg::DropConsoleFocus(bool redraw)
{
    CQV_Container& container = m_parts->container;
    if (container.IsValid() && container.HasControlFocused())
        container.ChangeFocus(CQV_Container::kNoFocus, redraw && IsInFront(), &m_nSavedFocus);
}

void CQV_AudioPlayerDlg::ToggleConsoleFocus()
{
    CQV_Container& container = m_parts->container;
    if (!container.IsValid())
        return;
    if (container.HasControlFocused()) {
        DropConsoleFocus(true);
    } else if (!container.ChangeFocus(m_nSavedFocus, IsInFront())) {
        // The first time the keys come to the console they find the play button.
        int play = CQV_Container::kNoFocus;
        for (int i = 0; i < container.GetControlCount(); ++i)
            if (container.GetControl(i) == m_parts->console[ADOPLY_BTN_PLAY].get())
                play = i;
        // `play` is still kNoFocus if the skin puts the play button outside the console. When the
        // focus cannot be set this way, MoveFocus looks for a control instead.
        if (!container.ChangeFocus(play, IsInFront()))
            container.MoveFocus(1, true, IsInFront());
    }
    m_console.UpdateStateIcon(/*redraw=*/true, /*setImage=*/true);
}

// The order decides: volume keys first, then the A-B key, then presses, then releases. Most
// commands wait for the release, so that holding an arrow can seek and a short press can change
// the track.
bool CQV_AudioPlayerDlg::HandleKey(const MSG& msg)
{
    const auto& keys = g_AppConfig.KEY_MAPPING;
    const bool down = msg.message == WM_KEYDOWN;
    WPARAM key = msg.wParam;
    // A television takes the up and down keys for the volume where there are no left and right keys.
    if (!down && g_AppConfig.KEY_TRANS.NO_LEFTRIGHT_KEY
        && g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] == TVOUT_BY_DISPLAY_MODE
        && CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD)
        key = CQV_Volume::PreTranslateVolumeKeyIfNoLeftRight(key);
    if (m_parts->volume.HandleVolumeKey(key, down, /*redraw=*/true, /*allowWhileHidden=*/false))
        return true;
    const bool abOnDown = keys.ABRECITE_KEY[KEY_PAIR_ON_RELEASE] == 0;
    // `down == abOnDown` lets exactly one of press and release through: with the flag at 0 the
    // press posts and the release falls on to the code below. An unset key, APP_KEY_NONE, matches
    // nothing.
    if (key == keys.ABRECITE_KEY[KEY_PAIR_KEY] && key != APP_KEY_NONE && down == abOnDown && !ConsoleHasFocus()) {
        PostMessage(WM_ADOPLY_AB_REPEAT);
        return true;
    }
    const int direction = qv::ArrowDirection(key);
    const bool back = direction < 0;
    const bool ahead = direction > 0;
    if (down) {
        if (back || ahead || key == APP_KEY_REWIND || key == APP_KEY_FORWARD) {
            // The press itself cancels an A-B repeat in state ABREC_B, before a held repeat can
            // start a seek.
            if (m_playback.ABState() == ABREC_B)
                m_playback.CancelAB();
            // The first repeat of a held key starts the seek and later ones find it running.
            // HandleMessage ends it when the key is released.
            if (msg.lParam == kHeldKey && !m_playback.Seeking())
                m_playback.StartSeek(back || key == APP_KEY_REWIND ? MEDIA_SEEK_BACKWARD : MEDIA_SEEK_FORWARD, false);
        } else if (key == APP_KEY_ESC) {
            PostMessage(WM_PUB_CLOSE_WND);
        } else if (key == APP_KEY_VOLUME_DIALOG) {
            PostMessage(WM_PUB_POP_PUB_DLG, 0, kVolumePopup);
        }
        return true;
    }
    // The first match wins, so the configured play and menu keys come before the fixed arrow and
    // track keys.
    if (key == keys.PLAY_KEY)
        PostMessage(WM_PUB_BKGND_PLAY_TOGGLE);
    else if (key == keys.POPMENU_KEY && g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE
             && m_parts->container.HasControlFocusEnabled())
        ToggleConsoleFocus();
    else if (key == keys.POPMENU_KEY)
        PostMessage(WM_PUB_POP_MENU);
    else if (back || key == APP_KEY_PREV)
        PostMessage(WM_PUB_BKGND_PLAY_PREV);
    else if (ahead || key == APP_KEY_NEXT)
        PostMessage(WM_PUB_BKGND_PLAY_NEXT);
    else if (key == APP_KEY_ESC)
        PostMessage(WM_PUB_CLOSE_WND);
    else if (key == APP_KEY_VOLUME_DIALOG)
        PostMessage(WM_PUB_POP_PUB_DLG, 0, kVolumePopup);
    return true;
}
