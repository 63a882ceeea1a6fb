/*
 * Runs the play screen from construction to close. The constructor works out the console's place
 * and binds the commands, InitControls builds the window and overlays and posts WM_VDOPLY_PLAY,
 * and later messages go on to the part that handles them. The parts read m_nPlayState, m_info and
 * m_uFileIndex from the dialog, so those fields decide what a timer turn, a seek or a bookmark
 * does. OnTimer does the regular upkeep of boxes, texts, time bar and console. Closing depends on
 * order: the seek ends first, the bookmark is saved while the film is still active, and only then
 * does playback stop and the panel go back.
 */
#include "video/player/player_dlg.h"

#include "apppub/dialogs/alarm_dlg.h"
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/top_msg_box_dlg.h"
#include "apppub/media/media_lib.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/hardware/fm_api.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/state/core_ui.h"
#include "core/state/gesture.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/scoped.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "skeleton/program.h"
#include "video/messages.h"
#include "video/play_rules.h"
#include "video/resume_points.h"
#include "video/screen_parts.h"
#include "video/texts.h"
#include "video/video_app.h"
#include "video/video_setting.h"

using namespace qv::video;

namespace {

constexpr int kPlayScreenPriority = 250;
constexpr DWORD kWatchDogSeconds = 40;
constexpr DWORD kCloseSettleMs = 100;
constexpr UINT kFileInfoMode = MSGBOX_TEXT_LEFT | MSGBOX_ICON_INFO;
// Compared with two separate KEY_LOCK.SUPPORT entries in InitControls.
constexpr BYTE kKeyLockNotWhilePlaying = 2;

// Evaluated once, while the base class is constructed, so a later change of the television flag
// does not alter the filter of a screen that is already open.
UINT PlayScreenFilterFlags()
{
    UINT flags = PRETRANS_SLOW_LONG_PRESS | PRETRANS_PASS_PUB_DLG | PRETRANS_PASS_HELD_KEY_UP;
    if (g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING])
        flags |= PRETRANS_NO_TVOUT_KEYS;
    return flags;
}

} // namespace

// Only stores the list and the index: neither is looked at here, and InitControls rejects a null
// or empty list and brings the index into range.
CQV_VideoPlayerDlg::CQV_VideoPlayerDlg(CQV_FileManage* pFileManage, DWORD uFileIndex, HWND parent)
    : Dialog(
        {.name = "CQV_VideoPlayerDlg", .title = kTitle, .filterFlags = PlayScreenFilterFlags(), .ownsVolumeKeys = true},
        parent),
      m_pFileManage(pFileManage), m_uFileIndex(uFileIndex)
{
    const auto& console = g_VdoPlyUI.CONSOLE;
    const SIZE screen = PlayScreenSize();
    m_nScreenCx = screen.cx;
    m_nScreenCy = screen.cy;
    // Centred across and raised from the bottom by the margin. On an 800 x 480 screen, a 600 x 100
    // console with a margin of 20 stands at x = (800 - 600) / 2 = 100 and y = 480 - 20 - 100 =
    // 360.
    m_nConsoleX = (m_nScreenCx - console.OSD_SIZE.cx) / 2;
    m_nConsoleY = m_nScreenCy - console.OSD_BOT_MARGIN - console.OSD_SIZE.cy;
    m_uPopMenuMaxLine = g_VdoPlyUI.VDOPLY.POPMENU_MAX_LINE;
    m_uFitIndex = g_VdoPlySetting.FIT_MODE_ID;
    m_uConsoleHideCD.Start(g_PubUI.OSD.CONSOLE_HIDE_CD);
    BindCommands();
}

// The seek worker uses m_seeking, so it must have ended before the members go. The container holds
// plain pointers to controls that are members too, some of which are destroyed before it, so it is
// emptied first.
CQV_VideoPlayerDlg::~CQV_VideoPlayerDlg()
{
    m_seeking.JoinSeekWorker();
    m_Container.RemoveAllControls();
}

// The handlers capture the dialog and run on its messages. Those bound with On receive the notify
// code and sort it out themselves, as the time bar's does by taking CTL_NOTIFY_CHANGED alone.
void CQV_VideoPlayerDlg::BindCommands()
{
    On(MediaLib_NotifyMessage(), [this] { m_playback.OnPlayerNotify(); });
    OnClick(WM_VDOPLY_PLAY, [this](LPARAM keepConsole) { m_playback.To(keepConsole); });
    OnClick(WM_VDOPLY_STOP, [this] { m_playback.OnStop(1); });
    On(WM_VDOPLY_PREV_FILE,
       [this](WPARAM code, LPARAM automatic) { m_playback.OnPrevNextFile(false, code, automatic); });
    On(WM_VDOPLY_NEXT_FILE,
       [this](WPARAM code, LPARAM automatic) { m_playback.OnPrevNextFile(true, code, automatic); });
    On(WM_VDOPLY_SEEK_PREV, [this](WPARAM code) { m_seeking.OnSeekButton(MEDIA_SEEK_BACKWARD, code); });
    On(WM_VDOPLY_SEEK_NEXT, [this](WPARAM code) { m_seeking.OnSeekButton(MEDIA_SEEK_FORWARD, code); });
    On(WM_VDOPLY_TIME_PROG, [this](WPARAM code, LPARAM position) {
        constexpr DWORD kEarliest = 1000;
        if (code != CTL_NOTIFY_CHANGED)
            return;
        // Only the lower end is limited here: a position of 300 becomes 1000. SeekTo caps the
        // upper end. The bar is redrawn afterwards from the engine's position, so a seek that
        // failed moves it back.
        m_seeking.SeekTo(std::max(static_cast<DWORD>(position), kEarliest));
        UpdateTimeProg(true);
    });
    OnClick(WM_VDOPLY_MSGBOX, [this](LPARAM button) { m_console.OnMsgBoxNotify(button); });
    OnClick(WM_PUB_POP_MENU, [this] { m_menus.OnPopMenu(); });
    OnClick(WM_VDOPLY_POPMENU, [this] { m_menus.OnPopMenuNotify(); });
    On(WM_VDOPLY_REPEAT, [this](WPARAM code, LPARAM value) { m_menus.OnRepeatMode(code, value); });
    On(WM_VDOPLY_FIT_MODE, [this](WPARAM code, LPARAM value) { m_menus.OnFitMode(code, value); });
    On(WM_VDOPLY_SUBTITLE_FONT, [this](WPARAM code, LPARAM value) { m_menus.OnSubtitleFont(code, value); });
    On(WM_VDOPLY_SUBTITLE_COLOR, [this](WPARAM code, LPARAM value) { m_menus.OnSubtitleColor(code, value); });
    On(WM_VDOPLY_BALANCE, [this](WPARAM code, LPARAM value) { m_menus.OnBalance(code, value); });
    OnClick(WM_VDOPLY_FM_TRANS, [this] { m_menus.OnFmTransfer(); });
    On(WM_VDOPLY_CAPTURE, [this](WPARAM code) { m_menus.OnCapture(code); });
    OnClick(WM_VDOPLY_BOOKMARK, [] { g_VdoPlySetting.PLAY_BOOKMARK = !g_VdoPlySetting.PLAY_BOOKMARK; });
    OnClick(WM_VDOPLY_TIME_PLAY, [this] { m_menus.OnTimePlay(); });
    OnClick(WM_VDOPLY_EDIT_OK, [this] { m_menus.OnEditNumOK(); });
    OnClick(WM_VDOPLY_EDIT_CANCEL, [this] { m_console.HidePopUps(); });
    OnClick(WM_PUB_FILE_ATTRIBUTE, [this] { OnShowFileInfo(); });
    On(WM_PUB_EXT_STORAGE_ATTACH, &CQV_VideoPlayerDlg::OnExtStorageAttach);
    On(WM_VDOPLY_TVOUT, [this](WPARAM code, LPARAM type) { return !m_tvOut.OnTvOut(code, type); });
    // Handled as a change to the LCD by the same method as the menu's choice, but its answer is
    // dropped here, while the handler of WM_VDOPLY_TVOUT returns it negated.
    On(WM_PUB_TVOUT_EXIT, [this] { m_tvOut.OnTvOut(CTL_NOTIFY_CHANGED, TVOUT_LCD); });
    On(WM_VDOPLY_TVOUT_CHANGED,
       [this](WPARAM, LPARAM position) { m_tvOut.OnTvOutChanged(static_cast<DWORD>(position)); });
    On(WM_PUB_POP_PUB_DLG, &CQV_VideoPlayerDlg::OnPopPubDlg);
    On(WM_VDOPLY_DRAW_SUBTITLE, [this] { OnDrawSubtitle(); });
    On(WM_PUB_VOLUME_CHANGED, &CQV_VideoPlayerDlg::OnVolumeNotify);
}

// Gives 0 when no film is playing or paused, which looks the same as the very start of one. A
// caller that must tell them apart asks IsActive as well.
DWORD CQV_VideoPlayerDlg::GetCurPos() const
{
    DWORD position = 0;
    if (IsActive())
        CQV_VideoAPI::GetCurrentPosition(position);
    return position;
}

bool CQV_VideoPlayerDlg::HandleMessage(MSG& msg)
{
    return m_console.HandleInput(msg);
}

RECT CQV_VideoPlayerDlg::Placement() const
{
    return RECT::At(g_PubUI.LCD.POS, {m_nScreenCx, m_nScreenCy});
}

// Returns false at the first step that fails. The list is checked before a window exists, and the
// settings that reach beyond this screen change only after the window, container and console
// overlay are there.
bool CQV_VideoPlayerDlg::InitControls()
{
    CeSetThreadPriority(kPlayScreenPriority);
    if (m_pFileManage == nullptr) {
        qv::Log("CQV_VideoPlayerDlg::OnInitDialog: Wrong parameter: m_pFileManage is NULL!\r\n");
        return false;
    }
    if (m_pFileManage->GetFileCount() == 0) {
        qv::Log("CQV_VideoPlayerDlg::OnInitDialog: Wrong parameter: No file in the list!\r\n");
        return false;
    }
    // With 3 folders among 10 entries the range is 3 to 9, so an index of 1 becomes 3 and 12
    // becomes 9. The check for an empty list must stay above, since std::clamp requires that the
    // lower bound does not exceed the upper one.
    m_uFileIndex = std::clamp<DWORD>(m_uFileIndex, m_pFileManage->GetFolderCount(), m_pFileManage->GetCount() - 1);

    const bool keepsDisplay = KeepsPanelOnTv();
    if (!Step("InitWindow", InitWindow()))
        return false;
    InitStateIcon();
    // The steps run from left to right and stop at the first failure. Where the panel stays as it
    // is for the television, the turn is skipped and counts as done.
    if (!Step("InitContainer", m_console.InitContainer()) || !(keepsDisplay || Step("RotateLCD", RotateLCD(true)))
        || !Step("InitConsoleOSD", InitConsoleOSD()))
        return false;

    // No step from here on can end the start. OnCloseWnd takes these settings back: it shows the
    // main layer, kills the timer, clears the key filter, sets the watchdog to 0 and allows the
    // screen saver and key lock again.
    CQV_DeviceAPI::HideMainOsd(true);
    SetTimer(kUpdateTimer, g_AppConfig.UI_UPDATE_TIME);
    CQV_Pub::SendMessageToWindow(WM_PUB_FREE_BKGND_PIC);
    if (g_PubUI.EBOOK_LIST.SUPPORT[kBookShelf])
        CQV_Pub::SendMessageToWindow(WM_PUB_CLOSE_CHILD_LIST);
    if (!g_AppConfig.CAMERA.CAN_RUN_ANYTIME)
        CQV_Pub::SetPubPreTranslateFlag(PRETRANS_NO_CAMERA_KEYS);
    CQV_Pub::SetWatchDogCount(kWatchDogSeconds);
    CQV_Pub::DisableAutoScrnSaver(true);
    const auto& lock = g_PubUI.KEY_LOCK.SUPPORT;
    // Both entries must hold the value; with one alone the automatic lock stays on during play.
    if (lock[kKeyLockWhere] == kKeyLockNotWhilePlaying && lock[kKeyLockScreenWhere] == kKeyLockNotWhilePlaying)
        CQV_Pub::DisableAutoKeyLock(true);
    // After the first erase, which frees the keys: opening the file holds the screen up, and a key pressed
    // meanwhile must wait for it rather than be refused.
    CQV_Pub::PostMessageInEraseBkgnd(m_hWnd, WM_VDOPLY_PLAY);
    return true;
}

bool CQV_VideoPlayerDlg::InitWindow()
{
    return CreatePlayFrame(m_Window, m_hWnd);
}

bool CQV_VideoPlayerDlg::RotateLCD(bool enter)
{
    return TurnPanel(enter, [this] { FillBkgnd(); });
}

// A dc that is passed in is painted and stays the caller's. Without one the window's own is taken
// by a temporary that lives until the end of the statement.
void CQV_VideoPlayerDlg::FillBkgnd(HDC dc)
{
    const RECT screen{0, 0, m_nScreenCx, m_nScreenCy};
    if (dc != nullptr) {
        FillRect(dc, screen, g_VdoPlyUI.VDOPLY.BKGND_CL);
        return;
    }
    FillRect(qv::WindowDC(m_hWnd), screen, g_VdoPlyUI.VDOPLY.BKGND_CL);
}

void CQV_VideoPlayerDlg::Draw(HDC dc)
{
    FillBkgnd(dc);
}

void CQV_VideoPlayerDlg::EraseBkgnd()
{
    FillBkgnd();
}

bool CQV_VideoPlayerDlg::HasOtherFiles() const
{
    return m_pFileManage->GetFileCount() > 1;
}

// Follows m_uFileIndex, so once OnExtStorageAttach has set that to 0 this no longer names the
// video that played; m_szLostPath holds it from then on.
std::u16string CQV_VideoPlayerDlg::CurrentPath() const
{
    return m_pFileManage->GetFullPathByID(static_cast<int>(m_uFileIndex));
}

DWORD CQV_VideoPlayerDlg::GetBookMark(bool remove) const
{
    return ResumePoints(*m_pFileManage).GetBookMark(static_cast<int>(m_uFileIndex), remove);
}

// Needs an active film, because the position comes from the engine. That is why OnCloseWnd calls
// it before it stops playback.
void CQV_VideoPlayerDlg::SaveBookMark()
{
    if (!IsActive())
        return;
    const auto kept =
        ResumePoints(*m_pFileManage).SaveBookMark(static_cast<int>(m_uFileIndex), GetCurPos(), Duration());
    // Only a definite false leads to the message: an empty result counts as kept, and after the
    // first message later failures pass in silence.
    if (kept.value_or(true) || m_bToldPlaceNotSaved)
        return;
    m_bToldPlaceNotSaved = true;
    // Over the picture, which stands still behind the box.
    const bool consoleOnly = g_PubUI.COM.OSD_ONLY_FOR_CONSOLE != 0;
    // Where the overlay serves the console alone, the box has to show on the main layer. The
    // console is hidden and the layer painted over before it comes into sight, and it is hidden
    // again once the box has closed.
    if (consoleOnly) {
        m_console.HideConsole();
        FillBkgnd();
        CQV_DeviceAPI::HideMainOsd(false);
    }
    CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "PLACE_NOT_SAVED", MSGBOX_OK | MSGBOX_ICON_ERROR, m_hWnd);
    if (consoleOnly)
        CQV_DeviceAPI::HideMainOsd(true);
}

// Called for a change of file. Names and numbers are set in either case, while the time bar is
// reset only when the engine is playing.
void CQV_VideoPlayerDlg::UpdateFileTexts()
{
    const std::u16string name = m_pFileManage->GetFileNameByID(static_cast<int>(m_uFileIndex));
    m_Window.SetIconBarText(name);
    if (m_FileNameBtn.IsValid())
        m_FileNameBtn.SetText(name, !m_FileNameBtn.IsHidden());
    // The index counts the folders in front of the files, so they are taken off: index 5 behind 3
    // folders, with 10 files, gives "3 / 10".
    const std::u16string number =
        qv::Format(u"%d / %d", m_uFileIndex - m_pFileManage->GetFolderCount() + 1, m_pFileManage->GetFileCount());
    if (g_pCoreUI->WINDOW.ICONBAR_FILEID_TXT_CX != 0)
        m_Window.SetIconBarInfoText(number);
    if (m_FileIdBtn.IsValid())
        m_FileIdBtn.SetText(number, !m_FileIdBtn.IsHidden());
    // The frame's new texts reach the console only through its overlay, so this waits until the
    // overlay is there and attached.
    if (DrawsFrameInConsole() && m_ConsoleOSD.IsValid() && !m_bConsoleDetached)
        m_Window.Update(m_ConsoleOSD.GetHDC());

    // The bar starts again only for a file that the engine has taken.
    if (!m_TimeProg.IsValid() || !MediaLib_IsPlaying())
        return;
    const DWORD duration = IsActive() ? Duration() : 0;
    m_TimeProg.SetDuration(duration);
    m_TimeProg.SetCurPos(0);
    // A film without a known duration has no scale to seek on; SeekTo refuses it too. The bar is
    // therefore closed to input and cleared.
    m_TimeProg.DisableModify(duration == 0);
    if (duration == 0)
        m_TimeProg.Clean();
    UpdateTimeProg(true);
}

// The position is brought up to date even when nothing can be drawn, so the bar is right when the
// console next shows.
void CQV_VideoPlayerDlg::UpdateTimeProg(bool redraw)
{
    if (!m_TimeProg.IsValid())
        return;
    // During a seek the bar shows the target, not the engine's position, which stays behind until
    // the release or a worker's seek.
    if (IsActive() && Duration() != 0)
        m_TimeProg.SetCurPos(m_seeking.Direction() != MEDIA_SEEK_NONE ? m_seeking.Target() : GetCurPos());
    if (!redraw || !m_ConsoleOSD.IsValid() || m_bConsoleDetached)
        return;
    // The bar goes on with the clip beneath the pop-ups, which are drawn again over it.
    m_Container.UpdateControl(m_ConsoleOSD.GetHDC(), m_nTimeProgCtnID);
    const bool popUpInFront = (m_EditNum.IsValid() && !m_EditNum.IsHidden()) || m_console.IsBoxShown()
                              || (m_PopMenu.IsValid() && !m_PopMenu.IsHidden());
    if (popUpInFront)
        m_console.RedrawPopUps();
}

void CQV_VideoPlayerDlg::OnShowFileInfo()
{
    m_console.ShowMsgBox(VDO_MSGBOX_FILE_INFO, FileInfoText(m_info, CurrentPath()), kFileInfoMode);
}

// A request takes one of three ways: the volume opens as a bar in the console, messages, alarms
// and USB become boxes there, and the rest pause the film and run as public dialogs on the main
// layer.
void CQV_VideoPlayerDlg::OnPopPubDlg(WPARAM param, LPARAM dialogId)
{
    constexpr LPARAM kVolumeDialogs[] = {PUB_DLG_VOLUME, PUB_DLG_OWN_VOLUME};
    if (std::ranges::find(kVolumeDialogs, dialogId) != std::end(kVolumeDialogs)) {
        // The bar never stands over a box, the time editor or the menu, nor closes them.
        const bool editing = m_EditNum.IsValid() && !m_EditNum.IsHidden();
        const bool choosing = m_PopMenu.IsValid() && !m_PopMenu.IsHidden();
        // A volume request ends here whether or not the bar opens, so it does not fall through to
        // the public dialogs below.
        if (m_Volume.IsSuppressible() && m_Volume.CheckBkSizeByMode() && m_Volume.IsHidden() && !m_console.IsBoxShown()
            && !editing && !choosing) {
            m_console.SetFocusAside();
            m_Volume.Hide(false);
            m_Volume.Update();
            m_console.ShowConsole();
        }
        return;
    }
    // The main layer is hidden under the video: these show in the console instead.
    switch (dialogId) {
    case PUB_DLG_TOP_MSG_BOX:
    case PUB_DLG_TOP_NOTICE: {
        // Only the message box is reported as done; a notice takes the same path without that
        // answer. The report is posted before the number is checked, so an unknown message is
        // dropped but still answered.
        if (dialogId == PUB_DLG_TOP_MSG_BOX)
            CQV_Pub::PostMessageToWindow(WM_PUB_PUB_DLG_DONE, {}, PUB_DLG_TOP_MSG_BOX);
        const qv::TopMessageRequest request = qv::TopMessageRequest::From(param);
        if (request.message < TOP_MSG_COUNT)
            m_console.ShowMsgBox(VDO_MSGBOX_TOP_MESSAGE, CQV_TopMsgBoxDlg::GetText(request.message), request.style,
                                 request.onlyOnce);
        return;
    }
    case PUB_DLG_ALARM:
        // Reported as done even where the layout keeps the overlay for the console alone and the
        // alarm is not shown.
        CQV_Pub::PostMessageToWindow(WM_PUB_PUB_DLG_DONE, {}, PUB_DLG_ALARM);
        if (!g_PubUI.COM.OSD_ONLY_FOR_CONSOLE)
            ShowAlarm(param);
        return;
    case PUB_DLG_USB_ATTACH:
        if (param != 0)
            OnUsbAttached();
        return;
    default:
        break;
    }
    // The other public dialogs draw on the main layer, which is shown for them; the video waits.
    const bool playing = m_nPlayState == MEDIA_PLAYER_PLAYING;
    if (playing)
        m_playback.To();
    m_console.HideConsole(true);
    FillBkgnd();
    CQV_DeviceAPI::HideMainOsd(false);
    CQV_Pub::PopPubDlg(m_hWnd, param, dialogId);
    CQV_DeviceAPI::HideMainOsd(true);
    if (playing)
        m_playback.To();
}

// The sound runs on its own after this; OnTimer counts it down while it is running.
void CQV_VideoPlayerDlg::ShowAlarm(WPARAM param)
{
    m_console.ShowMsgBox(VDO_MSGBOX_ALARM, CQV_AlarmDlg::ArrivedText(static_cast<DWORD>(param)), MSGBOX_TEXT_LEFT);
    m_AlarmSound.StartPlay(m_hWnd);
}

// Has three outcomes: the USB function is switched off, the connection is requested at once, or
// the user is asked. The question is withdrawn by OnTimer when the cable goes or proves to be a
// charger's.
void CQV_VideoPlayerDlg::OnUsbAttached()
{
    CQV_Pub::PostMessageToWindow(WM_PUB_PUB_DLG_DONE, {}, PUB_DLG_USB_ATTACH);
    constexpr BYTE kConnectAtOnce = 2;
    if (g_PubUI.COM.EXIT_CAM_SWITCH_KEY || g_PubUI.COM.OSD_ONLY_FOR_CONSOLE)
        CQV_DeviceAPI::EnableUSBFunction(false);
    else if (g_PubUI.USB_CONNECT.AUTO_CONNECT == kConnectAtOnce)
        CQV_Pub::PostMessageToWindow(WM_PUB_USB_CONNECT);
    else
        m_console.ShowMsgBox(VDO_MSGBOX_USB, PublicText("MESSAGE", "USB_ATTACHED"),
                             MSGBOX_YES_NO | MSGBOX_ICON_QUESTION, true);
}

// Builds an optional volume button and the bar. Only a bar that cannot be created or added fails
// the start; a missing button does not.
bool CQV_VideoPlayerDlg::InitVolume()
{
    const auto& ui = g_VdoPlyUI.CONSOLE;
    const auto& core = g_pCoreUI->VOLUME;
    const QV_POS buttonAt = ui.VOLUME_BTN_POS;
    // A negative position or an empty size in the layout means that there is no button.
    if (m_Container.IsValid() && buttonAt.x >= 0 && buttonAt.y >= 0 && core.VOL_BTN_SIZE.cx > 0
        && core.VOL_BTN_SIZE.cy > 0
        && m_VolumeBtn.Create(m_hWnd, {.rect = RECT::At(buttonAt, core.VOL_BTN_SIZE), .dialogId = PUB_DLG_VOLUME})) {
        m_VolumeBtn.DisableFocus();
        m_VolumeBtn.UpdateVolumeText(g_PubSetting.VOLUME);
        m_Container.AddControl(&m_VolumeBtn);
    }

    // The layout's own bar stands in the console unless a button opens it; without one the bar of
    // the core layout opens over the picture.
    const bool ownPlace = ui.VOLUME_POS.x >= 0 && ui.VOLUME_POS.y >= 0;
    // The bar is a fixed part of the console only if the layout gives it a place, the container
    // exists and neither the window nor the console has a volume button.
    const bool popUp = !ownPlace || !m_Container.IsValid() || m_Window.HasVolumeButton() || m_VolumeBtn.IsValid();
    const POINT position = ownPlace ? POINT(ui.VOLUME_POS) : DefaultVolumePlace();
    if (!m_Volume.Create(m_hWnd, {.type = VolumeTypeOf(ownPlace ? ui.VOLUME_STYLE : core.DEF_STYLE),
                                  .position = position,
                                  .volume = g_PubSetting.VOLUME,
                                  .maxVolume = g_AppConfig.SYS_VOL_MAX_VAL[kVolumeSteps]}))
        return false;
    m_Volume.AttachMessage(WM_PUB_VOLUME_CHANGED);
    if (!popUp)
        return m_Container.AddControl(&m_Volume);
    // This mark is also how IsVolumePopUpShown tells a bar that pops up from one that stands in
    // the console.
    m_Volume.SetAsSuppressible();
    m_Volume.Hide(true);
    // Keeps the core layout's bar below the window's title part: with that ending at 40, a bar at
    // 20 moves down to 40 and one at 60 stays.
    if (!ownPlace)
        m_Volume.MoveTo(m_Volume.GetLeft(), std::max(m_Volume.GetTop(), m_Window.GetWinBottom()));
    // The bar draws into the console overlay's context. That stays with the overlay, so the second
    // function has nothing to give back.
    m_Volume.RegisterHdcCBFunc([this] { return m_ConsoleOSD.GetHDC(); }, [](HDC) {});
    return true;
}

void CQV_VideoPlayerDlg::OnVolumeNotify(WPARAM code, LPARAM volume)
{
    // OK puts the bar away, as it puts the volume dialog away.
    if (code == CTL_NOTIFY_CLICK && IsVolumePopUpShown())
        m_console.HidePopUps();
    if (code != CTL_NOTIFY_CHANGED)
        return;
    // The text is kept up to date while the console is hidden or detached, but drawn only when it
    // can be seen.
    if (m_VolumeBtn.IsValid())
        m_VolumeBtn.UpdateVolumeText(static_cast<UINT>(volume), m_ConsoleOSD.IsShown() && !m_bConsoleDetached);
    Sleep(g_pCoreUI->COM.BKPLAY_SLEEP_MS[CORE_UI::Common::kPauseEachStep]);
}

bool CQV_VideoPlayerDlg::IsVolumePopUpShown() const
{
    return m_Volume.IsValid() && m_Volume.IsSuppressible() && !m_Volume.IsHidden();
}

// Takes input ahead of the console while the bar is open; true means that the message is used up.
bool CQV_VideoPlayerDlg::HandleVolume(MSG& msg)
{
    if (!IsVolumePopUpShown())
        return false;
    // The bar lies in the overlay, so touches are tested and passed on in the overlay's
    // coordinates, while keys use the message as it came.
    MSG shifted = m_console.InOverlay(msg);
    const bool outside = msg.message == WM_LBUTTONDOWN && !m_Volume.GetRect().Contains(PointFromLParam(shifted.lParam));
    if (outside || (PUB_IsKeyMessage(msg) && msg.wParam == APP_KEY_ESC)) {
        // The press of ESC is only swallowed and the bar goes with the key message that follows.
        // Closing at the press would let the release reach the console. A touch outside closes the
        // bar at once.
        if (msg.message != WM_KEYDOWN)
            m_console.HidePopUps();
        return true;
    }
    if (m_Volume.HandleKeyMessage(msg)) {
        m_console.Rearm();
        return true;
    }
    if (m_Volume.PreTranslateMessage(shifted)) {
        m_console.Rearm();
        return true;
    }
    // Touches and keys that the bar did not use stop here, so nothing beneath it reacts; other
    // messages go on.
    return PUB_IsTouchMessage(msg) || PUB_IsKeyMessage(msg);
}

void CQV_VideoPlayerDlg::OnExtStorageAttach(WPARAM attached, LPARAM storage)
{
    if (!IsOnRemovedStorage(CurrentPath(), attached, storage))
        return;
    CQV_Pub::PrintToLogFile(APP_ID_VDOPLY, "CQV_VideoPlayerDlg::OnExtStorageAttach: Data lost!\r\n");
    // The index goes back to the top for the list; the close still records the video that played.
    m_szLostPath = CurrentPath();
    // With a box open, playback stops but the screen stays. Otherwise the close is posted, not run
    // here, so OnCloseWnd comes after the index has been reset and relies on m_szLostPath.
    if (m_MsgBoxArray.GetMsgBoxCount() != 0)
        m_playback.OnStop(1);
    else
        PostClose();
    // Must come after the path has been copied and after OnStop, which could still need the index
    // of the video that played.
    m_uFileIndex = 0;
}

// Serves four timers. The seek timer and the two that fire once return early, so the upkeep below
// runs at the pace of kUpdateTimer alone.
void CQV_VideoPlayerDlg::OnTimer(UINT id)
{
    if (id == kSeekTimer) {
        m_seeking.OnSeekTimer();
        return;
    }
    if (id == kNextFileTimer) {
        KillTimer(kNextFileTimer);
        // Unless something else has started a file meanwhile.
        if (!IsActive())
            m_playback.To();
        return;
    }
    if (id == kDoubleTapTimer) {
        KillTimer(kDoubleTapTimer);
        // The wait for a second tap is over, so the first one counts as single: if it was to show
        // the console, that happens now.
        if (m_bDblClickArmed) {
            m_bDblClickArmed = false;
            if (m_bShowOnDblClickTimer && !m_ConsoleOSD.IsShown())
                m_console.ShowConsole();
        }
        return;
    }
    if (id != kUpdateTimer)
        return;

    constexpr DWORD kLogEvery = 4;
    const DWORD period = g_AppConfig.UI_UPDATE_TIME;
    ++m_uTimerTicks;
    CQV_Pub::DisableUserOper(USER_OPER_NONE);
    m_TimeProg.DisableSendMsg(false);
    constexpr LPARAM kNoButton = MSGBOX_BTN_RIGHT;
    const USB_STATE usb = CQV_DeviceAPI::GetUsbState();
    // The question has lost its point once the cable is out or turns out to be a charger's, so it
    // is answered as with the right button.
    if (m_MsgBoxArray.CheckLastMsgBoxID(VDO_MSGBOX_USB) && (usb == USB_STATE_DETACHED || usb == USB_STATE_CHARGER))
        m_console.OnMsgBoxNotify(kNoButton);
    // A box whose time runs out is answered with the button that has the focus.
    if (m_MsgBoxArray.GetCountDown() != 0 && m_MsgBoxArray.CountDown(period) == 0)
        m_console.OnMsgBoxNotify(m_MsgBoxArray.GetFocusedBtnID());
    if (m_AlarmSound.IsRunning())
        m_AlarmSound.CountDown(period);
    if (m_uStateTextCD.Tick(period))
        UpdateStateIcon(/*redraw=*/true, /*showState=*/true);
    // Logs on ticks 1, 5, 9 and so on, thus once in four turns.
    if (m_uTimerTicks % kLogEvery == 1 && IsActive())
        qv::Log("%s, CurPos: %d!\r\n", m_nPlayState == MEDIA_PLAYER_PLAYING ? "PLAYING" : "PAUSED", GetCurPos());

    // The rest moves things inside the console and counts towards hiding it, so it is skipped
    // while the console is out of sight.
    if (!m_ConsoleOSD.IsShown())
        return;
    if (IsActive())
        m_Window.ScrollText();
    // OnSeekTimer draws the bar itself during a seek, and in a pause it does not move.
    if (m_nPlayState == MEDIA_PLAYER_PLAYING && m_seeking.Direction() == MEDIA_SEEK_NONE) {
        UpdateTimeProg(true);
        m_console.UpdateSeekButtons(true);
    }
    if (!m_PopMenu.IsHidden())
        m_PopMenu.ScrollFocusedItem();
    // A setting of 0 keeps the console up for good. In the other cases the countdown merely stands
    // still: it is not ticked, and goes on from where it was.
    if (g_PubUI.OSD.CONSOLE_HIDE_CD == 0 || m_console.IsBoxShown() || !m_EditNum.IsHidden()
        || CQV_Gesture::IsTouchDown() || m_console.IsHeldUntilInput())
        return;
    m_uConsoleHideCD.Tick(period);
    if (m_uConsoleHideCD.Running())
        return;
    m_console.HideConsole();
    m_console.Rearm();
}

void CQV_VideoPlayerDlg::OnCloseWnd(LPARAM)
{
    qv::Log("CQV_VideoPlayerDlg::OnCloseWnd!\r\n");
    // The target is dropped but the sound that the seek muted comes back and its timer is killed.
    // The join then makes sure that no worker is still calling the engine when playback stops.
    m_seeking.EndSeek(qv::video::Seeking::End::Drop);
    m_seeking.JoinSeekWorker();
    CQV_Pub::SetPubPreTranslateFlag(0);
    CQV_Pub::DisableAutoScrnSaver(false);
    CQV_Pub::DisableAutoKeyLock(false);
    CQV_Pub::DisableAutoStandby(false);

    // Without a file there is no path to leave, and where the storage has gone, so has the folder's
    // resume-point file.
    if (!m_szLostPath.empty()) {
        g_VdoPlySetting.LAST_PLAY_PATH = m_szLostPath.substr(0, MAX_PATH - 1);
    } else if (m_pFileManage != nullptr && m_pFileManage->GetFileCount() != 0) {
        g_VdoPlySetting.LAST_PLAY_PATH = CurrentPath().substr(0, MAX_PATH - 1);
        // Before OnStop, since the position can be read only while the film is active. This may
        // open a message box, which the console and its overlay must still be there for.
        SaveBookMark();
    }
    g_AppSharedData.VIDEO_EXITED = true;
    // Killed before the overlay is released, so that no later turn draws into it. EndSeek has
    // already seen to the seek timer.
    KillTimer(kUpdateTimer);
    KillTimer(kDoubleTapTimer);
    KillTimer(kNextFileTimer);
    m_console.HidePopUps();
    m_ConsoleOSD.UnInit();
    if (IsActive())
        m_playback.OnStop(0);
    CQV_FmAPI::PlayTransfer(0);
    Sleep(kCloseSettleMs);
    CQV_DeviceAPI::HideMainOsd(false);
    CQV_Pub::SendMessageToWindow(WM_PUB_CHANGE_BKGND_PIC, {}, true);
    // The counterpart of the turn in InitControls, which is likewise left out while the television
    // keeps the panel as it is.
    if (!KeepsPanelOnTv())
        RotateLCD(false);
    m_tvOut.GiveTvBackToDesktop();
    CQV_Pub::SetWatchDogCount(0);
    EndDialog(IDOK);
}
