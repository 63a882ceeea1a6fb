// Showing the video on a television: the menu of outputs, the switch, and the way back to the screen.
#include "video/player/tv_out.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/util/log.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/sync.h"
#include "video/messages.h"

#include "video/player/player_dlg.h"
#include "video/screen_parts.h"
#include "video/texts.h"
#include "video/video_setting.h"

namespace {

// Offers the outputs in a menu, switches between panel and television, and brings the player back
// into shape afterwards. OnTvOut checks the request and the cable, stops or pauses playback,
// changes the output and posts WM_VDOPLY_TVOUT_CHANGED. OnTvOutChanged does the later half: where
// the panel turns, it rotates, rebuilds the console surface and starts the clip again at the given
// position. HandleTvKeys turns keys and touches into the same switch or into an exit message. The
// screen size, overlays and playback belong to the dialog and are changed through m_dlg.
constexpr DWORD kDesktopBackgroundWaitMs = 5000;
/// WM_PUB_TVOUT_BKGND after a video on HDMI: the desktop takes the television back.
constexpr WPARAM kTvOutBkgndRestore = 1;
constexpr LPARAM kTvOutBkgndFromVideo = 1;
/// A type beyond this is no output.
constexpr LPARAM kTvOutTypeCount = 7;

} // namespace

namespace qv::video {

// The menu and m_TvOutTypeList are emptied first and filled side by side, so item n of the one
// stands for entry n of the other, and a return of 0 leaves both empty.
int TvOut::InitTvOutMenu()
{
    m_MenuTvOut.RemoveAll();
    m_TvOutTypeList.clear();
    if (!HandlesTv() || g_AppConfig.TVOUT_TYPE_NUM == 0 || g_bCameraReview)
        return 0;
    const TVOUT_TYPE current = CQV_DeviceAPI::GetTvOutType();
    // The configured count is capped at the array's size, so too large a number can't read past
    // its end.
    const auto types =
        std::span(g_AppConfig.TVOUT_TYPE_LIST)
            .first(std::min<std::size_t>(g_AppConfig.TVOUT_TYPE_NUM, g_AppConfig.TVOUT_TYPE_LIST.size()));
    for (const BYTE type : types) {
        // From the panel the whole list is offered. On a television, unless the flag offers all,
        // just the panel and the current output remain: of a panel and two television types, two
        // items are left.
        if (current == TVOUT_LCD || g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_OFFER_ALL] || type == TVOUT_LCD
            || type == current) {
            m_MenuTvOut.AddItem(CQV_DeviceAPI::GetTvOutName(static_cast<TVOUT_TYPE>(type)), WM_VDOPLY_TVOUT);
            m_TvOutTypeList.push_back(type);
        }
    }
    // The list ID may be negative when the current output is not in the list; the focus then goes
    // to the first item.
    m_MenuTvOut.SetFocusItem(std::max(CQV_DeviceAPI::GetTvOutListID(m_TvOutTypeList), 0), true);
    return static_cast<int>(m_TvOutTypeList.size());
}

// A click opens the menu; a change notification carries the wanted output in `type`. True means
// the request was dealt with, which includes the message box for a missing cable.
bool TvOut::OnTvOut(WPARAM code, LPARAM type)
{
    if (!HandlesTv())
        return false;
    if (code == CTL_NOTIFY_CLICK) {
        // With one output there is nothing to choose, so no menu opens.
        if (InitTvOutMenu() <= 1 || !m_dlg.m_menus.InitPopMenu())
            return false;
        m_dlg.m_menus.OpenMenu(m_MenuTvOut);
        return true;
    }
    // The range is checked before the cast to TVOUT_TYPE: 0 to 6 pass, 7 does not.
    if (code != CTL_NOTIFY_CHANGED || type < 0 || type >= kTvOutTypeCount || g_AppConfig.TVOUT_TYPE_NUM == 0)
        return false;

    const auto wanted = static_cast<TVOUT_TYPE>(type);
    const bool hdmi = CQV_DeviceAPI::IsInHdmiMode(wanted);
    // The cable is checked before playback is touched, so a refused switch leaves the clip
    // running.
    if ((hdmi && !CQV_DeviceAPI::CheckHDMI())
        || (CQV_DeviceAPI::IsInTvOutMode(wanted) && !CQV_DeviceAPI::CheckTvOut())) {
        m_dlg.m_console.ShowMsgBox(VDO_MSGBOX_CABLE_MISSING,
                                   PublicText("MESSAGE", hdmi ? "HDMI_DETACHED" : "TVOUT_DETACHED"), MSGBOX_OK, true);
        return true;
    }
    if (!m_dlg.m_console.IsBoxShown())
        m_dlg.m_console.HideConsole();
    // Where the panel turns with the output, the console's surface is made anew: playback stops and
    // starts again where it was. Otherwise it only pauses while the output changes.
    const bool restarts = g_VdoPlyUI.VDOPLY.ROTATE_MODE[kRotateMode] == LCD_ROTATE_BY_HW_SW || TurnsThePanel();
    if (restarts) {
        // The position is read before OnStop and travels in the message's LPARAM, because the clip
        // has to be started again from there.
        const DWORD position = m_dlg.GetCurPos();
        m_dlg.m_playback.OnStop(0);
        if (CQV_DeviceAPI::SetTvOutType(wanted))
            m_dlg.PostMessage(WM_VDOPLY_TVOUT_CHANGED, 0, static_cast<LPARAM>(position));
        else if (g_VdoPlyUI.VDOPLY.ROTATE_MODE[kRotateMode] == LCD_ROTATE_BY_HW_SW)
            m_dlg.m_playback.To();
        return true;
    }
    // A clip that was already paused is neither paused nor resumed here, so it stays paused over
    // the switch.
    const bool playing = m_dlg.m_nPlayState == MEDIA_PLAYER_PLAYING;
    if (playing)
        m_dlg.m_playback.To();
    const bool switched = CQV_DeviceAPI::SetTvOutType(wanted);
    // Playback resumes whether or not the output changed, so a failed switch does not leave the
    // clip paused.
    if (playing)
        m_dlg.m_playback.To(1);
    // The position is 0 because nothing was stopped on this path.
    if (switched)
        m_dlg.PostMessage(WM_VDOPLY_TVOUT_CHANGED, 0, 0);
    return true;
}

// The old surface and the subtitle overlay go before the new surface is made. If that fails,
// nothing further is registered or drawn, and m_bFrameInConsole keeps its old value.
void TvOut::RebuildConsoleOSD(bool frameInConsole)
{
    m_dlg.m_ConsoleOSD.UnInit();
    m_dlg.DropExtSubtitleOSD();
    if (!qv::Succeeded(m_dlg.InitConsoleOSD(),
                       "CQV_VideoPlayerDlg::OnTvOutChanged: InitConsoleOSD() return FALSE!\r\n"))
        return;
    m_dlg.m_bFrameInConsole = frameInConsole;
    const auto lend = [this] { return m_dlg.m_ConsoleOSD.GetHDC(); };
    // An empty callback takes the console's DC away from the frame window when the frame is not to
    // draw there.
    if (!g_PubUI.COM.OSD_ONLY_FOR_CONSOLE)
        m_dlg.m_Window.RegisterHdcCBFunc(frameInConsole ? qv::LendDc(lend) : qv::LendDc{}, [](HDC) {});
    if (m_dlg.DrawsFrameInConsole())
        m_dlg.m_Window.Update(m_dlg.m_ConsoleOSD.GetHDC());
    if (m_dlg.m_Container.IsValid())
        m_dlg.m_Container.Update(m_dlg.m_ConsoleOSD.GetHDC());
}

void TvOut::OnTvOutChanged(DWORD position)
{
    const auto [orientation, mode] = g_VdoPlyUI.VDOPLY.ROTATE_MODE;
    if (mode == LCD_ROTATE_BY_HW_SW) {
        // The picture is rotated for the panel and not for the television. The clip is started
        // before SeekTo, since the switch had stopped it.
        m_dlg.RotateLCD(!IsOnTv());
        RebuildConsoleOSD(true);
        m_dlg.m_playback.To();
        m_dlg.m_seeking.SeekTo(position);
        m_dlg.SetVideoWindow(m_dlg.CurrentFitValue(), true);
        return;
    }

    const UINT fit = m_dlg.CurrentFitValue();
    constexpr UINT kLastPlainFit = WIN_FIT_14_9;
    const auto& zoom = g_PubUI.COM.TVOUT_SCREEN_ZOOM_PER;
    // SetVideoWindow scales by these zooms, so a non-zero one calls for a new window even with a
    // fit beyond WIN_FIT_14_9.
    if (fit > kLastPlainFit && !zoom[kHdmiZoom] && !zoom[kTvOutZoom]) {
        m_dlg.SetSubtitleFontSize();
        return;
    }
    if (!TurnsThePanel()) {
        m_dlg.SetVideoWindow(fit, true);
        m_dlg.SetSubtitleFontSize();
        return;
    }

    // The television has the panel's own orientation; the player lies across it only on the panel.
    const SIZE panel = g_PubUI.LCD.SIZE;
    const auto& console = g_VdoPlyUI.CONSOLE;
    if (IsOnTv()) {
        m_dlg.RotateLCD(false);
        // The new screen size must stand before RebuildConsoleOSD, as InitConsoleOSD may work out
        // the menu's lines from the height.
        m_dlg.m_nScreenCx = panel.cx;
        m_dlg.m_nScreenCy = panel.cy;
        m_dlg.m_nConsoleX = 0;
        m_dlg.m_nConsoleY = 0;
        RebuildConsoleOSD(false);
    } else {
        m_dlg.RotateLCD(true);
        // Width and height change places: a 480 x 800 panel becomes a screen of 800 x 480. A
        // console 600 wide and 100 high with a bottom margin of 20 then lies at x = (800 - 600) /
        // 2 = 100 and y = 480 - 20 - 100 = 360.
        m_dlg.m_nScreenCx = panel.cy;
        m_dlg.m_nScreenCy = panel.cx;
        m_dlg.m_nConsoleX = (m_dlg.m_nScreenCx - console.OSD_SIZE.cx) / 2;
        m_dlg.m_nConsoleY = m_dlg.m_nScreenCy - console.OSD_BOT_MARGIN - console.OSD_SIZE.cy;
        RebuildConsoleOSD(true);
    }
    // The screen's window takes the new shape, so that touches reach it everywhere.
    ::MoveWindow(m_dlg.m_hWnd, m_dlg.Placement());
    m_dlg.m_playback.To();
    m_dlg.m_seeking.SeekTo(position);
    if (m_dlg.m_SubtitleOSD.IsValid())
        m_dlg.ShowExtSubtitleOSD(true);
    m_dlg.SetSubtitleFontSize();
}

bool TvOut::HandleTvKeys(const MSG& msg)
{
    if (!HandlesTv())
        return false;
    if (IsOnTv()) {
        const bool offKey = msg.message == WM_KEYDOWN && msg.wParam == g_AppConfig.KEY_MAPPING.TVOUT_OFF_KEY;
        const bool touch =
            msg.message == WM_LBUTTONDOWN && (g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_PLUGGING] & TVOUT_LEAVE_BY_TOUCH) != 0;
        // The exit is posted, not carried out here, so the message being handled is finished
        // first.
        if (offKey || touch || msg.message == WM_PUB_TOUCH_LONG_PRESS) {
            m_dlg.PostMessage(WM_PUB_TVOUT_EXIT);
            return true;
        }
    }
    if (!PUB_IsKeyMessage(msg) || msg.wParam != APP_KEY_TVOUT || g_AppConfig.TVOUT_TYPE_NUM == 0)
        return false;
    // The other messages of this key are swallowed, so that holding it down switches once, at the
    // release.
    if (msg.message != WM_KEYUP)
        return true;
    // HDMI goes before the composite output when both cables are in. While the box about a missing
    // cable is open the key switches to neither, yet it still counts as handled.
    if (IsOnTv())
        OnTvOut(CTL_NOTIFY_CHANGED, TVOUT_LCD);
    else if (!m_dlg.m_MsgBoxArray.CheckMsgBoxID(VDO_MSGBOX_CABLE_MISSING) && CQV_DeviceAPI::CheckHDMI())
        OnTvOut(CTL_NOTIFY_CHANGED, g_AppConfig.TVOUT_DEF_TYPE[kHdmiTvOut]);
    else if (!m_dlg.m_MsgBoxArray.CheckMsgBoxID(VDO_MSGBOX_CABLE_MISSING) && CQV_DeviceAPI::CheckTvOut())
        OnTvOut(CTL_NOTIFY_CHANGED, g_AppConfig.TVOUT_DEF_TYPE[kCompositeTvOut]);
    return true;
}

bool TvOut::LeavesTvByBackKey() const
{
    return HandlesTv() && (CQV_DeviceAPI::IsInTvOutMode() || CQV_DeviceAPI::IsInHdmiMode());
}

// Blocks the calling thread for up to kDesktopBackgroundWaitMs, 5 seconds, until the named event
// is set. A timeout is logged and closing goes on.
void TvOut::GiveTvBackToDesktop()
{
    if (!HandlesTv() || !CQV_DeviceAPI::IsInHdmiMode())
        return;
    CQV_Pub::PostMessageToWindow(WM_PUB_TVOUT_BKGND, {}, kTvOutBkgndRestore, kTvOutBkgndFromVideo);
    const qv::UniqueHandle done(CreateEvent(/*manualReset=*/false, /*initiallySet=*/false, u"TvOutBkgndSyncEvent"));
    ResetEvent(done.get());
    if (WaitForSingleObject(done.get(), kDesktopBackgroundWaitMs) != WAIT_OBJECT_0)
        qv::Log("CQV_VideoPlayerDlg::OnCloseWnd: the desktop has not taken the television back!\r\n");
}

} // namespace qv::video
