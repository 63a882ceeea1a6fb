/*
 * Plays two fixed media files through the optional player library, with the frame and the buttons
 * drawn into an overlay. InitControls builds the window, the library handle, the controls and the
 * overlay, then posts WM_VDOPLY_PLAY, so the first playback starts through the same OnPlay as a
 * button press. After that m_nPlayState decides what a press does, while a timer reads position
 * and rate and notices the end. Updates of the controls are held back until AttachConsole lends
 * them the overlay. A double tap closes the media and the dialog, and OnCloseWnd takes down what
 * InitControls set up.
 */
#include "video/player2/player2_dlg.h"

#include "apppub/media/media_api.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/graphics/alpha_bitmap.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/scoped.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "skeleton/program.h"
#include "video/images.h"
#include "video/messages.h"
#include "video/player2/second_player.h"
#include "video/screen_parts.h"
#include "video/texts.h"

#include <atomic>

using namespace qv::video;

namespace {

constexpr std::u16string_view kVideo = u"\\NandFlash\\Test\\a.mov";
constexpr std::u16string_view kSound = u"\\NandFlash\\Test\\a.mp3";
// The end of the media is noticed on this timer too, so the stop can come about half a second
// late.
constexpr UINT kTextTimerMs = 500;
constexpr DWORD kPollMs = 100;
constexpr DWORD kDisplayWaitMs = 20000;
constexpr int kTextButtonWidths = 3;

/// Set before playing; the library's thread clears it once the first picture shows.
std::atomic<bool> s_displayPending = false;

// Runs on the library's thread, so it only clears the atomic flag that OnPlay polls and touches
// nothing of the dialog.
void DisplayReadyCallback()
{
    qv::Log("DisplayReadyCallback arrived!\r\n");
    s_displayPending = false;
}

/// The buttons this screen acts on; the first one's others would do nothing here.
bool IsHandled(UINT row)
{
    switch (row) {
    case VDO_BTN_EXIT:
    case VDO_BTN_SEEK_PREV:
    case VDO_BTN_PLAY:
    case VDO_BTN_SEEK_NEXT:
    case VDO_BTN_CAPTURE:
    case VDO_BTN_FM_TRANS:
        return true;
    default:
        return false;
    }
}

/// The pictures say what the buttons do here: the seek buttons change the rate, capture plays a sound.
BUTTON_RES_CAP ButtonRow(UINT row)
{
    // A copy, so that the shared table keeps its own pictures.
    BUTTON_RES_CAP cap = s_ConsoleBtnResList[row];
    const auto shows = [&cap](UINT image) {
        cap.normal = image;
        cap.focused = cap.pressed = image + 1;
    };
    if (row == VDO_BTN_SEEK_PREV)
        shows(IDB_VDO_RATE_UP);
    else if (row == VDO_BTN_SEEK_NEXT)
        shows(IDB_VDO_RATE_DOWN);
    else if (row == VDO_BTN_CAPTURE)
        shows(IDB_VDO_SOUND_EFFECT);
    return cap;
}

} // namespace

CQV_VideoPlayer2Dlg::CQV_VideoPlayer2Dlg(HWND parent) : Dialog({.name = "CQV_VideoPlayer2Dlg", .title = kTitle}, parent)
{
    // Width and height are already swapped here for a turned player; all later geometry builds on
    // these two values.
    const SIZE screen = PlayScreenSize();
    m_nScreenCx = screen.cx;
    m_nScreenCy = screen.cy;
    const auto& console = g_VdoPlyUI.CONSOLE;
    // Centred across and measured up from the bottom edge: on a 480x272 screen, a 400x60 overlay
    // with a margin of 10 lies at (40, 202).
    m_nConsoleX = (m_nScreenCx - console.OSD_SIZE.cx) / 2;
    m_nConsoleY = m_nScreenCy - console.OSD_BOT_MARGIN - console.OSD_SIZE.cy;

    OnClick(WM_VDOPLY_PLAY, [this] { OnPlay(); });
    OnClick(WM_VDOPLY_SEEK_PREV, [this] { OnRate(true); });
    OnClick(WM_VDOPLY_SEEK_NEXT, [this] { OnRate(false); });
    OnClick(WM_VDOPLY_CAPTURE, [this] { OnSoundEffect(); });
}

CQV_VideoPlayer2Dlg::~CQV_VideoPlayer2Dlg()
{
    // The container holds plain pointers to the buttons, and m_pConsoleBtn is declared after it
    // and so destroyed first. Emptying the list here keeps the container from holding pointers to
    // destroyed buttons.
    m_Container.RemoveAllControls();
}

RECT CQV_VideoPlayer2Dlg::Placement() const
{
    return RECT::At(g_PubUI.LCD.POS, {m_nScreenCx, m_nScreenCy});
}

bool CQV_VideoPlayer2Dlg::InitControls()
{
    if (!Step("InitWindow", InitWindow()))
        return false;
    // A missing library is no failure: the handle stays 0 and HasPlayer() keeps the later library
    // calls away.
    InitVdo();
    InitWords();
    InitStateIcon();
    if (!Step("InitContainer", InitContainer()))
        return false;
    // A layout that turns the player turns the panel with it, as the first play screen does.
    TurnPanel(true, [this] { FillBkgnd(); });
    if (!Step("InitConsoleOSD", InitConsoleOSD()))
        return false;
    // An icon outside the container keeps the id -1 and draws itself, so it needs the overlay's
    // device context. The context is fetched at each drawing, not stored.
    if (m_StateIcon.IsValid() && m_nStateIconCtnID < 0)
        m_StateIcon.RegisterHdcCBFunc([this] { return m_ConsoleOSD.GetHDC(); }, [](HDC) {});
    // OnCloseWnd switches these four back on.
    CQV_Pub::DisableAutoScrnSaver(true);
    CQV_Pub::DisableAutoKeyLock(true);
    CQV_Pub::DisableAutoPowerOff(true);
    CQV_Pub::DisableAutoStandby(true);
    // Posted, not called: OnPlay may block for many seconds and should run only after this
    // function has returned.
    PostMessage(WM_VDOPLY_PLAY);
    return true;
}

void CQV_VideoPlayer2Dlg::InitWords()
{
    if (std::u16string word = OwnText("VDOPLY", "PROGRESS"); !word.empty())
        m_words.progress = std::move(word);
    if (std::u16string word = OwnText("VDOPLY", "RATE"); !word.empty())
        m_words.rate = std::move(word);
}

bool CQV_VideoPlayer2Dlg::InitWindow()
{
    if (!CreatePlayFrame(m_Window, m_hWnd))
        return false;
    // As on the first play screen, the frame names the file.
    m_Window.SetIconBarText(CQV_FileName::GetFileNameFromPath(kVideo));
    return true;
}

void CQV_VideoPlayer2Dlg::InitVdo()
{
    // Balanced by ComInit(false) in OnCloseWnd, which runs whether or not the library loads.
    CQV_Pub::ComInit(true);
    m_hPlayerLib = LoadLibrary(u"SPlayerLib.dll");
    if (m_hPlayerLib == nullptr)
        return;
    qv::Log("LoadLibrary SPlayerLib.dll succeed\r\n");
    // Binding comes before create, which is itself one of these entries.
    for (qv::EntryPointBase* entry : m_library.All())
        entry->Bind(m_hPlayerLib);
    m_hPlayer = m_library.create(m_hWnd);
}

bool CQV_VideoPlayer2Dlg::InitContainer()
{
    const auto& ui = g_VdoPlyUI.CONSOLE;
    // A layout without a console is valid. The container is then never created, which is why its
    // users ask IsValid() first.
    if (ui.CONSOLE_RECT.IsEmpty())
        return true;
    const CONTAINER_ADVPM look = qv::video::ConsoleLook(m_ConsoleBkgnd);
    if (!m_Container.Create(m_hWnd, {.rect = ui.CONSOLE_RECT.ToRect(), .style = CONTAINER_NO_SCROLL}, &look))
        return false;
    m_Container.AttachMessage(WM_VDOPLY_CONSOLE);

    for (UINT row = 0; row < VDO_BTN_NUM; ++row) {
        QV_RECT place = ui.BTN_RECT[row];
        // A row skipped here, or one whose button cannot be made below, leaves a button missing
        // without failing the screen; users of m_pConsoleBtn check for null.
        if (place.x < 0 || place.IsEmpty() || !IsHandled(row))
            continue;
        BUTTON_RES images{.module = g_hAppResDLL};
        // The button of the FM transmitter shows the time instead.
        const bool showsText = row == VDO_BTN_FM_TRANS;
        if (showsText)
            place.cx *= kTextButtonWidths;
        else
            CQV_Button::InitButtonResBy_CAP(images, ButtonRow(row));
        auto& button = m_pConsoleBtn[row];
        if (!CQV_Button::SafeNewPButton(button, m_hWnd, {.rect = place.ToRect()}, &images,
                                        s_ConsoleBtnResList[row].message))
            continue;
        button->DisableFocus();
        if (row == VDO_BTN_SEEK_PREV || row == VDO_BTN_SEEK_NEXT)
            button->AlwaysSendFocusMsg();
        m_Container.AddControl(button.get(), CONTAINER_BY_LEFT);
    }
    // The console is still detached at this point, so these two calls only set pictures and text;
    // AttachConsole draws them later.
    UpdatePlayButton();
    UpdateStateIcon();
    // AddControl fills in the id only here. An id that stays negative tells the other methods that
    // the icon draws itself.
    if (m_StateIcon.IsValid() && g_VdoPlyUI.VDOPLY.STATE_ICON_FLAG[VDO_ICON_IN_CONSOLE])
        m_Container.AddControl(&m_StateIcon, CONTAINER_APPEND, &m_nStateIconCtnID);
    return true;
}

bool CQV_VideoPlayer2Dlg::InitConsoleOSD()
{
    return InitConsoleOverlay(m_ConsoleOSD, m_hWnd, "CQV_VideoPlayer2Dlg");
}

// Does its work once, on the first OnPlay: the parts get the overlay's device context and are then
// drawn in full, which makes up for the updates held back until now.
void CQV_VideoPlayer2Dlg::AttachConsole()
{
    if (!m_bConsoleDetached)
        return;
    m_bConsoleDetached = false;
    const auto lend = [this] { return m_ConsoleOSD.GetHDC(); };
    m_Window.RegisterHdcCBFunc(lend, [](HDC) {});
    m_Window.Update(m_ConsoleOSD.GetHDC());
    if (m_Container.IsValid()) {
        m_Container.RegisterHdcCBFunc(lend, [](HDC) {});
        m_Container.Update(m_ConsoleOSD.GetHDC());
    }
    if (m_StateIcon.IsValid() && m_nStateIconCtnID < 0)
        m_StateIcon.Update();
}

void CQV_VideoPlayer2Dlg::ShowConsole()
{
    if (m_ConsoleOSD.IsValid() && !m_ConsoleOSD.IsShown())
        m_ConsoleOSD.Show(true, m_nConsoleX, m_nConsoleY);
}

void CQV_VideoPlayer2Dlg::UpdatePlayButton()
{
    CQV_Button* button = m_pConsoleBtn[VDO_BTN_PLAY].get();
    if (button == nullptr)
        return;
    // The button shows what a press would do, the state icon what goes on now. While playing, the
    // button therefore has the paused picture and the icon the playing one.
    const UINT image = m_nPlayState == MEDIA_PLAYER_PLAYING ? IDB_VDO_PAUSED : IDB_VDO_PLAYING;
    button->SetResource(image, image + 1, image + 1);
    if (!m_bConsoleDetached)
        button->Update();
}

// One button for three cases: paused resumes, playing pauses, and idle or stopped opens the media
// from the start. The last case blocks this thread until the first picture shows or the wait runs
// out.
void CQV_VideoPlayer2Dlg::OnPlay()
{
    AttachConsole();
    ShowConsole();
    if (m_nPlayState == MEDIA_PLAYER_PAUSED) {
        m_library.resume(m_hPlayer);
        // The state changes before NotePlayback, which derives its paused flag from it.
        m_nPlayState = MEDIA_PLAYER_PLAYING;
        NotePlayback(m_bLibraryPlays);
    } else if (m_nPlayState == MEDIA_PLAYER_PLAYING) {
        m_library.pause(m_hPlayer);
        m_nPlayState = MEDIA_PLAYER_PAUSED;
        // Passing the flag back unchanged reports the same playback again, now as paused; if the
        // library never started, nothing is reported.
        NotePlayback(m_bLibraryPlays);
    } else if (HasPlayer()) {
        StartBusy();
        KillTimer(kUpdateTimer);
        // The views are copied into strings to get terminated text for the library. The copies
        // live only until open returns.
        if (m_library.open(m_hPlayer, std::u16string(kVideo).c_str(), std::u16string(kSound).c_str())) {
            // Must be set before the callback is registered and play is called. Set later, it
            // could overwrite a callback that has already come, and the loop below would wait its
            // full time.
            s_displayPending = true;
            m_library.setDisplayReadyCallback(m_hPlayer, DisplayReadyCallback, true);
            // If the library gives no duration, the 0 stays: the text then shows 0% and the end is
            // never detected.
            DWORD duration = 0;
            m_library.getDuration(m_hPlayer, &duration);
            m_uDurationMs = duration;
            m_uDurationSec = duration / qv::kMsPerSecond;
            const RECT picture = PictureArea();
            m_library.setVideoPos(m_hPlayer, picture.left, picture.top, picture.Width(), picture.Height());
            // The rate lives in the dialog, so one chosen during an earlier playback also holds
            // for this one.
            m_library.setRate(m_hPlayer, m_uRate);
            m_library.setVolume(m_hPlayer, m_uVolume);
            NotePlayback(m_library.play(m_hPlayer));
            // Sleeping here dispatches no messages, so taps and the timer wait too. At most 200
            // rounds of 100 ms pass; a timeout is only logged, and the media still counts as
            // playing.
            for (DWORD waited = 0; s_displayPending; waited += kPollMs) {
                if (waited >= kDisplayWaitMs) {
                    qv::Log("CQV_VideoPlayerDlg::PlayFromFile: Wait DisplayReadyCallback timeout!\r\n");
                    break;
                }
                Sleep(kPollMs);
            }
            EndBusy();
            m_bTimerRunning = SetTimer(kUpdateTimer, kTextTimerMs);
            m_nPlayState = MEDIA_PLAYER_PLAYING;
        } else {
            // Nothing plays: the screen stays stopped.
            EndBusy();
            qv::Log("NTDVTest PSPlayer_Open() fail.\r\n");
        }
    }
    UpdatePlayButton();
    UpdateStateIcon();
}

// Passes on a start, a pause or a stop, but a stop only once: after OnEnd has reported it, the
// call in OnCloseWnd finds m_bLibraryPlays false and returns.
void CQV_VideoPlayer2Dlg::NotePlayback(bool started)
{
    // Nothing to tell for a playback that never started.
    if (!started && !m_bLibraryPlays)
        return;
    m_bLibraryPlays = started;
    CQV_AudioAPI::NoteOwnPlayback(started, m_nPlayState == MEDIA_PLAYER_PAUSED);
}

void CQV_VideoPlayer2Dlg::StartBusy()
{
    const auto& ui = g_pCoreUI->SYSBUSY;
    // The overlay is prepared on the first use and kept for later ones. If that fails, the
    // indicator runs without it, and the next playback tries again.
    if (!m_BusyOSD.IsValid()
        && !PrepareBusyOverlay(m_BusyOSD, m_SysBusy, m_hWnd, SURFACE_RGB565 | SURFACE_MEMORY_NVT, m_busyLook)) {
        m_SysBusy.Start(m_hWnd, ui.BEFORE_ANI_DELAY, CQV_DeviceAPI::IsLcdVerticalRotated());
        return;
    }
    m_SysBusy.Start(m_hWnd, ui.BEFORE_ANI_DELAY, false, &m_busyLook);
    m_BusyOSD.Show(true, (m_nScreenCx - m_BusyOSD.GetWidth()) / 2, (m_nScreenCy - m_BusyOSD.GetHeight()) / 2);
}

void CQV_VideoPlayer2Dlg::EndBusy()
{
    m_SysBusy.End();
    m_BusyOSD.Hide();
}

void CQV_VideoPlayer2Dlg::InitStateIcon()
{
    if (!CreateStateIcon(m_StateIcon, m_hWnd, IDB_VDO_STOPPED))
        qv::Log("CQV_VideoPlayer2Dlg::InitStateIcon: the state icon could not be made!\r\n");
}

void CQV_VideoPlayer2Dlg::UpdateStateIcon()
{
    if (!m_StateIcon.IsValid())
        return;
    const bool playing = m_nPlayState == MEDIA_PLAYER_PLAYING;
    const bool paused = m_nPlayState == MEDIA_PLAYER_PAUSED;
    m_StateIcon.SetNormalRes(playing ? IDB_VDO_PLAYING : paused ? IDB_VDO_PAUSED : IDB_VDO_STOPPED);
    m_StateIcon.SetText(PublicText("MEDIA_STATE", playing ? "PLAYING" : paused ? "PAUSED" : "STOPPED"));
    m_StateIcon.Hide(false);
    // Picture and text are set above even when nothing can be drawn yet, so the first drawing
    // shows the current state.
    if (m_bConsoleDetached || !m_ConsoleOSD.IsValid())
        return;
    if (m_nStateIconCtnID >= 0)
        m_Container.UpdateControl(m_ConsoleOSD.GetHDC(), m_nStateIconCtnID);
    else
        m_StateIcon.Update();
}

void CQV_VideoPlayer2Dlg::OnRate(bool faster)
{
    if (!HasPlayer())
        return;
    // Also works while stopped: the new rate is kept and applied when the media is next opened.
    m_uRate = faster ? FasterRate(m_uRate) : SlowerRate(m_uRate);
    m_library.setRate(m_hPlayer, m_uRate);
}

void CQV_VideoPlayer2Dlg::OnSoundEffect()
{
    if (!HasPlayer())
        return;
    // Counting up first makes the first press number 1, as NthSoundEffect expects.
    const SoundEffect effect = NthSoundEffect(++m_uEffectCount);
    m_library.playAudioEffect(m_hPlayer, std::u16string(effect.file).c_str(), effect.mode, m_uVolume);
}

void CQV_VideoPlayer2Dlg::OnTimer(UINT id)
{
    if (id != kUpdateTimer || !HasPlayer())
        return;
    // Both start at 0 so that an entry the library lacks leaves a defined value for the text.
    DWORD position = 0, rate = 0;
    m_library.getPosition(m_hPlayer, &position);
    m_library.getRate(m_hPlayer, &rate);
    if (CQV_Button* text = m_pConsoleBtn[VDO_BTN_FM_TRANS].get())
        text->SetText(PlaybackText(position, m_uDurationSec, rate, m_words), true);
    // Only a running playback is ended here, so media paused at its last position stays paused.
    if (m_nPlayState == MEDIA_PLAYER_PLAYING && HasReachedTheEnd(position, m_uDurationMs))
        OnEnd();
}

void CQV_VideoPlayer2Dlg::OnEnd()
{
    // The line keeps the end's time; the next play opens the media again from its beginning.
    KillTimer(kUpdateTimer);
    m_bTimerRunning = false;
    m_library.stop(m_hPlayer);
    // Set before the three calls below, which all read it.
    m_nPlayState = MEDIA_PLAYER_STOPPED;
    NotePlayback(false);
    UpdatePlayButton();
    UpdateStateIcon();
}

bool CQV_VideoPlayer2Dlg::IsOnConsole(POINT point) const
{
    if (!m_Container.IsValid() || !m_ConsoleOSD.IsShown())
        return false;
    const QV_RECT& console = g_VdoPlyUI.CONSOLE.CONSOLE_RECT;
    // The layout gives the console's place inside the overlay, so the overlay's own corner is
    // added to get screen coordinates.
    return RECT::At({m_nConsoleX + console.x, m_nConsoleY + console.y}, {console.cx, console.cy}).Contains(point);
}

RECT CQV_VideoPlayer2Dlg::PictureArea() const
{
    // Between the frame and the console, which both cover what lies under them.
    const int top = m_Window.IsValid() ? m_Window.GetWinBottom() : 0;
    const auto& console = g_VdoPlyUI.CONSOLE.CONSOLE_RECT;
    const int bottom = m_Container.IsValid() ? m_nConsoleY + console.y : m_nScreenCy;
    // When frame and console leave no room between them, the picture gets the whole screen.
    // Otherwise, with a frame down to 24 and a console from 212, it spans rows 24 to 212.
    if (bottom <= top)
        return {0, 0, m_nScreenCx, m_nScreenCy};
    return {0, top, m_nScreenCx, bottom};
}

void CQV_VideoPlayer2Dlg::OnTap()
{
    const DWORD now = GetTickCount();
    // A tap that comes too late becomes the first of a new pair. The optional tells "no tap yet"
    // from a tick count of 0.
    if (!m_lastTapTick || !IsDoubleTap(*m_lastTapTick, now)) {
        m_lastTapTick = now;
        return;
    }
    if (HasPlayer()) {
        KillTimer(kUpdateTimer);
        m_library.stop(m_hPlayer);
        m_library.close(m_hPlayer);
        m_nPlayState = MEDIA_PLAYER_STOPPED;
        m_uDurationSec = 0;
        m_uDurationMs = 0;
        NotePlayback(false);
    }
    // The player handle is still alive here; OnCloseWnd destroys it.
    PostClose();
}

void CQV_VideoPlayer2Dlg::Draw(HDC dc)
{
    FillRect(dc, {0, 0, m_nScreenCx, m_nScreenCy}, g_VdoPlyUI.VDOPLY.BKGND_CL);
    ShowConsole();
}

void CQV_VideoPlayer2Dlg::FillBkgnd()
{
    FillRect(qv::WindowDC(m_hWnd), {0, 0, m_nScreenCx, m_nScreenCy}, g_VdoPlyUI.VDOPLY.BKGND_CL);
}

// The order matters: the frame comes first, so a release it consumes never counts as a tap. A
// counted tap is not consumed and still goes on to the container.
bool CQV_VideoPlayer2Dlg::HandleMessage(MSG& msg)
{
    if (m_ConsoleOSD.IsShown() && m_Window.PreTranslateMessage(msg))
        return true;
    // Quick taps on the console's buttons are no double tap: the rate buttons are pressed in a row.
    if (msg.message == WM_LBUTTONUP && !IsOnConsole(PointFromLParam(msg.lParam)))
        OnTap();
    if (m_Container.IsValid() && (m_ConsoleOSD.IsShown() || msg.message == WM_VDOPLY_CONSOLE)) {
        MSG shifted = msg;
        // The container works in overlay coordinates: with the overlay at (40, 202), a touch at
        // (100, 230) becomes (60, 28). The copy leaves the caller's message as it was.
        if (PUB_IsTouchMessage(msg))
            shifted.lParam = LParamFromPoint(PointFromLParam(msg.lParam) - POINT{m_nConsoleX, m_nConsoleY});
        if (m_Container.PreTranslateMessage(shifted))
            return true;
    }
    return PUB_IsKeyMessage(msg) || msg.message == WM_LBUTTONDOWN || msg.message == WM_MOUSEMOVE;
}

void CQV_VideoPlayer2Dlg::OnCloseWnd(LPARAM)
{
    qv::Log("CQV_VideoPlayer2Dlg::OnCloseWnd!\r\n");
    CQV_Pub::SetPubPreTranslateFlag(0);
    CQV_Pub::DisableAutoScrnSaver(false);
    CQV_Pub::DisableAutoKeyLock(false);
    CQV_Pub::DisableAutoStandby(false);
    CQV_Pub::DisableAutoPowerOff(false);
    m_ConsoleOSD.UnInit();
    EndBusy();
    m_BusyOSD.UnInit();
    TurnPanel(false, [this] { FillBkgnd(); });
    // The timer goes before the player, since OnTimer calls the library with its handle.
    KillTimer(kUpdateTimer);
    if (HasPlayer())
        m_library.destroy(m_hPlayer);
    NotePlayback(false);
    // Comes after destroy, whose code lies in this library.
    if (m_hPlayerLib)
        FreeLibrary(m_hPlayerLib);
    CQV_Pub::ComInit(false);
    EndDialog(IDOK);
}
