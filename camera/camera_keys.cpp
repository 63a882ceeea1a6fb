// What each message of the camera's thread does: hot keys, the controls on the overlay, and what has to
// wait while a preview starts, the camera shoots or the worker works.
#include "apppub/pub/hardware/device_api.h"
#include "camera/camera_dlg.h"
#include "camera/messages.h"
#include "camera/timed.h"
#include "core/util/log.h"
#include "platform/window/message.h"

namespace {

/// WM_CAM_MODE_SWITCH's lParam from the slide switch: switched on it selects photos, as it does at the start.
constexpr LPARAM kSwitchOnPhoto = 0, kSwitchOffVideo = 1;

// Only these two count as keys here. Other keyboard messages such as WM_CHAR pass through the key
// filters of Route as ordinary messages.
bool IsKey(const MSG& msg)
{
    return msg.message == WM_KEYDOWN || msg.message == WM_KEYUP;
}

} // namespace

// Starts the console's time in sight from the beginning again. The input handlers call it on use,
// so that the overlay does not vanish under a user who is still busy with it.
void CQV_CameraDlg::ReloadConsoleCountDown()
{
    qv::camera::StartTimed(m_nConsoleCountDown, qv::camera::Timed::kConsole,
                           g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_CONSOLE]);
}

bool CQV_CameraDlg::HandleMessage(MSG& /*msg*/)
{
    return false;
}

// Slide switches report as keys: down is switched on, up is switched off. The result is false even
// after a switch has been acted on, so the message still runs through the rest of Route.
bool CQV_CameraDlg::HandleSwitches(const MSG& msg)
{
    if (!IsKey(msg))
        return false;
    const bool down = msg.message == WM_KEYDOWN;
    if (msg.wParam == APP_KEY_CAMERA_SWITCH) {
        if (down) {
            // Sliding the camera switch back on withdraws an exit that was still pending.
            m_bExitPending = false;
        } else {
            m_bExitPending = true;
            m_nSelfShootCountDown.Stop();
            CQV_Pub::ReturnHome(0);
        }
    } else if (msg.wParam == APP_KEY_CAMERA_MODE_SWITCH) {
        // The position is noted along with the post, since FollowModeSwitch compares the hardware
        // with it. Without the note, the same move would be reported a second time.
        m_bModeSwitchOn = down;
        PostMessage(WM_CAM_MODE_SWITCH, CTL_NOTIFY_CHANGED, down ? kSwitchOnPhoto : kSwitchOffVideo);
    }
    return false;
}

/// A move of the mode switch while user input is blocked, as it is while a preview starts, never reaches the
/// dialog. Once the preview is ready, a switch that stands elsewhere than it was last heard to is taken as
/// moved now. The mode icon and the keys may have changed the mode meanwhile: they are left alone.
void CQV_CameraDlg::FollowModeSwitch()
{
    DWORD state = 0;
    // Nothing is followed while the AV input is in use, on a board without this switch (a negative
    // key number), or when its state cannot be read. A failed read must not pass for "off".
    if (m_avIn || CQV_Pub::GetBoardKeyID(APP_KEY_CAMERA_MODE_SWITCH) < 0
        || !CQV_DeviceAPI::GetSwitchKeyState(APP_KEY_CAMERA_MODE_SWITCH, state))
        return;
    const bool on = state != 0;
    if (on == m_bModeSwitchOn)
        return;
    // For example, last heard on, now reading 0: the member turns false and kSwitchOffVideo goes
    // out once. A further call finds both equal and posts nothing.
    m_bModeSwitchOn = on;
    PostMessage(WM_CAM_MODE_SWITCH, CTL_NOTIFY_CHANGED, on ? kSwitchOnPhoto : kSwitchOffVideo);
}

// The order of the steps decides who gets a message: switches, then the filters for a starting
// preview, shooting and the worker, then volume, overlay, window, and last the hot keys or the
// console. True means the message is used up and goes no further.
bool CQV_CameraDlg::Route(MSG& msg)
{
    // Comes before the filters, because a slide switch must be noticed even when the keys below
    // are being dropped. The result is not needed.
    HandleSwitches(msg);
    if (IsKey(msg)) {
        // Both conditions are needed: once the countdown has stopped, keys pass even without a
        // preview, and the key handlers check m_bPreviewReady themselves for whatever needs a
        // picture.
        if (m_nDisplayReadyCountDown.Running() && !m_bPreviewReady) {
            qv::Log("CQV_CameraDlg::PreTranslateMessage: Ignore key msg because m_bPreviewReady=FALSE!\r\n");
            return true;
        }
        if (IsShooting()) {
            qv::Log("CQV_CameraDlg::PreTranslateMessage: Ignore key when MultiShooting or SelfShooting!\r\n");
            // The key is dropped, yet it still counts as use and keeps the console in sight.
            ReloadConsoleCountDown();
            // The shutter cancels a self-timer that counts.
            if (m_nSelfShootCountDown.Running() && msg.message == WM_KEYUP
                && (msg.wParam == APP_KEY_SHUTTER || IsHotKey(msg.wParam, g_CameraUI.HOTKEY.CAPTURE_KEY)))
                PostMessage(WM_CAM_CAPTURE);
            return true;
        }
    }

    if (m_bInWorker) {
        // Input and timer ticks are lost, not postponed, while the worker runs. A countdown driven
        // by these ticks therefore stands still for that time.
        if (PUB_IsUserMessage(msg) || msg.message == WM_TIMER) {
            qv::Log("CQV_CameraDlg::PreTranslateMessage: Ignore user msg and timer when m_bInWorker!\r\n");
            return true;
        }
        // These two must not get lost, so they are kept in order of arrival. Other messages that
        // are neither input nor timer go on as usual.
        if (msg.message == WM_CAM_NTCAM_NOTIFY || msg.message == WM_PUB_POP_PUB_DLG) {
            m_RepostQueue.push_back({msg.message, msg.wParam, msg.lParam});
            return true;
        }
    } else if (!m_RepostQueue.empty()) {
        // The first message to arrive after the worker has finished releases the held ones. They
        // are posted, not handled here, so they line up behind what is already waiting and keep
        // their order among themselves.
        for (const HeldMessage& held : m_RepostQueue) {
            qv::Log("CQV_CameraDlg::PreTranslateMessage: Re-post message=%d wparm=%d lparam=%d\r\n", held.message,
                    held.wParam, held.lParam);
            PostMessage(held.message, held.wParam, held.lParam);
        }
        // Cleared only after the loop, which still walks the queue. Left filled, it would be
        // posted again with every message.
        m_RepostQueue.clear();
    }

    if (m_consoleUi.HandleVolumeInput(msg))
        return true;
    if (PUB_IsUserMessage(msg) && m_menus.IsMenuShown() && !m_osd.IsShown())
        qv::Log("CQV_CameraDlg::PreTranslateMessage: the menu is open on a hidden overlay!\r\n");
    if (m_osd.IsShown() && HandleOverlayInput(msg))
        return true;
    // A top bar update has to reach the window even while the overlay is hidden; everything else
    // gets there only when the overlay is in sight.
    if ((m_osd.IsShown() || msg.message == WM_PUB_TOPBAR_UPDATE) && m_Window.IsValid()) {
        MSG shifted = msg;
        // Controls on the overlay count from its corner, not the screen's. With the overlay at (0,
        // 40), a touch at (300, 200) becomes (300, 160). Only touches are shifted, as the lParam
        // of a key holds no point.
        if (PUB_IsTouchMessage(msg))
            shifted.lParam = LParamFromPoint(PointFromLParam(msg.lParam) - m_consoleUi.OsdPosition());
        if (m_Window.PreTranslateMessage(shifted)) {
            // A top bar update is not user input. If it restarted the countdown, frequent updates
            // could keep the console from ever hiding.
            if (msg.message != WM_PUB_TOPBAR_UPDATE)
                ReloadConsoleCountDown();
            return true;
        }
    }
    if (msg.message == WM_KEYDOWN)
        return HandleKeyDown(msg);
    if (msg.message == WM_KEYUP)
        return HandleKeyUp(msg);
    return HandleConsoleInput(msg);
}

// Offers input to whatever lies on top: message box, number editor, menu, free-standing zoom bar,
// then the buttons outside the console. The first three return at once, so nothing beneath them
// reacts while one is open. Route calls this only with the overlay shown.
bool CQV_CameraDlg::HandleOverlayInput(MSG& msg)
{
    MSG shifted = msg;
    if (PUB_IsTouchMessage(msg))
        shifted.lParam = LParamFromPoint(PointFromLParam(msg.lParam) - m_consoleUi.OsdPosition());
    const auto consumed = [&] {
        ReloadConsoleCountDown();
        return true;
    };
    // A box is modal: input it has no use for is swallowed too, though without restarting the
    // countdown. Messages that are not user input still pass. The editor below follows the same
    // rule.
    if (m_boxes.IsBoxShown())
        return m_boxes.PreTranslateMessage(shifted) ? consumed() : PUB_IsUserMessage(msg);
    if (m_schedule.IsEditorShown())
        return m_schedule.Editor().PreTranslateMessage(shifted) ? consumed() : PUB_IsUserMessage(msg);
    if (m_menus.IsMenuShown())
        return m_menus.HandleInput(msg, shifted);
    if (m_DigitalZoomPb.IsValid() && !m_DigitalZoomPb.IsHidden() && !m_consoleUi.ZoomBarInConsole()) {
        if (m_DigitalZoomPb.PreTranslateMessage(shifted))
            return consumed();
        const POINT point = PointFromLParam(shifted.lParam);
        // A button inside the console has its rectangle counted from the console's corner, so that
        // corner is taken off the point first. With the console at (0, 400), a tap at (30, 420) is
        // tested as (30, 20). A button that does not exist contains nothing.
        const auto inButton = [&](CAMERA_CONSOLE_BTN row) {
            const CQV_Button* button = m_consoleUi.Button(row);
            return button
                   && button->GetRect().Contains(point
                                                 - (g_CameraUI.CONSOLE.ADD_TO_CONSOLE[row] && m_consoleUi.HasConsole()
                                                        ? g_CameraUI.CONSOLE.CAM_CONSOLE_RECT.Pos()
                                                        : POINT{}));
        };
        // Releasing anywhere but on the zoom buttons closes the bar. On those buttons the bar
        // stays and the touch carries on to them.
        if (msg.message == WM_LBUTTONUP && !inButton(CAMERA_BTN_ZOOM_IN) && !inButton(CAMERA_BTN_ZOOM_OUT)) {
            m_consoleUi.ShowZoomBar(false);
            // A tap on the console in sight is meant for its button, and goes on to it.
            const bool onConsole =
                m_consoleUi.HasConsole() && g_CameraUI.CONSOLE.CAM_CONSOLE_RECT.ToRect().Contains(point);
            return !onConsole;
        }
    }
    if (g_AppConfig.SUPPORT_TOUCH && PUB_IsTouchMessage(msg)) {
        // Buttons belonging to the console are skipped, since the console passes them their
        // touches itself in HandleConsoleInput.
        for (UINT row = 0; row < CAMERA_BTN_NUM; ++row) {
            if (CQV_Button* button = m_consoleUi.Button(static_cast<CAMERA_CONSOLE_BTN>(row));
                button && !g_CameraUI.CONSOLE.ADD_TO_CONSOLE[row] && button->PreTranslateMessage(shifted))
                return consumed();
        }
        if (m_consoleUi.VolumeButtonTakes(shifted))
            return consumed();
        // The mode icon stands apart from the console here, so it takes its own touches.
        if ((m_modeIcon.IsValid() && m_modeIcon.PreTranslateMessage(shifted))
            || (m_consoleUi.HasModeSwitch() && !m_consoleUi.ModeSwitchInConsole()
                && m_modeSwitch.PreTranslateMessage(shifted))
            || (m_flashIcon.IsValid() && m_flashIcon.PreTranslateMessage(shifted)))
            return consumed();
    }
    return false;
}

// Uses up every key, known or not, so no key press reaches the console's touch handling.
bool CQV_CameraDlg::HandleKeyDown(const MSG& msg)
{
    ReloadConsoleCountDown();
    const WPARAM key = msg.wParam;
    const auto& hot = g_CameraUI.HOTKEY;
    if (m_bPreviewReady && m_consoleUi.HandleVolumeKey(msg))
        return true;
    if (m_bPreviewReady && (IsHotKey(key, hot.DGTZOOM_IN_KEY) || IsHotKey(key, hot.DGTZOOM_OUT_KEY))) {
        // Video can have its digital zoom disabled by configuration. The key is then used up
        // without effect.
        if (m_nCamMode == CAM_MODE_DC || g_CameraUI.CAMSET.DSBL_DV_DGT_ZOOM == 0)
            StepZoom(IsHotKey(key, hot.DGTZOOM_IN_KEY) ? +1 : -1);
        return true;
    }
    if (key == APP_KEY_ESC) {
        if (!g_PubUI.COM.EXIT_CAM_SWITCH_KEY)
            PostClose();
    } else if (key == APP_KEY_LOCKED && m_bPreviewReady) {
        m_consoleUi.ShowConsoleOSD(/*hide=*/false, /*noFade=*/false);
    }
    return true;
}

// Most commands run on release. The tests go from top to bottom, so a key configured for two
// purposes does the one tested first. Like HandleKeyDown, it uses up every key.
bool CQV_CameraDlg::HandleKeyUp(const MSG& msg)
{
    ReloadConsoleCountDown();
    const WPARAM key = msg.wParam;
    const auto& hot = g_CameraUI.HOTKEY;
    // Read once, so that all tests below judge by the same mode.
    const DWORD mode = m_nCamMode;
    if (m_bPreviewReady && m_consoleUi.HandleVolumeKey(msg))
        return true;
    if (m_bPreviewReady) {
        // The key of the present mode shoots, the key of the other mode switches over. In photo
        // mode APP_KEY_TAKE_PHOTO captures, while APP_KEY_RECORD_VIDEO changes to video.
        const bool photoKeyHere =
            (key == APP_KEY_RECORD_VIDEO && mode == CAM_MODE_DV) || (key == APP_KEY_TAKE_PHOTO && mode == CAM_MODE_DC);
        const bool otherModeKey =
            (key == APP_KEY_RECORD_VIDEO && mode == CAM_MODE_DC) || (key == APP_KEY_TAKE_PHOTO && mode == CAM_MODE_DV);
        if (IsHotKey(key, hot.CAPTURE_KEY) || key == APP_KEY_SHUTTER || photoKeyHere) {
            PostMessage(WM_CAM_CAPTURE);
            return true;
        }
        // The switch happens only from the plain preview of the present mode. In any other status
        // the key is used up and nothing changes.
        if ((IsHotKey(key, hot.MODE_SWITCH_KEY) || otherModeKey) && !m_avIn) {
            // The switch draws what it does, so it stays on this thread.
            if (mode == CAM_MODE_DC && Status() == NTCAM_STATUS_DC_PREVIEW)
                SwitchCameraMode(CAM_MODE_DV);
            else if (mode == CAM_MODE_DV && Status() == NTCAM_STATUS_DV_PREVIEW)
                SwitchCameraMode(CAM_MODE_DC);
            return true;
        }
        if (IsHotKey(key, hot.BROWSER_SWITCH_KEY)) {
            PostMessage(WM_CAM_BROWSER);
            return true;
        }
        if (IsHotKey(key, hot.DGTZOOM_IN_KEY) || IsHotKey(key, hot.DGTZOOM_OUT_KEY)) {
            if (mode == CAM_MODE_DC || g_CameraUI.CAMSET.DSBL_DV_DGT_ZOOM == 0)
                StepZoom(IsHotKey(key, hot.DGTZOOM_IN_KEY) ? +1 : -1);
            return true;
        }
        if (IsHotKey(key, hot.MULTI_CAPTURE_KEY)) {
            if (mode == CAM_MODE_DC && Status() == NTCAM_STATUS_DC_PREVIEW)
                m_capture.OnCaptureMultiImage();
            return true;
        }
    }
    // Stands outside the preview check, so the menu key also answers when there is no picture.
    if (key == g_AppConfig.KEY_MAPPING.POPMENU_KEY) {
        // The key that opens the menu closes it again, as its button does.
        if (m_menus.IsMenuShown())
            m_menus.HideMenu("the menu key");
        else
            PostMessage(WM_PUB_POP_MENU);
        return true;
    }
    if (key == APP_KEY_ESC) {
        // A zoom bar standing apart from the console counts as something open, which the back key
        // has to close before it may leave the camera.
        const bool freeZoomBar =
            m_DigitalZoomPb.IsValid() && !m_DigitalZoomPb.IsHidden() && !m_consoleUi.ZoomBarInConsole();
        if (!m_menus.IsMenuShown() && !freeZoomBar) {
            if (m_consoleUi.IsPopUpVolumeShown())
                m_consoleUi.HideVolume();
            else if (!g_PubUI.COM.EXIT_CAM_SWITCH_KEY)
                PostClose();
        } else if (g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_CONSOLE] == kShowForever) {
            m_menus.HideMenu("the back key");
        } else {
            m_consoleUi.ShowConsoleOSD(/*hide=*/true, /*noFade=*/false);
        }
        return true;
    }
    if (key == APP_KEY_LOCKED && m_bPreviewReady)
        m_consoleUi.ShowConsoleOSD(/*hide=*/false, /*noFade=*/false);
    return true;
}

bool CQV_CameraDlg::HandleConsoleInput(MSG& msg)
{
    // The console asks itself to draw a button anew.
    if (msg.message == WM_CAM_CONSOLE_NOTIFY)
        return m_consoleUi.HasConsole() && m_console.PreTranslateMessage(msg);
    // With the overlay hidden there is nothing to hit; the touch goes on unused.
    if (!m_osd.IsShown())
        return false;
    if (msg.message == WM_LBUTTONUP || msg.message == WM_MOUSEMOVE)
        ReloadConsoleCountDown();
    const POINT point = PointFromLParam(msg.lParam);
    // The rectangle is moved to screen coordinates here, because the point it is compared with has
    // not been shifted.
    const RECT console = g_CameraUI.CONSOLE.CAM_CONSOLE_RECT.ToRect().Offset(m_consoleUi.OsdPosition());
    bool outside = msg.message == WM_LBUTTONUP && (!m_consoleUi.HasConsole() || !console.Contains(point));
    // While the video state icon is in sight, a tap beside the console does not count as outside,
    // so it hides neither the mode icon nor the overlay.
    if (outside && !m_dvStateIcon.IsHidden())
        outside = false;
    else if (outside)
        m_consoleUi.ShowModeIcon(false);
    if (m_consoleUi.HasConsole() && PUB_IsTouchMessage(msg)) {
        MSG shifted = msg;
        shifted.lParam = LParamFromPoint(point - m_consoleUi.OsdPosition());
        // The console is asked before the overlay is hidden. If it takes the touch, the overlay
        // stays, even for a release outside its rectangle.
        if (m_console.PreTranslateMessage(shifted))
            return true;
    }
    if (outside && g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_CONSOLE] != kShowForever) {
        m_consoleUi.ShowConsoleOSD(/*hide=*/true, /*noFade=*/false);
        return true;
    }
    return false;
}

// Handles a tap on the picture itself: brings the overlay back, and opens the menu or the zoom bar
// where the layout has no control for them.
void CQV_CameraDlg::OnTouchUp()
{
    ReloadConsoleCountDown();
    if (!m_osd.IsShown())
        m_consoleUi.ShowConsoleOSD(/*hide=*/false, /*noFade=*/false);
    if (!m_consoleUi.Button(CAMERA_BTN_POP_MENU) && !m_menus.IsMenuShown())
        PostMessage(WM_PUB_POP_MENU);
    // Without any other way to zoom, a tap brings up the zoom bar.
    const auto& hot = g_CameraUI.HOTKEY;
    // On a touch device any one zoom control is enough; with keys both directions must be
    // assigned. If only DGTZOOM_IN_KEY is set, zooming back would be impossible, so the tap offers
    // the bar.
    const bool zoomControl = Touch()
                                 ? m_consoleUi.Button(CAMERA_BTN_ZOOM_IN) || m_consoleUi.Button(CAMERA_BTN_ZOOM_OUT)
                                       || m_consoleUi.Button(CAMERA_BTN_POP_DGTZOOM) || m_consoleUi.ZoomBarInConsole()
                                 : hot.DGTZOOM_IN_KEY != APP_KEY_NONE && hot.DGTZOOM_OUT_KEY != APP_KEY_NONE;
    // A step of 0 keeps the zoom and merely shows the bar.
    if (!zoomControl && (m_nCamMode == CAM_MODE_DC || g_CameraUI.CAMSET.DSBL_DV_DGT_ZOOM == 0))
        StepZoom(0);
}

// Moves the stored zoom step, passes its value to the camera and shows the bar. DIGITAL_ZOOM is a
// position in the list, not a factor.
void CQV_CameraDlg::StepZoom(int delta)
{
    if (m_avIn)
        return;
    const auto& zooms = g_CameraUI.CAMSET.DIGITAL_ZOOM_LIST;
    const int steps = zooms[qv::kListCount];
    // Signed on purpose: as a DWORD, a step below 0 would wrap to a huge number.
    int zoom = static_cast<int>(g_CameraSetting.DIGITAL_ZOOM);
    if (zoom == 0 && delta < 0)
        zoom = 0;
    else if (zoom + 1 < steps || delta < 1)
        zoom += delta;
    else
        zoom = std::max(steps - 1, 0);
    // Also repairs a stored step beyond the list: with 4 steps, a stored 9 and a delta of 0 give
    // 3. With an empty list the result is 0.
    zoom = std::clamp(zoom, 0, std::max(steps - 1, 0));
    g_CameraSetting.DIGITAL_ZOOM = static_cast<DWORD>(zoom);
    m_CameraAPI.SetZoom(ListValue(zooms, g_CameraSetting.DIGITAL_ZOOM));
    m_consoleUi.ShowZoomBar(true);
    // A bar inside the console disappears with the console and needs no countdown of its own.
    if (!m_consoleUi.ZoomBarInConsole())
        qv::camera::StartTimed(m_nZoomBarCountDown, qv::camera::Timed::kZoomBar,
                               g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_ZOOM_BAR]);
}
