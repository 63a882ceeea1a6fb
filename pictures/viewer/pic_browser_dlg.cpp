/*
 * Runs the full-screen picture viewer: it opens on one file of a list, steps through the files by
 * key, touch or slide show, and puts the screen and the system's settings back when it closes.
 * Buttons, keys and strokes mostly post messages, whose handlers are registered in the
 * constructor; a step picks an index and LoadPicAndShow decodes and shows that file. m_current,
 * m_next and m_bShowSuccess tie these paths together. Input is offered to the volume bar, message
 * box, menu, frame and buttons before the viewer acts on it itself.
 */
#include "pictures/viewer/pic_browser_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/inbuilt_apps.h"
#include "apppub/pub/pub_ui.h"
#include "core/controls/ctl.h"
#include "core/frame/images.h"
#include "core/state/core_ui.h"
#include "core/state/gesture.h"
#include "core/state/top_bar.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "pictures/display/pic_turn.h"
#include "pictures/list/pic_osd_decode.h"
#include "pictures/messages.h"
#include "pictures/picbrw_app.h"
#include "pictures/settings/picbrw_setting.h"
#include "pictures/texts.h"
#include "pictures/viewer/play_order.h"
#include "platform/graphics/scoped.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "skeleton/program.h"

#include <cstdlib>

using namespace qv::pictures;

namespace {

enum TIMER : UINT { kUpdateTimer = 100, kFrameTimer = 101, kUnblockTimer = 102, kTapTimer = 103 };
// OnStep blocks input while a picture changes. This timer lifts the block again and again, so
// input returns even if the message that OnStep posts for it is lost.
constexpr DWORD kUnblockPeriodMs = 200;
constexpr DWORD kShortestFrameMs = 100;
constexpr DWORD kWatchdogSeconds = 30;
/// What an anticlockwise circle stores as the direction of turning; the settings store 1.
constexpr DWORD kAnticlockwiseByStroke = 6;
constexpr int kPercent = 100;

constexpr qv::DialogTraits kTraits{.name = "CQV_PicOsdBrowserDlg",
                                   .title = u"CQV_PicOsdBrowserDlg",
                                   .filterFlags = PRETRANS_PASS_PUB_DLG,
                                   .yieldsToMusic = true,
                                   .ownsVolumeKeys = true}; // the music's, while it plays

/// The skin keeps the keys from locking themselves while pictures are watched.
bool KeyLockWaits()
{
    // Both places in the skin's table must hold this value; with only one of them set, the keys
    // lock themselves as usual.
    constexpr BYTE kNotWhileWatching = 2;
    const auto& lock = g_PubUI.KEY_LOCK.SUPPORT;
    return lock[kKeyLockWhere] == kNotWhileWatching && lock[kKeyLockScreenWhere] == kNotWhileWatching;
}

} // namespace

// A negative index becomes 0 here; the upper bound waits for InitControls, because the list may
// still be null at this point.
CQV_PicOsdBrowserDlg::CQV_PicOsdBrowserDlg(CQV_FileManage* files, int index, HWND parent)
    : Dialog(kTraits, parent), m_pFileManage(files), m_current(static_cast<DWORD>(std::max(index, 0))),
      m_screen(ScreenSize())
{
    CQV_Pub::DisableAutoStandby(false);
    m_consoleCountdown.Start(g_PubUI.OSD.CONSOLE_HIDE_CD);

    On(WM_PICVIEW_PREV, [this](WPARAM code, LPARAM how) {
        if (code == 0)
            OnStep(false, how);
    });
    On(WM_PICVIEW_NEXT, [this](WPARAM code, LPARAM how) {
        if (code == 0)
            OnStep(true, how);
    });
    // Before the first picture is up, play loads it instead of toggling the show. EraseBkgnd posts
    // this message in that state, so AUTO_PLAY decides here whether the show runs.
    OnClick(WM_PICVIEW_PLAY, [this] {
        if (m_playState == PICVIEW_NOT_STARTED) {
            LoadPicAndShow(true);
            m_playState = g_PicBrwSet.AUTO_PLAY ? PICVIEW_PLAYING : PICVIEW_STOPPED;
            UpdateFileInfo();
        } else {
            Play(m_playState != PICVIEW_PLAYING);
        }
    });
    OnClick(WM_PICVIEW_STOP, [this] { Play(false); });
    for (const auto& [message, step] : {std::pair{WM_PICVIEW_ZOOM_IN, 1}, {WM_PICVIEW_ZOOM_OUT, -1}}) {
        // A long press steps like a click, and each notification counts from the step reached so
        // far, so holding the button goes on zooming.
        On(message, [this, step = step](WPARAM code) {
            if (code == CTL_NOTIFY_CLICK || code == CTL_NOTIFY_LONG_PRESS)
                Zoom(m_zoomStep + step);
        });
    }
    OnClick(WM_PICVIEW_ROTATE, [this] { OnRotate(); });
    On(WM_PICVIEW_ZOOM_BAR, [this](WPARAM code, LPARAM step) {
        if (code == CTL_NOTIFY_CHANGED)
            ShowZoom(static_cast<int>(step));
    });
    // OK on the volume bar puts it away.
    OnClick(WM_PUB_VOLUME_CHANGED, [this] { HideVolume(); });
    On(WM_PICVIEW_INPUT_AGAIN, [] { CQV_Pub::DisableUserOper(USER_OPER_NONE); });
    OnClick(WM_PUB_POP_MENU, [this] { m_menu.Open(); });
    OnClick(WM_PICVIEW_SETTING, [this] { m_menu.OpenSettings(); });
    OnClick(WM_PICVIEW_MENU_CMD, [this] { m_menu.OnMenuCommand(); });
    On(WM_PICVIEW_WALLPAPER, [this](WPARAM code, LPARAM mode) { m_files.OnWallpaper(code, mode); });
    OnClick(WM_PICVIEW_DELETE, [this] { m_files.AskDelete(); });
    OnClick(WM_PUB_FILE_ATTRIBUTE, [this] { m_files.OnAttribute(); });
    On(WM_PICVIEW_MSGBOX_END, [this](WPARAM, LPARAM button) { m_files.OnMessageBoxEnd(button); });
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialogId) { m_files.OnPopPubDlg(param, dialogId); });
    OnClick(WM_PUB_BKGND_PLAY_TOGGLE, [this] { m_files.OnBackgroundPlayToggle(); });
    On(WM_PUB_EXT_STORAGE_ATTACH,
       [this](WPARAM attached, LPARAM storage) { m_files.OnExtStorageAttach(attached, storage); });
    On(WM_PICVIEW_TVOUT, [this](WPARAM code, LPARAM type) { m_tvOut.OnTvOut(code, type); });
    On(WM_PUB_TVOUT_EXIT, [this] { m_tvOut.Switch(TVOUT_LCD); });
}

// The container refers to buttons and an icon that are members of this class, so it lets go of
// them before the members are destroyed.
CQV_PicOsdBrowserDlg::~CQV_PicOsdBrowserDlg()
{
    m_PicOsdDisp.Destroy();
    m_container.RemoveAllControls();
}

RECT CQV_PicOsdBrowserDlg::Placement() const
{
    return RECT::At(g_PubUI.LCD.POS, m_screen);
}

std::u16string CQV_PicOsdBrowserDlg::CurrentPath() const
{
    return m_pFileManage->GetFullPathByID(static_cast<int>(m_current));
}

bool CQV_PicOsdBrowserDlg::InitControls()
{
    if (!m_pFileManage) {
        qv::Log("CQV_PicOsdBrowserDlg::OnInitDialog: Wrong parameter: m_pFileManage is NULL!\r\n");
        return false;
    }
    if (m_pFileManage->GetFileCount() == 0) {
        qv::Log("CQV_PicOsdBrowserDlg::OnInitDialog: Wrong parameter: No file in the list!\r\n");
        return false;
    }
    // The list holds its folders first and its files after them, and only a file can be shown.
    // With 2 folders and 5 files the valid indexes are 2 to 6: an index of 9 becomes 6 and an
    // index of 0 becomes 2. The subtraction cannot wrap, since an empty list was turned away
    // above.
    m_current = std::min<DWORD>(m_current, m_pFileManage->GetCount() - 1);
    if (m_current < static_cast<DWORD>(m_pFileManage->GetFolderCount()))
        m_current = m_pFileManage->GetFolderCount();

    m_PicOsdDisp.SetMirror(g_PicBrwSet.MIRROR_FLAG);
    if (!Step("m_PicOsdDisp.Create", m_PicOsdDisp.Create(m_hWnd, m_screen)) || !Step("InitWindow", InitWindow()))
        return false;
    // When this reports false the dialog still counts as initialised and is closed by a posted
    // message; the console, the timers and the picture are not set up.
    if (!RotateLCD(true)) {
        PostMessage(WM_PUB_CLOSE_WND);
        return true;
    }
    InitGround();
    InitStateIcon();
    // A missing button row is only logged, and the viewer goes on without it. The overlay is
    // different: without it the viewer does not open.
    qv::Succeeded(InitContainer(), "CQV_PicOsdBrowserDlg::OnInitDialog: InitContainer() return FALSE!\r\n");
    if (!Step("InitConsoleOSD", InitConsoleOSD()))
        return false;
    DrawConsole();

    SetTimer(kUpdateTimer, g_AppConfig.UI_UPDATE_TIME);
    SetTimer(kUnblockTimer, kUnblockPeriodMs);
    if (!g_AppConfig.CAMERA.CAN_RUN_ANYTIME)
        CQV_Pub::SetPubPreTranslateFlag(PRETRANS_NO_CAMERA_KEYS);
    CQV_Pub::SetWatchDogCount(kWatchdogSeconds);

    LoadPicAndShow(true);
    m_playState = g_PicBrwSet.AUTO_PLAY ? PICVIEW_PLAYING : PICVIEW_STOPPED;
    CQV_Pub::DisableAutoStandby(m_playState == PICVIEW_PLAYING);
    UpdatePlayButton();
    UpdateFileInfo();
    // The camera's picture comes with its name, its place among the camera's pictures and the way back,
    // which stay in sight until the user acts.
    if (g_PicBrwReviewMode) {
        ShowConsole(true);
        // OnTimer leaves the hiding countdown alone while this is set; the first user message
        // clears it in HandleMessage.
        m_consoleHeldUntilInput = true;
    }
    return true;
}

bool CQV_PicOsdBrowserDlg::InitWindow()
{
    // The icon bar carries the file's name and the menu button, whatever the skin does elsewhere.
    UINT type = WINDOW_VOLUME_BTN | WINDOW_OSD | WINDOW_PATH_TEXT | WINDOW_ICONBAR;
    // The camera that handed its photo over takes the viewer away with its own key.
    if (g_PicBrwReviewMode && g_PubUI.COM.EXIT_CAM_SWITCH_KEY)
        type |= WINDOW_NO_EXIT_BTN;
    // A screen width that differs from the panel's own means that the viewer is laid out turned,
    // which the frame has to know unless the rotate mode is LCD_ROTATE_BY_HW_SW.
    if (m_screen.cx != g_PubUI.LCD.SIZE.cx && g_PicBrwUI.PICBRW.ROTATE_MODE[kRotateMode] != LCD_ROTATE_BY_HW_SW)
        type |= WINDOW_ROTATED;
    if (!m_Window.Create(m_hWnd, nullptr, type))
        return false;
    const std::u16string_view title = g_InbuiltAppTitleList[APP_ID_PICBRW];
    m_Window.SetTitleText(title.empty() ? BrowserText("PICBRW", "APP_NAME") : std::u16string(title));
    CQV_Pub::InitPlayerWindowIconList(m_Window, PICVIEW_BTN_TABLE, g_PicBrwUI.PICBRW.ICONBAR_ICON_LIST,
                                      qv::ListValues(g_PicBrwUI.PICBRW.ICONBAR_ICON_ATLEFT), g_hAppResDLL);
    const auto& window = g_pCoreUI->WINDOW;
    if (window.ICONBAR_FILEID_TXT_CX != 0)
        m_Window.SetIconBarInfo(nullptr, IMG_ICONBAR_FILE_NUMBER, window.ICONBAR_FILEID_ICON_RECT.ToRect(),
                                window.ICONBAR_FILEID_TXT_CX);
    return true;
}

void CQV_PicOsdBrowserDlg::InitGround()
{
    // While a picture shows, the main layer is hidden and the video layer is what lies around the picture:
    // every picture, however wide or tall, lies on the ground that the console and the unsupported-file
    // screen stand on.
    m_ground = qv::Overlay::Ground(g_PicBrwUI.PICBRW.BKGND_CL);
}

void CQV_PicOsdBrowserDlg::Draw(HDC dc)
{
    FillRect(dc, RECT::Of(m_screen), g_PicBrwUI.PICBRW.BKGND_CL);
    // The text is meant for a file that was tried and could not be decoded. A picture on screen, a
    // file refused for its size and a viewer that has not started all leave the plain ground.
    if (m_bShowSuccess || m_tooLarge || m_playState == PICVIEW_NOT_STARTED)
        return;
    // The picture could not be shown: say so where it would have been.
    CTL_DrawText(dc, BrowserText("MESSAGE", "UNSUPPORTED_FILE"), RECT::Of(m_screen), g_PicBrwUI.PICBRW.TXT_CL,
                 g_pCoreUI->FONT.DEF_FONT_SIZE, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CQV_PicOsdBrowserDlg::EraseBkgnd()
{
    CQV_Pub::DisableAutoScrnSaver(true);
    if (KeyLockWaits())
        CQV_Pub::DisableAutoKeyLock(true);
    // Posted rather than called, so that the picture is not decoded in the middle of erasing the
    // background.
    if (m_playState == PICVIEW_NOT_STARTED)
        PostMessage(WM_PICVIEW_PLAY);
    Dialog::EraseBkgnd();
    // The main layer gives way only to a picture that is really showing; otherwise it stays
    // visible, because Draw puts its text there.
    CQV_DeviceAPI::HideMainOsd(m_bShowSuccess);
}

void CQV_PicOsdBrowserDlg::ApplySlideSettings()
{
    const auto& slide = g_PicBrwSet.SLIDE_PARAM;
    DWORD effect = SLIDE_TYPE_NONE, direction = SLIDE_DIR_NONE;
    // A skin that does not offer transitions in its menu gets none, whatever the settings have
    // stored.
    if (g_PicBrwUI.PICBRW.POPMENU_SHOW_FLAG[PICVIEW_MENU_TRANSITIONS]) {
        effect = slide[SLIDE_PARAM_TYPE];
        direction = slide[SLIDE_PARAM_DIR];
        // A flick replaces the stored effect for one picture only: the exchange clears the
        // direction, so the next step uses the settings again. The stored speed applies in both
        // cases.
        if (m_pendingFlyIn != SLIDE_DIR_NONE) {
            effect = SLIDE_TYPE_FLY_IN;
            direction = std::exchange(m_pendingFlyIn, SLIDE_DIR_NONE);
        }
    }
    m_PicOsdDisp.SetSlide(effect, direction, slide[SLIDE_PARAM_SPEED]);
}

// Shows the picture at m_current, or at m_next in random order, and works out which one follows so
// that the display gets both paths. Returns whether a picture is now showing; the direction only
// affects the choice of the one that follows.
bool CQV_PicOsdBrowserDlg::LoadPicAndShow(bool forward)
{
    if (std::exchange(m_frameTimerOn, false))
        KillTimer(kFrameTimer);
    if (m_consoleOSD.IsShown()) {
        // With a menu or a box up, nothing changes: this returns before m_bShowSuccess is cleared,
        // and OnStep relies on that to recognise a step that was refused.
        if (MenuShown() || BoxShown())
            return false;
        ShowConsole(false);
    }
    // Under the picture lies only the background, which a fade lets through.
    FillRect(qv::WindowDC(m_hWnd), RECT::Of(m_screen), g_PicBrwUI.PICBRW.BKGND_CL);
    m_bShowSuccess = false;
    m_zoomStep = 0;
    m_PicOsdDisp.Recentre();

    const int count = m_pFileManage->GetCount();
    // In random order the next file was already drawn, and its path handed to the display, when
    // the last picture was loaded; showing any other now would break that announcement. The range
    // check covers the time before the first draw and a list that has become shorter.
    if (g_PicBrwSet.PLAY_SEQU == PLAY_SEQU_RANDOM && m_next >= 0 && m_next < count)
        m_current = static_cast<DWORD>(m_next);
    const std::u16string current = CurrentPath();
    // This has to follow the change of m_current, because the neighbour is counted from it.
    m_next = GetNeighbourFile(forward);
    // When the neighbour is the file itself, as it can be in a list of one, the display gets an
    // empty path and no second picture.
    const std::u16string next = m_next != static_cast<int>(m_current) ? m_pFileManage->GetFullPathByID(m_next) : u"";
    qv::Log("LoadPicAndShow:\r\nCur : %s\r\nNext: %s!\r\n", current, next);

    // A file of exactly kLargestFile is refused too, and a refused file never reaches the decoder.
    m_tooLarge = m_pFileManage->GetFileSizeByID(static_cast<int>(m_current)) >= CQV_PicOsdDecode::kLargestFile;
    if (m_tooLarge) {
        qv::Log("Not support file %s(size >= 0x%xB)!\r\n", current, CQV_PicOsdDecode::kLargestFile);
        m_PicOsdDisp.HidePic();
    } else {
        ApplySlideSettings();
        CQV_DeviceAPI::HideMainOsd(true);
        m_bShowSuccess = m_PicOsdDisp.DecodeAndShowPic(current, next);
    }
    // More than one frame means an animation; its timer runs no faster than kShortestFrameMs, and
    // m_frameTimerOn lets the next load stop it.
    if (m_bShowSuccess && m_PicOsdDisp.FrameCount() > 1) {
        SetTimer(kFrameTimer, std::max(CQV_PicOsdDisp::kFrameDelayMs, kShortestFrameMs));
        m_frameTimerOn = true;
    }
    // The main layer was hidden for the picture, so it has to come back before anything drawn on
    // it can be seen.
    if (!m_bShowSuccess) {
        CQV_DeviceAPI::HideMainOsd(false);
        Draw(qv::WindowDC(m_hWnd));
    }
    return m_bShowSuccess;
}

// NeighbourPosition counts files only, so the folders are taken off before the call and added
// again after it. With 2 folders, list index 5 is file position 3; a neighbour at position 4 comes
// back as index 6. A previous position of -1 says that no next file has been drawn yet.
int CQV_PicOsdBrowserDlg::GetNeighbourFile(bool forward) const
{
    const int folders = m_pFileManage->GetFolderCount();
    const int previous = m_next >= folders ? m_next - folders : -1;
    return folders
           + NeighbourPosition(g_PicBrwSet.PLAY_SEQU, forward, static_cast<int>(m_current) - folders,
                               m_pFileManage->GetFileCount(), previous, static_cast<UINT>(std::rand()));
}

void CQV_PicOsdBrowserDlg::OnStep(bool forward, LPARAM how)
{
    if (m_pFileManage->GetFileCount() == 0)
        return;
    const DWORD before = m_current;
    // The picture takes the console away as it changes; a button that had the keys has them again after.
    const int focused = m_container.IsValid() ? m_container.GetFocusedID() : CQV_Container::kNoFocus;
    // A reload shows the current place again, even when a single file is left; any other step
    // needs a second file to go to.
    if (how != kStepReload) {
        if (m_pFileManage->GetFileCount() < 2)
            return;
        // In random order with a file already drawn, the move is left to LoadPicAndShow, which
        // takes m_next. Otherwise the index is moved here.
        if (g_PicBrwSet.PLAY_SEQU != PLAY_SEQU_RANDOM || m_next < 0)
            m_current = static_cast<DWORD>(GetNeighbourFile(forward));
    }
    CQV_Pub::DisableUserOper(USER_OPER_ALL);
    // After a failed load m_bShowSuccess is still true only if a menu or a box refused the change.
    // The old picture is then still on screen, so the index goes back to it. A file that cannot be
    // decoded clears the flag, and the index stays on it so that the next step gets past it.
    if (!LoadPicAndShow(forward) && how != kStepReload && m_bShowSuccess)
        m_current = before;
    // What was pressed while the picture changed is refused; what comes after it is not.
    PostMessage(WM_PICVIEW_INPUT_AGAIN);
    UpdateFileInfo();
    if (how == kStepByButton) {
        ShowConsole(/*show=*/true, /*fade=*/false);
        if (focused != CQV_Container::kNoFocus && m_consoleOSD.IsShown() && !m_container.HasControlFocused())
            m_container.ChangeFocus(focused);
    }
}

// The choice goes into the settings as well, so it also decides whether the show runs the next
// time the viewer opens. The current picture gets a full stay from this moment.
void CQV_PicOsdBrowserDlg::Play(bool play)
{
    m_playState = play ? PICVIEW_PLAYING : PICVIEW_STOPPED;
    g_PicBrwSet.AUTO_PLAY = play;
    CQV_Pub::DisableAutoStandby(play);
    StartSlideTime();
    UpdatePlayButton();
}

void CQV_PicOsdBrowserDlg::StartSlideTime()
{
    // By the clock: a transition holds the timer up, and its time is part of the picture's stay.
    m_nextSlide.StartAt(GetTickCount(), g_PicBrwSet.StayTime(), qv::Countdown::Zero::RunsOutAtNextTick);
}

void CQV_PicOsdBrowserDlg::Zoom(int step)
{
    ShowZoom(step);
}

void CQV_PicOsdBrowserDlg::AutoZoom()
{
    ShowConsole(false);
    // Only a still picture that is showing can be zoomed; an animation or a failed file just loses
    // the console.
    if (!m_bShowSuccess || m_PicOsdDisp.FrameCount() > 1)
        return;
    // From the fitted picture to the closest view, or back, in a few steps.
    const auto [steps, delayMs] = g_PicBrwUI.PICBRW.AUTO_ZOOM_ANI_PARAM;
    const int start = m_zoomStep, target = start == 0 ? kZoomLastStep : 0;
    // The count is at least 1, which keeps the division below valid when the skin asks for no
    // steps. From 0 to a target of 6 in three steps the loop shows 0, 2 and then leaves 6 to the
    // last call, which lands on the target without a pause after it.
    const int count = std::max(1, std::min<int>(steps, std::abs(target - start)));
    for (int step = 0; step < count - 1; ++step) {
        Zoom(start + step * (target - start) / count);
        Sleep(delayMs);
    }
    Zoom(target);
}

// The order of the layers matters: whatever lies on top gets the message first, and true ends its
// way. Parts drawn in the overlay get a copy with touch points counted from the overlay's corner,
// while the viewer's own handling keeps the screen's coordinates.
bool CQV_PicOsdBrowserDlg::HandleMessage(MSG& msg)
{
    if (PUB_IsUserMessage(msg)) {
        // Any user message restarts both clocks, so the console does not vanish and the slide does
        // not change right after the user has done something.
        m_consoleCountdown.Start(g_PubUI.OSD.CONSOLE_HIDE_CD);
        m_consoleHeldUntilInput = false;
        StartSlideTime();
    }
    if (m_tvOut.HandleTvExit(msg))
        return true;
    if (m_files.IsAlarmTone(msg))
        return m_files.HandleAlarm();
    if (m_consoleOSD.IsShown()) {
        MSG shifted = InConsole(msg);
        if (HandleVolume(shifted))
            return true;
    }
    if (m_consoleOSD.IsShown()) {
        MSG shifted = InConsole(msg);
        // A box is modal: user input that it has no use for ends here instead of reaching the
        // picture behind it.
        if (BoxShown() && (m_files.PreTranslateMessage(shifted) || PUB_IsUserMessage(msg)))
            return true;
        if (MenuShown()) {
            if (m_menu.PreTranslateMessage(shifted))
                return true;
            // A release outside the menu closes it, and the overlay is drawn again because the
            // menu shares it with the console.
            if (msg.message == WM_LBUTTONUP && !m_menu.Contains(PointFromLParam(shifted.lParam)))
                m_menu.Hide(true), DrawConsole();
            // Touches stop here while the menu was up, but keys that it did not take go on, which
            // is how the exit key reaches the branch in HandleKey that closes the menu.
            if (PUB_IsTouchMessage(msg))
                return true;
        }
    }
    // The keys are the viewer's own: the frame would answer the menu key a second time.
    if ((m_consoleOSD.IsShown() && !PUB_IsKeyMessage(msg)) || msg.message == WM_PUB_TOPBAR_UPDATE) {
        // An update of the top bar goes to the frame even while the console is hidden.
        MSG shifted = InConsole(msg);
        if (m_Window.PreTranslateMessage(shifted))
            return true;
    }
    if (!PUB_IsKeyMessage(msg))
        return HandleTouch(msg);
    // Where the keys can reach the buttons, a focused button takes them.
    if (ConsoleTakesKeys() && m_consoleOSD.IsShown() && m_container.HasControlFocused()) {
        // An arrow that finds no further button stays with the buttons rather than turning the picture.
        const bool staysInConsole = msg.wParam <= APP_KEY_OK;
        const bool taken = m_container.HandleKeyMessage(msg);
        // The icon tells of the music while its button has the focus.
        UpdateStateIcon();
        if (taken || staysInConsole)
            return true;
    }
    return m_tvOut.HandleTvKey(msg) || HandleKey(msg);
}

// A key-down message pans, changes the volume or leaves, and goes no further; the remaining
// commands answer the other key messages. The result is true on every path, so no key travels
// beyond the viewer.
bool CQV_PicOsdBrowserDlg::HandleKey(const MSG& msg)
{
    const auto key = static_cast<APP_KEY>(msg.wParam);
    // The arrows have two meanings: they pan a still picture that is zoomed in and step through
    // the files otherwise, so both halves of this method test the same condition.
    const bool zoomed = m_zoomStep > 0 && m_bShowSuccess && m_PicOsdDisp.FrameCount() <= 1;
    if (msg.message == WM_KEYDOWN) {
        // While music plays, the volume keys are the music's.
        if (g_AppSharedData.BKPLAY_STATE == APP_SHARED_DATA::kPlaying && g_AppConfig.VOL_BKPLAY_ADJUST
            && CQV_DeviceAPI::ChangeVolumeByKey(key))
            return true;
        // This relies on the four arrows being the lowest key values, with right as the last of
        // them.
        if (zoomed && key <= APP_KEY_RIGHT) {
            const int percent = g_PicBrwUI.PICBRW.PIC_DISP_PARAM[kPanStepPercent];
            // The step is a share of the screen: 10 percent of 320 x 240 gives 32 and 24 pixels.
            // The picture moves against the arrow, so the up key shifts it down by 24 and brings
            // its upper part into view.
            const int dx = m_screen.cx * percent / kPercent, dy = m_screen.cy * percent / kPercent;
            const POINT by = key == APP_KEY_UP     ? POINT{0, dy}
                             : key == APP_KEY_DOWN ? POINT{0, -dy}
                             : key == APP_KEY_LEFT ? POINT{dx, 0}
                                                   : POINT{-dx, 0};
            m_PicOsdDisp.ShowZoomedPic(m_zoomStep, by.x, by.y);
        } else if (key == APP_KEY_ESC) {
            m_tvOut.LeaveViewer();
        } else if (key == APP_KEY_LOCKED) {
            ShowConsole(true);
        }
        return true;
    }

    if (key == APP_KEY_ZOOM_IN || key == APP_KEY_ZOOM_OUT) {
        Zoom(m_zoomStep + (key == APP_KEY_ZOOM_IN ? 1 : -1));
    } else if (key == g_AppConfig.KEY_MAPPING.PLAY_KEY) {
        PostMessage(WM_PICVIEW_PLAY);
        ShowConsole(true);
    } else if (key == g_AppConfig.KEY_MAPPING.POPMENU_KEY && ConsoleTakesKeys()) {
        // The menu key takes the focus into the console and out again; the menu is one of the buttons.
        if (m_container.HasControlFocused()) {
            // The focused button is remembered here, so the next press of the menu key returns to
            // it; if that fails, the focus moves to a button that can take it.
            m_container.ChangeFocus(CQV_Container::kNoFocus, true, &m_savedFocus);
        } else {
            ShowConsole(true);
            if (!m_container.ChangeFocus(m_savedFocus))
                m_container.MoveFocus(1);
        }
    } else if (key == g_AppConfig.KEY_MAPPING.POPMENU_KEY) {
        // Unless the skin opens the menu together with the overlay, the first press only brings
        // the console up and the second one opens the menu.
        if (m_consoleOSD.IsShown() || g_PubUI.OSD.POPMENU_WITH_OSD)
            PostMessage(WM_PUB_POP_MENU);
        else
            ShowConsole(true);
    } else if (!zoomed && (key == APP_KEY_UP || key == APP_KEY_LEFT || key == APP_KEY_PREV)) {
        PostMessage(WM_PICVIEW_PREV);
    } else if (!zoomed && (key == APP_KEY_DOWN || key == APP_KEY_RIGHT || key == APP_KEY_NEXT)) {
        PostMessage(WM_PICVIEW_NEXT);
    } else if (key == APP_KEY_ESC) {
        // One press undoes one layer: the menu first, then the console if the skin asks for that,
        // and last the viewer itself.
        if (MenuShown()) {
            m_menu.Hide(true);
            DrawConsole();
        } else if (g_PubUI.OSD.HIDE_OSD_BY_ESC && m_consoleOSD.IsShown()) {
            ShowConsole(false);
        } else {
            m_tvOut.LeaveViewer();
        }
    } else if (key == APP_KEY_OK) {
        ShowConsole(!m_consoleOSD.IsShown());
    } else if (key == APP_KEY_LOCKED) {
        ShowConsole(true);
    }
    return true;
}

bool CQV_PicOsdBrowserDlg::HandleTouch(const MSG& msg)
{
    const POINT point = PointFromLParam(msg.lParam);
    if (m_consoleOSD.IsShown() || msg.message == WM_PICVIEW_CONSOLE) {
        // The layout gives the button row in the overlay's coordinates, while the point is still
        // in the screen's, so the row is moved before the two are compared.
        const RECT console = g_PicBrwUI.CONSOLE.CONSOLE_RECT.ToRect().Offset(ConsolePosition());
        // A tap below the frame and beside the buttons puts the console away. An empty m_dragStart
        // excludes a touch that began on the bare picture, before the console came up.
        if (msg.message == WM_LBUTTONUP && !console.Contains(point) && !m_dragStart && !m_Window.IsHidden()
            && point.y >= m_Window.GetWinBottom()) {
            // A tap still waiting for a second would bring the console back.
            if (std::exchange(m_tapPending, false))
                KillTimer(kTapTimer);
            ShowConsole(false);
            return true;
        }
        MSG shifted = InConsole(msg);
        if (m_container.PreTranslateMessage(shifted))
            return true;
    }

    switch (msg.message) {
    case WM_LBUTTONDOWN:
        if (m_consoleOSD.IsShown())
            return false;
        // The second tap has to come while the first is still waiting, and the gesture code has to
        // agree that the two belong together. The timer is stopped so that the first tap does not
        // open the console as well.
        if (std::exchange(m_tapPending, false) && CQV_Gesture::GetGestureDblClick() == GESTURE_DBLCLICK) {
            KillTimer(kTapTimer);
            qv::Log("------CQV_PicOsdBrowserDlg::WM_LBUTTONDBLCLK!------\r\n");
            AutoZoom();
            return true;
        }
        m_dragStart = m_dragLast = point;
        m_dragging = false;
        return true;
    case WM_MOUSEMOVE: {
        if (!m_dragStart)
            return false;
        const SIZE least = g_pCoreUI->GESTURE.DRAG_MIN_OFFSET;
        const POINT by = point - m_dragLast;
        // Movement below the threshold on both axes is ignored as trembling. m_dragLast stays
        // where it was, so slow small moves add up until they count.
        if (std::abs(by.x) < least.cx && std::abs(by.y) < least.cy)
            return true;
        if (m_zoomStep > 0 && m_bShowSuccess && m_PicOsdDisp.FrameCount() <= 1)
            m_PicOsdDisp.ShowZoomedPic(m_zoomStep, by.x, by.y);
        m_dragging = true;
        m_dragLast = point;
        return true;
    }
    case WM_LBUTTONUP: {
        if (!m_dragStart)
            return false;
        const bool dragged = std::exchange(m_dragging, false);
        m_dragStart.reset();
        // A drag on a zoomed picture has already moved it, so its end must not also be read as a
        // stroke that changes the file.
        if (m_zoomStep > 0 && dragged)
            return true;
        if (g_PicBrwUI.PICBRW.PIC_FING_TIPS_DELIMIT && m_zoomStep == 0
            && OnStroke(CQV_Gesture::GetGestureDirection(true)))
            return true;
        if (dragged)
            return true;
        // Where a second tap zooms, the console waits to see whether one comes.
        if (g_PicBrwUI.PICBRW.SUPPORT_DBL_CLICK) {
            m_tapPending = true;
            SetTimer(kTapTimer, g_pCoreUI->GESTURE.DBLCLK_DELAY_MS[CORE_UI::Gesture::kLongestDoubleTap]);
        } else {
            ShowConsole(true);
        }
        return true;
    }
    default:
        return false;
    }
}

// Returns false only when there was no stroke, which lets HandleTouch treat the touch as a tap. A
// gesture that matches none of the cases is still taken and has no effect.
bool CQV_PicOsdBrowserDlg::OnStroke(int gesture)
{
    // The next picture flies in from the side that the finger moved away from.
    struct Stroke {
        GESTURE_TYPE gesture;
        SLIDE_DIR flyIn;
        UINT step;
    };
    constexpr Stroke kStrokes[] = {
        {GESTURE_UP, SLIDE_DIR_FROM_BOTTOM, WM_PICVIEW_NEXT},
        {GESTURE_DOWN, SLIDE_DIR_FROM_TOP, WM_PICVIEW_PREV},
        {GESTURE_LEFT, SLIDE_DIR_FROM_RIGHT, WM_PICVIEW_NEXT},
        {GESTURE_RIGHT, SLIDE_DIR_FROM_LEFT, WM_PICVIEW_PREV},
    };
    if (gesture == GESTURE_NO_STROKE || gesture == GESTURE_NONE)
        return false;
    // A circle turns the picture the way the finger went.
    if (gesture == GESTURE_CLOCKWISE || gesture == GESTURE_ANTI_CLOCKWISE) {
        g_PicBrwSet.ROTATE_SEQU = gesture == GESTURE_CLOCKWISE ? PIC_ROTATE_CLOCKWISE : kAnticlockwiseByStroke;
        PostMessage(WM_PICVIEW_ROTATE);
        return true;
    }
    for (const Stroke& stroke : kStrokes) {
        if (stroke.gesture == gesture) {
            // Set before the step is posted, because ApplySlideSettings takes the direction when
            // that step loads its picture. A flick to the left, for example, asks for the next
            // file and lets it enter from the right.
            m_pendingFlyIn = stroke.flyIn;
            PostMessage(stroke.step, 0, kStepByFlick);
        }
    }
    return true;
}

void CQV_PicOsdBrowserDlg::OnTimer(UINT id)
{
    switch (id) {
    case kUnblockTimer:
        CQV_Pub::DisableUserOper(USER_OPER_NONE);
        break;
    case kTapTimer:
        // Stopped at its first tick, as the wait for a second tap happens once. If the flag is
        // already clear, the tap has been used up and the console stays away.
        KillTimer(kTapTimer);
        if (std::exchange(m_tapPending, false))
            ShowConsole(true);
        break;
    case kFrameTimer:
        // Not while anything else is up: the console, or a screen on the main layer.
        if (!m_consoleOSD.IsShown() && CQV_DeviceAPI::MainOsdIsHiden() && CQV_Pub::GetSystemState() == SYS_STATE_NORMAL)
            m_PicOsdDisp.ShowNextFrame();
        break;
    case kUpdateTimer: {
        const DWORD period = g_AppConfig.UI_UPDATE_TIME;
        m_files.Tick(period);
        if (m_consoleOSD.IsShown()) {
            m_Window.ScrollText();
            // A countdown of 0 in the skin keeps the console up for good. A box, a menu, a finger
            // on the screen or the hold after opening only suspends the countdown.
            if (g_PubUI.OSD.CONSOLE_HIDE_CD != 0 && !BoxShown() && !MenuShown() && !CQV_Gesture::IsTouchDown()
                && !m_consoleHeldUntilInput) {
                m_consoleCountdown.Tick(period);
                if (!m_consoleCountdown.Running())
                    ShowConsole(false);
            }
        } else if (m_playState == PICVIEW_PLAYING && CQV_Pub::GetSystemState() != SYS_STATE_STANDBY
                   && m_nextSlide.TickAt(GetTickCount())) {
            // Slides change only in the branch where the console is hidden. The step is posted and
            // the next stay begins at once, so the time that loading takes counts towards it.
            PostMessage(WM_PICVIEW_NEXT, 0, kStepBySlideShow);
            StartSlideTime();
        }
        break;
    }
    default:
        break;
    }
}

// Undoes what opening the viewer set up, in order: system settings and the last path first, then
// timers, picture and overlays, then the screen's turn, and the dialog itself at the very end.
void CQV_PicOsdBrowserDlg::OnCloseWnd(LPARAM)
{
    // The set is to be left first, unless the whole system goes home.
    if (qv::pictures::ViewerTvOut::OnTv() && !CQV_Pub::IsReturningHome())
        return;
    if (m_files.WallpaperChanged())
        ::PostMessage(GetParent(), WM_PUB_CHANGE_BKGND_PIC, 0, 0);
    CQV_Pub::SetPubPreTranslateFlag(0);
    CQV_Pub::DisableAutoStandby(false);
    CQV_Pub::DisableAutoScrnSaver(false);
    if (KeyLockWaits())
        CQV_Pub::DisableAutoKeyLock(false);
    // If the last picture has been deleted there is no current path, and the one remembered before
    // is kept. A path that is too long is cut to one character less than kLongestPath.
    if (m_pFileManage->GetFileCount() > 0) {
        std::u16string path = CurrentPath();
        path.resize(std::min(path.size(), PICBRW_APP_SETTING::kLongestPath - 1));
        g_PicBrwSet.LAST_PLAY_PATH = path;
    }
    g_AppSharedData.PIC_BROWSER_FLAG = true;
    for (const UINT timer : {kUpdateTimer, kUnblockTimer, kFrameTimer, kTapTimer})
        KillTimer(timer);
    m_PicOsdDisp.HidePic();
    m_consoleOSD.UnInit();
    m_ground.Hide();
    if (m_screenTurned) {
        // In this state Draw paints only the ground, so no text about an unsupported file can
        // appear while the screen turns back.
        m_playState = PICVIEW_NOT_STARTED;
        CQV_DeviceAPI::HideMainOsd(true);
        RotateLCD(false);
    }
    CQV_DeviceAPI::HideMainOsd(false);
    if (CQV_DeviceAPI::IsInHdmiMode() && g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING]) {
        // The desktop draws the set's background before the viewer's last picture goes.
        constexpr DWORD kDesktopSyncMs = 5000;
        const qv::UniqueHandle drawn(
            CreateEvent(/*manualReset=*/false, /*initiallySet=*/false, u"TvOutBkgndSyncEvent"));
        // The event has a name, so it may exist already and be set from an earlier round;
        // CreateEvent would then open it as it is. Clearing it before the request makes the wait
        // below answer to this drawing only.
        ResetEvent(drawn.get());
        CQV_Pub::PostMessageToWindow(WM_PUB_TVOUT_BKGND, {}, 1, 1);
        // The wait is limited to five seconds, so a desktop that does not answer delays the
        // closing but cannot prevent it.
        WaitForSingleObject(drawn.get(), kDesktopSyncMs);
    }
    CQV_Pub::SetWatchDogCount(0);
    EndDialog(IDOK);
}
