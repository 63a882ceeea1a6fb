// The overlay above the live picture, and everything drawn on it: the top window, the console and its
// buttons, the mode, state and flash icons, the switch-info screen and the finish animation.
#include "camera/console/console.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/inbuilt_apps.h"
#include "apppub/pub/pub_resources.h"
#include "camera/camera_dlg.h"
#include "camera/capture_space.h"
#include "camera/images.h"
#include "camera/messages.h"
#include "camera/timed.h"
#include "core/graphics/alpha_bitmap.h"
#include "core/graphics/gdi_obj.h"
#include "core/graphics/image.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/state/gesture.h"
#include "core/util/log.h"
#include "core/util/time_util.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"
#include "platform/kernel/clock.h"
#include "skeleton/console.h"

namespace {

/// The console's buttons, in the order of CAMERA_CONSOLE_BTN; the top window's icon bar takes them by row.
constexpr std::array<BUTTON_RES_CAP, CAMERA_BTN_NUM> kConsoleButtons = {{
    {"POP_MENU_RECT", WM_PUB_POP_MENU, IDB_CAMERA_MENU, IDB_CAMERA_MENU + 1, IDB_CAMERA_MENU + 1},
    {"EXIT_RECT", WM_PUB_CLOSE_WND, IDB_CAMERA_EXIT, IDB_CAMERA_EXIT + 1, IDB_CAMERA_EXIT + 1},
    {"BROWSER_RECT", WM_CAM_BROWSER, IDB_CAMERA_BROWSER, IDB_CAMERA_BROWSER + 1, IDB_CAMERA_BROWSER + 1},
    {"POP_DGTZOOM_RECT", WM_CAM_POP_DGTZOOM, IDB_CAMERA_POP_ZOOM, IDB_CAMERA_POP_ZOOM + 1, IDB_CAMERA_POP_ZOOM + 1},
    {"CAPTURE_RECT", WM_CAM_CAPTURE, IDB_CAMERA_SHUTTER, IDB_CAMERA_SHUTTER + 1, IDB_CAMERA_SHUTTER + 1},
    {"ZOOM_IN_RECT", WM_CAM_ZOOM_IN, IDB_CAMERA_ZOOM_IN, IDB_CAMERA_ZOOM_IN + 1, IDB_CAMERA_ZOOM_IN + 1},
    {"ZOOM_OUT_RECT", WM_CAM_ZOOM_OUT, IDB_CAMERA_ZOOM_OUT, IDB_CAMERA_ZOOM_OUT + 1, IDB_CAMERA_ZOOM_OUT + 1},
}};

// InitWindow starts from these flags and takes some away again, according to the exit key setting
// and to whether the screen is turned.
constexpr UINT kFrameStyle = WINDOW_VOLUME_BTN | WINDOW_NO_EXIT_BTN | WINDOW_NO_HOME_BTN | WINDOW_OSD | WINDOW_ROTATED;
// Both flags say "no", so clearing them lets the frame have its exit and home buttons.
constexpr UINT kFrameButtonsStyle = WINDOW_NO_EXIT_BTN | WINDOW_NO_HOME_BTN;
// WINDOW_FLAG[kFrameKind] from this value up creates the frame but keeps it hidden; 1 adds the
// icon bar, and 0 gives a frame without one.
constexpr WORD kHiddenFrame = 2;
constexpr BYTE kOpaque = 255;
/// SetOsdParam: the overlay turns with the screen.
constexpr DWORD kTurnedOsd = 1;
constexpr LONG kZoomTrackHeight = 6;
// Counted in UTF-16 units; ShowSwitchInfo cuts the video caption to this before the mode's name is
// added.
constexpr std::size_t kMostModeText = 64;
constexpr UINT kOneLineFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kTwoLineFormat = DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL;
// Divides a time in milliseconds to give whole seconds.
constexpr DWORD kSecondsPerMs = 1000;
/// The engine's zoom values add a quarter of the picture's size each.
constexpr int kZoomUnitsPerMagnification = 4;

/// "Zoom 1.5×": the bar's title, with how much the picture is magnified now.
std::u16string ZoomTitle(std::u16string_view caption, DWORD step)
{
    const int units = ListValue(g_CameraUI.CAMSET.DIGITAL_ZOOM_LIST, step);
    // Works in tenths to stay with integers, and cuts off the rest: 2 units give 10 + 20 / 4 = 15,
    // shown as 1.5, while 1 unit gives 10 + 10 / 4 = 12, shown as 1.2.
    const int tenths = 10 + units * 10 / kZoomUnitsPerMagnification;
    return qv::Format(u"%s %d.%d\u00d7", caption, tenths / 10, tenths % 10);
}

} // namespace

// Lets a control draw on the overlay whenever it updates itself. The DC is asked for at each use
// instead of being kept, and giving it back does nothing, since it belongs to the overlay. Buttons
// and volume controls that go into the console are not lent one by one; the container is.
void qv::camera::Console::Lend(qv::Control& control)
{
    control.RegisterHdcCBFunc([this] { return m_dlg.m_osd.GetHDC(); }, [](HDC) {});
}

// Creates the top window in the shape the layout asks for. False means that the window could not
// be created; a hidden frame counts as success.
bool qv::camera::Console::InitWindow()
{
    const auto& flag = g_CameraUI.CAMERA.WINDOW_FLAG;
    UINT style = kFrameStyle;
    if (flag[kFrameKind] == 1)
        style |= WINDOW_ICONBAR;
    // Without the exit key setting the two "no button" flags go, so the frame may offer exit and
    // home itself.
    if (!g_PubUI.COM.EXIT_CAM_SWITCH_KEY)
        style &= ~kFrameButtonsStyle;
    // When the display is as wide as the dialog's screen, the picture is not turned, and the frame
    // must not be either.
    if (g_PubUI.LCD.SIZE.cx == m_dlg.m_screen.cx)
        style &= ~WINDOW_ROTATED;
    if (!m_dlg.m_Window.Create(m_dlg.m_hWnd, nullptr, style))
        return false;
    // A hidden frame gets no title, icons or overlay DC. That is enough, because RedrawOverlay
    // passes over a hidden window.
    if (flag[kFrameKind] >= kHiddenFrame) {
        m_dlg.m_Window.Hide(true);
        return true;
    }
    // Zero keeps the place that Create gave; another value moves the top edge and leaves the left
    // one.
    if (flag[kFrameTop] != 0)
        m_dlg.m_Window.MoveTo(m_dlg.m_Window.GetLeft(), flag[kFrameTop]);
    // The title set for the built-in app comes first; when it is empty, the language text for the
    // camera or the AV input stands in.
    const std::u16string_view title = g_InbuiltAppTitleList[m_dlg.m_avIn ? APP_ID_AVIN : APP_ID_CAMERA];
    m_dlg.m_Window.SetTitleText(title.empty() ? m_dlg.Text("CAMERA", m_dlg.m_avIn ? "AVIN_MODE" : "APP_NAME")
                                              : std::u16string(title));
    CQV_Pub::InitPlayerWindowIconList(m_dlg.m_Window, kConsoleButtons, g_CameraUI.CAMERA.ICONBAR_ICON_LIST,
                                      g_CameraUI.CAMERA.ICONBAR_ICON_ATLEFT, g_hAppResDLL);
    Lend(m_dlg.m_Window);
    return true;
}

// Builds the mode control, then the ground for the captions, then the icons that use that ground.
// An empty rectangle in the layout means "not wanted" and is no failure: the control stays
// invalid, and the show and hide methods test for that.
bool qv::camera::Console::InitStateIcon()
{
    const auto& ui = g_CameraUI.CAMERA;
    // The icon wins over the switch bar: the bar is tried when the icon has no rectangle, so at
    // most one of the two exists, and ModeControl relies on that.
    if (!ui.MODE_ICON_RECT.IsEmpty()) {
        const ICON_RES images =
            ICON_RES::Of(g_hAppResDLL, ui.MODE_ICON_SIZE, IDB_CAMERA_MODE_DC, IDB_CAMERA_MODE_DC_FOC);
        if (!m_dlg.m_modeIcon.Create(m_dlg.m_hWnd, {.rect = ui.MODE_ICON_RECT.ToRect(), .style = ICON_NO_TEXT},
                                     &images))
            return false;
        m_dlg.m_modeIcon.AttachMessage(WM_CAM_MODE_ICON);
        m_dlg.m_modeIcon.DisableDoubleClick();
        m_dlg.m_modeIcon.DisableFocus();
        // Starts hidden; RevealControl brings it up once there is an overlay to draw on.
        m_dlg.m_modeIcon.Hide(true);
        Lend(m_dlg.m_modeIcon);
    } else if (!ui.MODE_SWITCH_RECT.IsEmpty() && !InitModeSwitch()) {
        return false;
    }
    // A bitmap as large as the overlay in the background colour. The state icons below, the zoom
    // bar and a loudspeaker button outside the console take it as their ground, so it must exist
    // before them. When it cannot be made, the set-up goes on.
    const SIZE osd = g_CameraUI.CONSOLE.OSD_SIZE;
    if (m_dlg.m_captionGround.Create(osd.cx, osd.cy, "CQV_CameraDlg::InitStateIcon"))
        m_dlg.m_captionGround.Clean(ui.BKGND_CL);
    // Makes one hidden icon with its text at the right. True also when the layout gives it no
    // place, so the callers stop at real failures alone.
    const auto stateIcon = [this](CQV_Icon& icon, const QV_RECT& rect, SIZE size, UINT image) {
        if (rect.IsEmpty())
            return true;
        const auto& look = g_CameraUI.CAMERA;
        const ICON_RES res = ICON_RES::Of(g_hAppResDLL, size, image);
        if (!icon.Create(m_dlg.m_hWnd,
                         {.bkgndDC = m_dlg.m_captionGround.GetHdc(),
                          .rect = rect.ToRect(),
                          .style = ICON_TEXT_RIGHT,
                          .marginX = look.STATE_ICON_XMARGIN},
                         &res))
            return false;
        qv::SetTextStyle(icon, look.STATE_ICON_TXT_PARAM);
        icon.DisableFocus();
        icon.Hide(true);
        Lend(icon);
        return true;
    };
    if (!stateIcon(m_dcStateIcon, ui.DC_STATE_ICON_RECT, ui.DC_STATE_ICON_SIZE, IDB_CAMERA_DC_STATE)
        || !stateIcon(m_dlg.m_dvStateIcon, ui.DV_STATE_ICON_RECT, ui.DV_STATE_ICON_SIZE, IDB_CAMERA_DV_STATE))
        return false;
    // Needs both the lamp, by the configuration, and a place in the layout; without either,
    // m_flashIcon stays invalid and the flash methods return at once.
    if (g_AppConfig.CAMERA.FLASH_LIGHT_FLAG[FLASH_LIGHT_FLAG_PRESENT] && !ui.FLASH_LIGHT_ICON_RECT.IsEmpty()) {
        if (!stateIcon(m_dlg.m_flashIcon, ui.FLASH_LIGHT_ICON_RECT, ui.FLASH_LIGHT_ICON_SIZE, IDB_CAMERA_FLASH_ON))
            return false;
        m_dlg.m_flashIcon.AttachMessage(WM_CAM_FLASH_ICON);
        m_dlg.m_flashIcon.DisableDoubleClick();
    }
    return true;
}

/// A bar whose handle stands at one end for pictures and at the other for videos; a tap on it takes one.
bool qv::camera::Console::InitModeSwitch()
{
    // The bar is laid out so that one step is one pixel of the handle's way, whichever direction
    // it lies in.
    const auto& ui = g_CameraUI.CAMERA;
    const QV_RECT rect = ui.MODE_SWITCH_RECT;
    const bool vertical = ui.MODE_SWITCH_TYPE[MODE_SWITCH_VERTICAL] != 0;
    const auto [before, after] = ui.MODE_SWITCH_BAR_MARGIN;
    const LONG length = vertical ? rect.cy : rect.cx;
    const LONG handle = vertical ? ui.MODE_SWITCH_BAR_SIZE.cy : ui.MODE_SWITCH_BAR_SIZE.cx;
    // What is left for the handle to move: a bar 200 long with margins of 5 and 5 and a handle of
    // 40 has a travel of 150.
    const LONG travel = length - before - after - handle;
    // With no room to move, the two ends would be the same place and the bar could not tell the
    // modes apart. InitStateIcon passes this failure on.
    if (travel <= 0)
        return false;
    // Any mode other than video counts as pictures here, so the handle has a defined end from the
    // start.
    const bool photo = m_dlg.m_nCamMode != CAM_MODE_DV;
    const PRGBAR_ADVPM look{.module = g_hAppResDLL,
                            .track = photo ? IDB_CAMERA_MODE_DC : IDB_CAMERA_MODE_DV,
                            .thumb = photo ? IDB_CAMERA_SHUTTER : IDB_CAMERA_RECORD,
                            .thumbFocused = photo ? IDB_CAMERA_SHUTTER : IDB_CAMERA_RECORD,
                            .trackSize = rect.Size(),
                            .thumbSize = ui.MODE_SWITCH_BAR_SIZE,
                            .margin = ui.MODE_SWITCH_BAR_MARGIN};
    if (!m_dlg.m_modeSwitch.Create(m_dlg.m_hWnd, {.rect = rect.ToRect(), .style = vertical ? PRGBAR_VERTICAL : 0U},
                                   &look))
        return false;
    m_dlg.m_modeSwitch.AttachMessage(WM_CAM_MODE_SWITCH);
    m_dlg.m_modeSwitch.SetAsSwitchStyle();
    m_dlg.m_modeSwitch.SetBarMinimumMove(ui.MODE_SWITCH_MOVE_MIN);
    m_dlg.m_modeSwitch.ReverseStep(ui.MODE_SWITCH_TYPE[MODE_SWITCH_REVERSED] != 0);
    // The cast is sound because travel was found to be above zero. The same number serves as the
    // video end on the next line and, through GetTotalStep, in UpdateModeControls.
    m_dlg.m_modeSwitch.SetTotalStep(static_cast<DWORD>(travel));
    m_dlg.m_modeSwitch.SetCurStep(photo ? 0 : static_cast<DWORD>(travel));
    m_dlg.m_modeSwitch.DisableFocus();
    // Hidden until ShowModeIcon reveals it, or until InitCamContainer puts it into the console.
    m_dlg.m_modeSwitch.Hide(true);
    Lend(m_dlg.m_modeSwitch);
    return true;
}

// The icon if there is one, otherwise the bar, even when the bar was not created either. A caller
// that means to draw or show the result must test IsValid first.
qv::Control& qv::camera::Console::ModeControl()
{
    if (m_dlg.m_modeIcon.IsValid())
        return m_dlg.m_modeIcon;
    return m_dlg.m_modeSwitch;
}

/// Unlike the icon, the bar shows the present mode on a touch screen, where its handle is the shutter.
UINT qv::camera::Console::ModeSwitchTrack() const
{
    // Compares two truths. With a touch screen, picture mode gives the DC track and video mode the
    // DV track; without one it is the other way round, so the track shows the mode that a switch
    // leads to.
    return (m_dlg.m_nCamMode == CAM_MODE_DC) == m_dlg.Touch() ? IDB_CAMERA_MODE_DC : IDB_CAMERA_MODE_DV;
}

// Asks whether the bar lies wholly within the console; touching edges still count. It goes by the
// layout's rectangles, not by the control's present place, so the answer holds after
// InitCamContainer has moved the bar. Before the container is created the answer is false.
bool qv::camera::Console::ModeSwitchInConsole() const
{
    const RECT console = g_CameraUI.CONSOLE.CAM_CONSOLE_RECT.ToRect();
    const RECT bar = g_CameraUI.CAMERA.MODE_SWITCH_RECT.ToRect();
    return HasModeSwitch() && HasConsole() && bar.left >= console.left && bar.top >= console.top
           && bar.right <= console.right && bar.bottom <= console.bottom;
}

// Makes the zoom bar, hidden at first. It draws on the caption ground, so InitStateIcon has to run
// before it, and InitCamContainer after it, as that one may take the bar into the console.
bool qv::camera::Console::InitDgtZoomBar()
{
    const auto& ui = g_CameraUI.CONSOLE;
    const auto& zooms = g_CameraUI.CAMSET.DIGITAL_ZOOM_LIST;
    // The list's count is kept at kListCount. With one zoom value or none there is nothing to
    // slide between, so no bar is made.
    if (ui.DGTZOOM_BKGND_RECT.IsEmpty() || zooms[qv::kListCount] <= 1)
        return false;
    // The track gets the width that remains after the title's part, both margins and a button at
    // each end: 400 - 60 - 5 - 5 - 2 * 30 leaves 270.
    const PRGBAR_ADVPM look{
        .module = g_hAppResDLL,
        .track = IDB_CAMERA_ZOOM_TRACK,
        .thumb = IDB_CAMERA_ZOOM_THUMB,
        .thumbFocused = IDB_CAMERA_ZOOM_THUMB,
        .lessButton = IDB_CAMERA_ZOOM_OUT,
        .lessButtonPressed = IDB_CAMERA_ZOOM_OUT + 1,
        .moreButton = IDB_CAMERA_ZOOM_IN,
        .moreButtonPressed = IDB_CAMERA_ZOOM_IN + 1,
        .trackSize = {ui.DGTZOOM_BKGND_RECT.cx - ui.DGTZOOM_BAR_BEGIN - ui.DGTZOOM_BAR_MARGIN[DGTZOOM_MARGIN_LEFT]
                          - ui.DGTZOOM_BAR_MARGIN[DGTZOOM_MARGIN_RIGHT] - 2 * ui.DGTZOOM_BTN_SIZE.cx,
                      kZoomTrackHeight},
        .thumbSize = ui.DGTZOOM_BAR_SIZE,
        .margin = ui.DGTZOOM_BAR_MARGIN,
        .buttonSize = ui.DGTZOOM_BTN_SIZE};
    // Both sizes must be positive; otherwise the bar is made without its end buttons.
    const bool withButtons = ui.DGTZOOM_BTN_SIZE.cx > 0 && ui.DGTZOOM_BTN_SIZE.cy > 0;
    const bool created = m_dlg.m_DigitalZoomPb.Create(m_dlg.m_hWnd,
                                                      {.bkgndDC = m_dlg.m_captionGround.GetHdc(),
                                                       .rect = ui.DGTZOOM_BKGND_RECT.ToRect(),
                                                       .style = withButtons ? UINT{PRGBAR_BUTTONS} : 0U,
                                                       .barBegin = ui.DGTZOOM_BAR_BEGIN},
                                                      &look);
    if (!qv::Succeeded(created, "CQV_CameraDlg::InitSetContainer()  Create m_DigitalZoomPb Failed!\r\n"))
        return false;
    m_dlg.m_DigitalZoomPb.AttachMessage(WM_CAM_DGTZOOM_BAR);
    m_dlg.m_DigitalZoomPb.SetTitle(ZoomTitle(m_dlg.Text("POP_MENU", "DIGITAL_ZOOM"), g_CameraSetting.DIGITAL_ZOOM));
    // Steps count from zero, so a list of four values has steps 0 to 3.
    m_dlg.m_DigitalZoomPb.SetTotalStep(zooms[qv::kListCount] - 1U);
    // The saved step may come from a longer list; with four values a saved 5 is shown as 3. The
    // count is at least 2 here, so the subtraction cannot wrap.
    m_dlg.m_DigitalZoomPb.SetCurStep(std::min<DWORD>(g_CameraSetting.DIGITAL_ZOOM, zooms[qv::kListCount] - 1U));
    m_dlg.m_DigitalZoomPb.DisableFocus();
    m_dlg.m_DigitalZoomPb.Hide(true);
    Lend(m_dlg.m_DigitalZoomPb);
    return true;
}

void qv::camera::Console::ShowZoomBar(bool show)
{
    if (!m_dlg.m_DigitalZoomPb.IsValid())
        return;
    if (show) {
        // Step and title are set before the bar is revealed, so that it comes up with the present
        // zoom. The countdown is not started here.
        m_dlg.m_DigitalZoomPb.SetCurStep(g_CameraSetting.DIGITAL_ZOOM);
        m_dlg.m_DigitalZoomPb.SetTitle(ZoomTitle(m_dlg.Text("POP_MENU", "DIGITAL_ZOOM"), g_CameraSetting.DIGITAL_ZOOM));
        RevealControl(m_dlg.m_DigitalZoomPb);
        return;
    }
    // The countdown ends in either case, but a bar that is part of the console stays visible with
    // it.
    m_dlg.m_nZoomBarCountDown.Stop();
    if (!ZoomBarInConsole())
        HideControl(m_dlg.m_DigitalZoomPb);
}

// Builds the console and what stands in it or beside it. The container comes first, because
// HasConsole decides for each later control whether it goes inside. The mode bar and the zoom bar
// must exist by now to be taken in. False means that the container failed; a button that cannot be
// made is left out.
bool qv::camera::Console::InitCamContainer()
{
    const auto& ui = g_CameraUI.CONSOLE;
    if (!ui.CAM_CONSOLE_RECT.IsEmpty()) {
        // The layout's own background is used when it loads, and the shared one otherwise. The
        // look points into m_consoleBackground, a member, so the bitmap outlives this call.
        const bool own = AlphaBitmap_LoadFromFile(m_consoleBackground.Receive(),
                                                  CQV_Pub::GetUiPath(ALPHABMP_DIR, u"Camera_Console_Bkgnd.abm"));
        const CONTAINER_ADVPM look{.background =
                                       own ? &m_consoleBackground.Data() : &g_PubAlphaBmp[PUB_ABMP_CONSOLE_BKGND_OSD]};
        UINT style = CONTAINER_NO_SCROLL | CONTAINER_OPAQUE_TO_TOUCH;
        if (g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG == CONSOLE_FOCUS_LASTING)
            style |= CONTAINER_KEEP_FOCUS;
        if (!m_dlg.m_console.Create(m_dlg.m_hWnd, {.rect = ui.CAM_CONSOLE_RECT.ToRect(), .style = style}, &look))
            return false;
        m_dlg.m_console.AttachMessage(WM_CAM_CONSOLE_NOTIFY);
        Lend(m_dlg.m_console);
        // Controls in the container use its coordinates, so the bar is moved back by the console's
        // corner: a bar at 620, 400 in a console at 600, 380 comes to stand at 20, 20. It was
        // created hidden and is unhidden here, as ShowModeIcon leaves a bar in the console alone.
        if (ModeSwitchInConsole()) {
            const QV_RECT& at = ui.CAM_CONSOLE_RECT;
            m_dlg.m_modeSwitch.Move(-at.x, -at.y);
            m_dlg.m_modeSwitch.Hide(false);
            m_dlg.m_console.AddControl(&m_dlg.m_modeSwitch, CONTAINER_BY_LEFT);
        }
    }
    // Without a touch screen the loop does not run, and every entry of m_buttons stays empty.
    // Whoever uses a button has to test the pointer.
    for (UINT row = 0; row < CAMERA_BTN_NUM && m_dlg.Touch(); ++row) {
        QV_RECT place = ui.BTN_RECT[row];
        // A negative x or an empty rectangle leaves the button out of this layout.
        if (place.x < 0 || place.IsEmpty())
            continue;
        // The layout's wish counts only when there is a console; without one the button stands on
        // the overlay at its own screen place. RedrawOverlay repeats this test to know which
        // buttons it has to draw itself.
        const bool inConsole = ui.ADD_TO_CONSOLE[row] && HasConsole();
        if (inConsole) {
            place.x -= ui.CAM_CONSOLE_RECT.x;
            place.y -= ui.CAM_CONSOLE_RECT.y;
        }
        BUTTON_RES images{.module = g_hAppResDLL};
        CQV_Button::InitButtonResBy_CAP(images, kConsoleButtons[row]);
        if (!CQV_Button::SafeNewPButton(m_buttons[row], m_dlg.m_hWnd, {.rect = place.ToRect()}, &images,
                                        kConsoleButtons[row].message))
            continue;
        CQV_Button& button = *m_buttons[row];
        button.DisableFocus();
        // Holding a zoom button down repeats it, after a first delay and then at the set interval.
        if (row == CAMERA_BTN_ZOOM_IN || row == CAMERA_BTN_ZOOM_OUT) {
            const auto [firstDelay, interval] = g_pCoreUI->GESTURE.LONGPRESS_PROGRESS;
            button.SetTouchLongPressCount(firstDelay, interval);
        }
        // The container draws the buttons it holds, while a loose one needs the overlay's DC for
        // itself.
        if (inConsole) {
            m_dlg.m_console.AddControl(&button, CONTAINER_BY_LEFT);
        } else {
            Lend(button);
        }
    }
    // Comes after the container, since both volume controls look for a console to go into.
    InitVolumeControls();
    // As with the mode bar: from screen to console coordinates, then shown for as long as the
    // console is.
    if (ZoomBarInConsole() && m_dlg.m_DigitalZoomPb.IsValid() && HasConsole()) {
        m_dlg.m_DigitalZoomPb.Move(-ui.CAM_CONSOLE_RECT.x, -ui.CAM_CONSOLE_RECT.y);
        m_dlg.m_DigitalZoomPb.Hide(false);
        m_dlg.m_console.AddControl(&m_dlg.m_DigitalZoomPb, CONTAINER_BY_LEFT);
    }
    return true;
}

/// The loudspeaker button and the volume control, where the layout places them.
void qv::camera::Console::InitVolumeControls()
{
    const auto& ui = g_CameraUI.CONSOLE;
    const POINT console = ui.CAM_CONSOLE_RECT.Pos();
    const SIZE buttonSize = g_pCoreUI->VOLUME.VOL_BTN_SIZE;
    // A negative position or a button without size means that the layout has no loudspeaker
    // button.
    if (ui.VOLUME_BTN_POS.x >= 0 && ui.VOLUME_BTN_POS.y >= 0 && buttonSize.cx > 0 && buttonSize.cy > 0) {
        const RECT area = ui.CAM_CONSOLE_RECT.ToRect();
        // Inside means that the first and the last pixel both lie in the console: a button of 40
        // by 40 at 100, 10 is tested at 100, 10 and at 139, 49. One that reaches over the edge is
        // treated as loose.
        m_volumeBtnInConsole = HasConsole() && area.Contains(ui.VOLUME_BTN_POS)
                               && area.Contains(POINT(ui.VOLUME_BTN_POS) + POINT{buttonSize.cx - 1, buttonSize.cy - 1});
        const POINT at = m_volumeBtnInConsole ? ui.VOLUME_BTN_POS - console : POINT(ui.VOLUME_BTN_POS);
        // On the preview it needs a ground of its own, as the captions have.
        const HDC ground = m_volumeBtnInConsole ? nullptr : m_dlg.m_captionGround.GetHdc();
        // On failure m_volumeBtn stays empty, which also lets the volume control below go into the
        // console.
        if (qv::SafeNew(m_volumeBtn, 0, m_dlg.m_hWnd,
                        VOLUME_BTN_PARAM{.bkgndDC = ground, .rect = RECT::At(at, buttonSize)})) {
            m_volumeBtn->DisableFocus();
            m_volumeBtn->UpdateVolumeText(g_PubSetting.VOLUME);
            if (m_volumeBtnInConsole)
                m_dlg.m_console.AddControl(m_volumeBtn.get(), CONTAINER_BY_LEFT);
            else
                Lend(*m_volumeBtn);
        }
    }
    // Without a place there is no volume control; m_volume stays empty, and HandleVolumeKey then
    // leaves the keys to others.
    if (ui.VOLUME_POS.x < 0 || ui.VOLUME_POS.y < 0)
        return;
    // Beside a loudspeaker button it is a pop-up of its own; otherwise it stays in the console.
    m_volumeInConsole = HasConsole() && !m_dlg.m_Window.HasVolumeButton() && !m_volumeBtn;
    const POINT at = m_volumeInConsole ? ui.VOLUME_POS - console : POINT(ui.VOLUME_POS);
    const UINT type = VolumeTypeOf(ui.VOLUME_STYLE);
    if (!qv::SafeNew(m_volume, WM_PUB_VOLUME_CHANGED, m_dlg.m_hWnd,
                     VOLUME_PARAM{.type = type,
                                  .position = at,
                                  .volume = g_PubSetting.VOLUME,
                                  .maxVolume = g_AppConfig.SYS_VOL_MAX_VAL[kVolumeSteps]}))
        return;
    m_volume->DisableFocus();
    // In the console it is visible from the start; as a pop-up it waits hidden for PopUpVolume.
    if (m_volumeInConsole) {
        m_dlg.m_console.AddControl(m_volume.get(), CONTAINER_BY_LEFT);
    } else {
        m_volume->Hide(true);
        Lend(*m_volume);
    }
}

// Opens the volume control over the preview. It does nothing when the control is already up or
// belongs to the console, or while a box, the schedule editor or a menu has the screen.
void qv::camera::Console::PopUpVolume()
{
    if (!m_volume || m_volumeInConsole || !m_volume->CheckBkSizeByMode() || IsVolumeShown()
        || m_dlg.m_boxes.IsBoxShown() || m_dlg.m_schedule.IsEditorShown() || m_dlg.m_menus.IsMenuShown())
        return;
    // Another program may have changed it meanwhile.
    if (const auto& getVolume = Core_GetCallbacks().pfnGetVolume)
        m_volume->SetVolume(getVolume());
    // The mark of an open pop-up: HandleVolumeInput and IsPopUpVolumeShown go by it, and
    // HideVolume takes it away.
    m_volume->SetAsSuppressible();
    // Unhidden before the overlay is shown, so that a redraw of an empty overlay includes it. The
    // Update at the end draws it when the overlay was already up and nothing was redrawn.
    m_volume->Hide(false);
    ShowConsoleOSD(/*hide=*/false, /*noFade=*/false);
    m_volume->Update();
}

// Puts the pop-up away; a control in the console is left as it is. HideControl may then hide the
// whole overlay, when nothing else needs it.
void qv::camera::Console::HideVolume()
{
    if (!IsVolumeShown() || m_volumeInConsole)
        return;
    m_volume->SetAsSuppressible(false);
    HideControl(*m_volume);
}

void qv::camera::Console::OnVolumeChanged(WPARAM volume)
{
    // A change of volume is input, so the console's time starts again.
    m_dlg.ReloadConsoleCountDown();
    if (m_volumeBtn)
        m_volumeBtn->UpdateVolumeText(static_cast<UINT>(volume), m_dlg.m_osd.IsShown());
}

// Tries three surface formats in turn and keeps the first that the device accepts. False comes
// back only after all three have failed.
bool qv::camera::Console::InitConsoleOSD()
{
    const SIZE size = g_CameraUI.CONSOLE.OSD_SIZE;
    if (!m_dlg.m_osd.Init(m_dlg.m_hWnd, size.cx, size.cy, SURFACE_RGB565_NVT)) {
        qv::Log("OSD_Init_Fail_SURFACE_RGB565_NVT  CX=%d CY=%d!\r\n", size.cx, size.cy);
        if (!m_dlg.m_osd.Init(m_dlg.m_hWnd, size.cx, size.cy, SURFACE_RGB565_RESV)) {
            qv::Log("OSD_Init_Fail_SURFACE_RGB565_RESV  CX=%d CY=%d!\r\n", size.cx, size.cy);
            if (!m_dlg.m_osd.Init(m_dlg.m_hWnd, size.cx, size.cy, SURFACE_RGB565)) {
                qv::Log("OSD_Init_Fail_SURFACE_FMT_RGB565  CX=%d CY=%d!\r\n", size.cx, size.cy);
                return false;
            }
        }
    }
    qv::SetConsoleOverlayLook(m_dlg.m_osd);
    // The wipe and the flag belong together: m_overlayClean says that the surface holds no
    // drawing, and makes the next ShowConsoleOSD with fading draw everything.
    m_dlg.m_osd.Clean();
    m_dlg.m_overlayClean = true;
    return true;
}

/// Draws all that stands on the overlay anew.
void qv::camera::Console::RedrawOverlay(bool cleaned)
{
    if (!m_dlg.m_osd.IsValid())
        return;
    // The order of drawing is the order of depth: frame and console first, then loose controls and
    // icons, and last the box, the menu and the editor, which must lie on top.
    const HDC dc = m_dlg.m_osd.GetHDC();
    if (m_dlg.m_Window.IsValid() && !m_dlg.m_Window.IsHidden())
        m_dlg.m_Window.Update(dc);
    // The container draws what it holds. The tests below therefore leave out buttons, zoom bar,
    // volume and mode bar where these are in the console.
    if (HasConsole())
        m_dlg.m_console.Update(dc);
    for (UINT row = 0; row < CAMERA_BTN_NUM; ++row) {
        if (m_buttons[row] && (!g_CameraUI.CONSOLE.ADD_TO_CONSOLE[row] || !HasConsole()))
            m_buttons[row]->Update(dc);
    }
    if (m_dlg.m_DigitalZoomPb.IsValid() && !m_dlg.m_DigitalZoomPb.IsHidden() && !ZoomBarInConsole())
        m_dlg.m_DigitalZoomPb.Update(dc);
    if (m_volumeBtn && !m_volumeBtnInConsole)
        m_volumeBtn->Update(dc);
    if (IsVolumeShown() && !m_volumeInConsole)
        m_volume->Update(dc);
    if (HasModeSwitch() && !ModeSwitchInConsole() && !m_dlg.m_modeSwitch.IsHidden())
        m_dlg.m_modeSwitch.Update(dc);
    for (CQV_Icon* icon : {&m_dlg.m_modeIcon, &m_dcStateIcon, &m_dlg.m_dvStateIcon, &m_dlg.m_flashIcon}) {
        if (icon->IsValid() && !icon->IsHidden())
            icon->Update(dc);
    }
    if (m_dlg.m_boxes.IsBoxShown())
        m_dlg.m_boxes.Update(dc);
    // After a wipe the picture that the menu keeps of what lies beneath it is out of date, so it
    // has to take a new one; otherwise a closing level would bring back old pixels.
    if (m_dlg.m_menus.IsMenuShown()) {
        if (cleaned)
            m_dlg.m_menus.UpdateOverNewBeneath(dc);
        else
            m_dlg.m_menus.Update(dc);
    }
    if (m_dlg.m_schedule.IsEditorShown())
        m_dlg.m_schedule.Editor().Update(dc);
}

// Shows or hides the overlay as a whole. Showing draws the contents first if the surface is empty,
// then makes it visible; hiding puts away volume, menu, editor and zoom bar, then leaves the rest
// to HideIdleOSD.
void qv::camera::Console::ShowConsoleOSD(bool hide, bool noFade)
{
    if (!m_dlg.m_osd.IsValid())
        return;
    if (hide) {
        HideVolume();
        m_dlg.m_menus.HideMenu("the console hiding");
        if (m_dlg.m_schedule.IsEditorShown())
            m_dlg.m_schedule.Editor().Hide(true);
        if (m_dlg.m_DigitalZoomPb.IsValid())
            m_dlg.m_DigitalZoomPb.Hide(true);
        // Force passes over the rule that a console keeps the overlay up. A visible box or state
        // icon still does, so the overlay may remain shown after this call.
        HideIdleOSD(noFade, true);
        return;
    }
    // With noFade an empty surface is shown as it is, without a redraw.
    if (m_dlg.m_overlayClean && !noFade) {
        // Cleared before the drawing, because ShowModeIcon comes back here through RevealControl.
        // With the flag still set, the two would call each other without end.
        m_dlg.m_overlayClean = false;
        RedrawOverlay();
        ShowModeIcon(true);
    }
    if (!m_dlg.m_osd.IsShown()) {
        // What comes into view stays its full time.
        m_dlg.ReloadConsoleCountDown();
        const auto& osd = g_PubUI.OSD;
        if (const WORD turning = g_CameraUI.CAMERA.ROTATE_MODE[kRotateMode];
            turning == LCD_ROTATE_BY_HW_SW || turning == LCD_ROTATE_BY_APP) {
            // The driver turns the overlay with the screen, and takes it over the whole of it.
            CQV_DeviceAPI::SetOsdParam(kTurnedOsd);
            m_dlg.m_osd.SetFade(0, 0);
            m_dlg.m_osd.Show(true, 0, 0);
        } else {
            // A fade count of zero shows the overlay at once.
            m_dlg.m_osd.SetFade(noFade ? 0 : osd.CONSOLE_FADE_COUNT, osd.CONSOLE_FADE_DELAY);
            m_dlg.m_osd.Show(true, OsdPosition().x, OsdPosition().y);
        }
    }
}

// Takes the overlay away when nothing on it is needed any more, and wipes it. Unless forced, it
// leaves an overlay with a console or with endless show time alone.
void qv::camera::Console::HideIdleOSD(bool noFade, bool force)
{
    if (!m_dlg.m_osd.IsShown())
        return;
    const bool permanent = g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_CONSOLE] == kShowForever;
    if (!force && (HasConsole() || permanent))
        return;
    const qv::Control& mode = ModeControl();
    // A mode icon that is set to show for ever does not count as a reason to stay, or the overlay
    // could not be hidden at all.
    const bool modeShown = mode.IsValid() && !mode.IsHidden() && !ModeSwitchInConsole()
                           && g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_MODE_ICON] != kShowForever;
    const bool zoomShown = m_dlg.m_DigitalZoomPb.IsValid() && !m_dlg.m_DigitalZoomPb.IsHidden() && !ZoomBarInConsole();
    const bool busy = m_dlg.m_menus.IsMenuShown() || m_dlg.m_boxes.IsBoxShown() || m_dlg.m_schedule.IsEditorShown()
                      || modeShown || zoomShown || (m_dlg.m_flashIcon.IsValid() && !m_dlg.m_flashIcon.IsHidden())
                      || (m_dcStateIcon.IsValid() && !m_dcStateIcon.IsHidden())
                      || (m_dlg.m_dvStateIcon.IsValid() && !m_dlg.m_dvStateIcon.IsHidden());
    if (busy)
        return;
    m_dlg.m_osd.SetFade(noFade ? 0 : g_PubUI.OSD.CONSOLE_FADE_COUNT, g_PubUI.OSD.CONSOLE_FADE_DELAY);
    // First out of sight, then wiped. The flag records the wipe, so that the next showing draws
    // the contents again.
    m_dlg.m_osd.Show(false);
    m_dlg.m_osd.Clean();
    m_dlg.m_overlayClean = true;
}

// Hides one control and removes its pixels from the overlay. With nothing else left there, the
// overlay goes too.
void qv::camera::Console::HideControl(qv::Control& control)
{
    if (!control.IsValid() || control.IsHidden())
        return;
    // Must come before the redraw below, which would otherwise draw the control again.
    control.Hide(true);
    if (m_dlg.m_osd.IsValid()) {
        if (m_dlg.m_menus.IsMenuShown() || m_dlg.m_boxes.IsBoxShown() || m_dlg.m_schedule.IsEditorShown()) {
            // What stands above the control, such as an open menu, would be wiped with it; and the menu
            // keeps what was beneath it, the control too, for where a closing level stood.
            m_dlg.m_osd.Clean();
            RedrawOverlay(/*cleaned=*/true);
        } else {
            // With nothing lying above, it is enough to wipe the control's own rectangle.
            m_dlg.m_osd.FillRect(control.GetRect(), 0);
        }
    }
    HideIdleOSD(/*noFade=*/false, /*force=*/false);
}

// The counterpart of HideControl. The control is unhidden first so that a full redraw in
// ShowConsoleOSD takes it in; the Update then draws it where the overlay already had contents and
// was not redrawn.
void qv::camera::Console::RevealControl(qv::Control& control)
{
    if (!control.IsValid() || m_dlg.NoUi())
        return;
    control.Hide(false);
    ShowConsoleOSD(/*hide=*/false, /*noFade=*/false);
    control.Update();
}

void qv::camera::Console::ShowModeIcon(bool show)
{
    qv::Control& control = ModeControl();
    // The AV input has no mode to switch, and a bar in the console comes and goes with the
    // console.
    if (m_dlg.m_avIn || !control.IsValid() || ModeSwitchInConsole())
        return;
    const LONG time = g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_MODE_ICON];
    // An icon with endless show time cannot be hidden this way: a call to hide it reveals it
    // again.
    if (show || time == kShowForever) {
        StartTimed(m_nModeIconCountDown, Timed::kModeIcon, time);
        RevealControl(control);
    } else {
        m_nModeIconCountDown.Stop();
        HideControl(control);
    }
}

void qv::camera::Console::ShowRecTimeIcon(bool show)
{
    if (!m_dlg.m_dvStateIcon.IsValid())
        return;
    if (show) {
        // The text is brought up to date while the icon is still hidden, so that no old time
        // appears.
        m_dlg.m_capture.UpdateRecTime(false);
        RevealControl(m_dlg.m_dvStateIcon);
    } else {
        HideControl(m_dlg.m_dvStateIcon);
    }
}

// One icon serves for self-timer, burst and single shot, and ShowLeftInfo uses it too, so the
// latest text replaces the one before.
void qv::camera::Console::ShowStateIcon(bool show, StateKind kind)
{
    if (!m_dcStateIcon.IsValid())
        return;
    // Hiding also gives the shooting controls back, whatever the kind. Showing does not lock them;
    // that is LockShootControls' work.
    if (!show) {
        if (kind == kStateSelfTimer)
            m_dlg.m_nSelfShootCountDown.Stop();
        HideControl(m_dcStateIcon);
        LockShootControls(false);
        return;
    }
    m_dcStateIcon.SetNormalRes(IDB_CAMERA_DC_STATE);
    if (kind == kStateSelfTimer) {
        const DWORD delay = ListValue(g_CameraUI.CAMSET.SELF_SHOOT_DELAY_LIST, g_CameraSetting.SELF_SHOOT_DELAY_ID);
        // Counts whole seconds that have begun, at most the full delay. With a delay of 10000 ms,
        // 10000 left gives min(10, 11) = 10, 9400 left gives 10, and 900 left gives 1, so the text
        // does not reach 0.
        const DWORD seconds = std::min(delay / kSecondsPerMs, m_dlg.m_nSelfShootCountDown.Left() / kSecondsPerMs + 1);
        std::u16string text = qv::Format(u"%s(%d)", m_dlg.Text("CAMERA", "IN_SELF_SHOOTING"), seconds);
        // Within the same second the text is equal and nothing is drawn. The test for a hidden
        // icon lets a new self-timer start with the same number and still appear.
        if (text == m_selfTimerText && !m_dcStateIcon.IsHidden())
            return;
        m_selfTimerText = std::move(text);
        m_dcStateIcon.SetText(m_selfTimerText);
    } else {
        m_dcStateIcon.SetText(m_dlg.Text("CAMERA", kind == kStateBurst ? "IN_MULTI_SHOOTING" : "IN_SHOOTING"));
    }
    RevealControl(m_dcStateIcon);
}

// Shows how many pictures still fit, for a limited time, in the icon that ShowStateIcon uses.
// Unlike there, hiding it does not touch the locked controls.
void qv::camera::Console::ShowLeftInfo(bool show)
{
    if (!m_dcStateIcon.IsValid())
        return;
    if (!show) {
        m_dlg.m_nLeftInfoCountDown.Stop();
        HideControl(m_dcStateIcon);
        return;
    }
    m_dcStateIcon.SetText(
        qv::Format(u"%s%d", m_dlg.Text("CAMERA", "LEFT_PIC_NUM"), m_dlg.m_capture.GetLeftPicNum(m_dlg.m_nDcMode)));
    StartTimed(m_dlg.m_nLeftInfoCountDown, Timed::kLeftInfo, g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_LEFT_INFO]);
    RevealControl(m_dcStateIcon);
}

// Sets picture and text from the present mode's flash setting and reveals the icon. It starts no
// countdown; UpdateFlashIcon does that before calling here.
void qv::camera::Console::ShowFlashIcon(bool show)
{
    if (!m_dlg.m_flashIcon.IsValid())
        return;
    if (!show) {
        m_nFlashIconCountDown.Stop();
        HideControl(m_dlg.m_flashIcon);
        return;
    }
    const DWORD mode = m_dlg.m_nCamMode;
    if (mode == CAM_MODE_DC || mode == CAM_MODE_DV) {
        const DWORD flash = g_CameraSetting.FlashLight(static_cast<CAMERA_MODE>(mode));
        const bool autoFlash = g_AppConfig.CAMERA.FLASH_LIGHT_FLAG[FLASH_LIGHT_FLAG_AUTO] != 0;
        // When the setting says auto but the configuration does not offer it, the last branch is
        // taken and the icon shows "off".
        if (flash == FLASH_LIGHT_AUTO && autoFlash) {
            m_dlg.m_flashIcon.SetNormalRes(IDB_CAMERA_FLASH_AUTO);
            m_dlg.m_flashIcon.SetText(m_dlg.Text("CAMERA", "FLASH_LIGHT_AUTO"));
        } else if (flash == FLASH_LIGHT_ON) {
            m_dlg.m_flashIcon.SetNormalRes(IDB_CAMERA_FLASH_ON);
            m_dlg.m_flashIcon.SetText(m_dlg.Text("CAMERA", "FLASH_LIGHT_ON"));
        } else {
            m_dlg.m_flashIcon.SetNormalRes(IDB_CAMERA_FLASH_OFF);
            m_dlg.m_flashIcon.SetText(m_dlg.Text("CAMERA", "FLASH_LIGHT_OFF"));
        }
    }
    RevealControl(m_dlg.m_flashIcon);
}

void qv::camera::Console::UpdateFlashIcon()
{
    if (!m_dlg.m_flashIcon.IsValid())
        return;
    const DWORD mode = m_dlg.m_nCamMode;
    // The flash has a setting for pictures and one for videos; in another mode the icon goes.
    if (mode != CAM_MODE_DC && mode != CAM_MODE_DV) {
        ShowFlashIcon(false);
        return;
    }
    const LONG time = g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_FLASH_ICON];
    StartTimed(m_nFlashIconCountDown, Timed::kFlashIcon, time);
    ShowFlashIcon(true);
}

// A tap steps through off, on, auto and back to off; where auto is not offered, it goes from on
// straight to off.
void qv::camera::Console::OnFlashIcon()
{
    const DWORD mode = m_dlg.m_nCamMode;
    if (mode != CAM_MODE_DC && mode != CAM_MODE_DV)
        return;
    // A reference into the settings, so the assignments below change the stored value for this
    // mode, which ShowFlashIcon then reads.
    DWORD& flash = g_CameraSetting.FlashLight(static_cast<CAMERA_MODE>(mode));
    if (flash == FLASH_LIGHT_OFF)
        flash = FLASH_LIGHT_ON;
    else if (flash == FLASH_LIGHT_ON && g_AppConfig.CAMERA.FLASH_LIGHT_FLAG[FLASH_LIGHT_FLAG_AUTO] != 0)
        flash = FLASH_LIGHT_AUTO;
    else
        flash = FLASH_LIGHT_OFF;
    // Shows the new state and starts the icon's time again.
    UpdateFlashIcon();
}

// Brings mode icon, switch bar and zoom button into line with the present mode. Without redraw
// they are changed but not drawn; while the switch-info screen is up they are not drawn either, as
// they would paint over it.
void qv::camera::Console::UpdateModeControls(bool redraw)
{
    if (m_dlg.m_modeIcon.IsValid()) {
        const bool photo = m_dlg.m_nCamMode == CAM_MODE_DC;
        // The icon shows the mode that a tap leads to on a touch screen, and the present one otherwise.
        if (photo == m_dlg.Touch())
            m_dlg.m_modeIcon.SetResource(IDB_CAMERA_MODE_DV, IDB_CAMERA_MODE_DV_FOC);
        else
            m_dlg.m_modeIcon.SetResource(IDB_CAMERA_MODE_DC, IDB_CAMERA_MODE_DC_FOC);
        if (redraw && !HasConsole() && !m_switchInfoShown && !m_dlg.m_modeIcon.IsHidden())
            m_dlg.m_modeIcon.Update();
    }
    if (HasModeSwitch()) {
        // The handle follows the track's look, so the two agree on one mode.
        const bool photoLook = ModeSwitchTrack() == IDB_CAMERA_MODE_DC;
        m_dlg.m_modeSwitch.SetResource(g_hAppResDLL, ModeSwitchTrack(),
                                       photoLook ? IDB_CAMERA_SHUTTER : IDB_CAMERA_RECORD);
        // Video stands at the far end and every other mode at zero; this also puts back a handle
        // that was left in between.
        m_dlg.m_modeSwitch.SetCurStep(m_dlg.m_nCamMode == CAM_MODE_DV ? m_dlg.m_modeSwitch.GetTotalStep() : 0);
        if (redraw && !m_switchInfoShown && !m_dlg.m_modeSwitch.IsHidden() && m_dlg.m_osd.IsShown())
            m_dlg.m_modeSwitch.Update();
    }
    if (CQV_Button* zoom = Button(CAMERA_BTN_POP_DGTZOOM)) {
        // The layout can rule out digital zoom for videos; the button then goes in video mode and
        // comes back in picture mode.
        const bool hide = m_dlg.m_nCamMode == CAM_MODE_DV && g_CameraUI.CAMSET.DSBL_DV_DGT_ZOOM;
        zoom->Hide(hide, redraw && m_dlg.m_osd.IsShown() && !m_switchInfoShown);
    }
}

// Chooses between shutter, record and recording pictures. Has to be called again when recording
// starts or ends, as the picture depends on it.
void qv::camera::Console::UpdateCaptureButton(bool redraw)
{
    UINT image = IDB_CAMERA_SHUTTER;
    if (m_dlg.m_nCamMode == CAM_MODE_DV)
        image = m_dlg.IsRecording() ? IDB_CAMERA_RECORDING : IDB_CAMERA_RECORD;
    CQV_Button* capture = Button(CAMERA_BTN_CAPTURE);
    if (!capture) {
        // Without a shutter button the switch bar's handle takes the pictures.
        if (HasModeSwitch()) {
            m_dlg.m_modeSwitch.SetResource(g_hAppResDLL, ModeSwitchTrack(), image);
            if (redraw && !m_switchInfoShown && !m_dlg.m_modeSwitch.IsHidden() && m_dlg.m_osd.IsShown())
                m_dlg.m_modeSwitch.Update();
        }
        return;
    }
    // The pressed and focused picture is the next resource after the normal one, as in
    // kConsoleButtons.
    capture->SetResource(image, image + 1, image + 1);
    if (redraw && m_dlg.m_osd.IsShown() && !m_switchInfoShown && !capture->IsHidden())
        capture->Update();
}

// The mode switch bar stays: its handle may be the shutter, and a move of it is put back (m_dlg.OnModeSwitchBar).
void qv::camera::Console::LockRecordControls(bool lock)
{
    // The shutter button is not touched here, because it is what shows a recording.
    // LockShootControls hides it as well.
    if (CQV_Button* browser = Button(CAMERA_BTN_BROWSER))
        browser->Hide(lock, m_dlg.m_osd.IsShown());
    // The mode icon is a thing to tap only on a touch screen; elsewhere it merely shows the mode
    // and may stay.
    if (m_dlg.Touch() && m_dlg.m_modeIcon.IsValid()) {
        if (lock)
            HideControl(m_dlg.m_modeIcon);
        else
            ShowModeIcon(true);
    }
    if (m_dlg.m_osd.IsShown() && HasConsole())
        m_dlg.m_console.Update();
}

// Goes further than the lock for recording: the shutter button is hidden too, while a shot, burst
// or self-timer runs.
void qv::camera::Console::LockShootControls(bool lock)
{
    LockRecordControls(lock);
    if (CQV_Button* capture = Button(CAMERA_BTN_CAPTURE))
        capture->Hide(lock, m_dlg.m_osd.IsShown());
    // The console was drawn in LockRecordControls, before the shutter button changed, so it is
    // drawn once more.
    if (m_dlg.m_osd.IsShown() && HasConsole())
        m_dlg.m_console.Update();
}

// Clears the overlay for something that needs the place. False means that a box, the recording
// time or a running shot must stay, and then nothing has been changed. Force skips these tests and
// closes the number editor as well.
bool qv::camera::Console::ClearAllConsoleCtrls(bool keepVideoArea, bool force)
{
    if (force)
        m_dlg.m_schedule.HideNumEditor();
    if (!force) {
        if (m_dlg.m_boxes.IsBoxShown()) {
            qv::Log("CQV_CameraDlg::ClearAllConsoleCtrls failed: MsgBox\r\n");
            return false;
        }
        if (m_dlg.m_dvStateIcon.IsValid() && !m_dlg.m_dvStateIcon.IsHidden()) {
            qv::Log("CQV_CameraDlg::ClearAllConsoleCtrls failed: DvStateIcon\r\n");
            return false;
        }
        // This icon also shows the number of pictures left, which may be cleared; only with
        // shooting going on does it count as a reason to refuse.
        if (m_dcStateIcon.IsValid() && !m_dcStateIcon.IsHidden() && m_dlg.IsShooting()) {
            qv::Log("CQV_CameraDlg::ClearAllConsoleCtrls failed: DcStateIcon, %d, %d\r\n",
                    m_dlg.m_bMultiShooting.load(), m_dlg.m_nSelfShootCountDown.Left());
            return false;
        }
    }
    m_dlg.m_menus.HideMenu("the controls cleared");
    if (g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_MODE_ICON] != kShowForever && !ModeSwitchInConsole())
        ModeControl().Hide(true);
    // Hidden directly and not through HideControl, which would wipe, redraw and perhaps hide the
    // overlay for each control in turn; the surface is cleared once below.
    m_dcStateIcon.Hide(true);
    m_dlg.m_flashIcon.Hide(true);
    if (m_dlg.m_DigitalZoomPb.IsValid() && !ZoomBarInConsole())
        m_dlg.m_DigitalZoomPb.Hide(true);
    m_dlg.m_nLeftInfoCountDown.Stop();
    if (!m_dlg.m_osd.IsValid())
        return true;
    // Wipes the video area alone and leaves the overlay as visible as it was; ShowFinishAni draws
    // there afterwards.
    if (keepVideoArea) {
        m_dlg.m_osd.FillRect(g_CameraUI.CAMSET.VIDEO_WIN_RECT.ToRect(), 0);
        return true;
    }
    ShowConsoleOSD(/*hide=*/true, /*noFade=*/true);
    // HideIdleOSD keeps the overlay when something is still up, such as a box during a forced
    // clearing, so it is hidden here without conditions.
    if (m_dlg.m_osd.IsShown())
        m_dlg.m_osd.Hide();
    // Already done if HideIdleOSD got through to its end.
    if (!m_dlg.m_overlayClean) {
        m_dlg.m_osd.Clean();
        m_dlg.m_overlayClean = true;
    }
    return true;
}

// Fills the overlay with a screen that names the new mode and, if the layout wants it, the room
// left. The same method takes it away again.
void qv::camera::Console::ShowSwitchInfo(bool show, SwitchKind kind)
{
    if (m_dlg.NoUi() || !m_dlg.m_osd.IsValid())
        return;
    if (!show) {
        // Hiding without a screen up does nothing, so an extra call cannot wipe the console.
        if (!std::exchange(m_switchInfoShown, false))
            return;
        m_dlg.m_osd.Clean();
        m_dlg.m_overlayClean = true;
        ShowConsoleOSD(/*hide=*/true, /*noFade=*/true);
        return;
    }
    // Set before the drawing; the update methods read it and keep their controls off the screen.
    m_switchInfoShown = true;
    // Indexed by the SwitchKind value, so the order must match that enum.
    static constexpr std::array<std::string_view, 6> kKeys = {"DC_DV_SWITCH", "DV_DC_SWITCH",  "DC_DC_SWITCH",
                                                              "DV_DV_SWITCH", "ENTER_DC_MODE", "ENTER_DV_MODE"};
    const auto& ui = g_CameraUI.CAMERA;
    m_dlg.m_osd.Clean(ui.SWITCH_BKGND_CL);
    const bool video = kind == kSwitchDcToDv || kind == kSwitchDvToDv || kind == kEnterDv;
    const bool withLeft = ui.LEFT_INFO_PARAM[LEFT_INFO_SHOW] != 0;
    std::u16string text;
    if (video) {
        std::u16string what = m_dlg.m_avIn ? m_dlg.Text("CAMERA", "AVIN_MODE") : m_dlg.Text("CAMERA", kKeys[kind]);
        what.resize(std::min(what.size(), kMostModeText));
        text = qv::Format(u"%s %s", what, m_dlg.m_menus.GetModeName(m_dlg.m_nDvMode));
        if (withLeft)
            text += u"\r\n" + m_dlg.Text("CAMERA", "LEFT_REC_TIME")
                    + CQV_Time::ConvertSecondsToHHMMSS(m_dlg.m_capture.GetLeftRecTime(m_dlg.m_nDvMode, false));
    } else {
        // A mode number beyond the table takes the last row instead of reading past the end.
        const DC_MODE_INFO& row = s_DCModeInfo[std::min<std::size_t>(m_dlg.m_nDcMode, std::size(s_DCModeInfo) - 1)];
        text = qv::Format(u"%s(%d\u00D7%d)", m_dlg.Text("CAMERA", kKeys[kind]), row.width, row.height);
        if (withLeft)
            text += qv::Format(u"\r\n%s%d", m_dlg.Text("CAMERA", "LEFT_PIC_NUM"),
                               m_dlg.m_capture.GetLeftPicNum(m_dlg.m_nDcMode));
    }
    const HDC dc = m_dlg.m_osd.GetHDC();
    if (!ui.SWITCH_IMAGE_RECT.IsEmpty())
        CQV_Image::LoadImageFromRes(dc, video ? IDB_CAMERA_SWITCH_DV : IDB_CAMERA_SWITCH_DC,
                                    ui.SWITCH_IMAGE_RECT.ToRect(), g_hAppResDLL);
    {
        const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(ui.SWITCH_TXT_PARAM.fontSize));
        SetTextColor(dc, CQV_Pub::GetSysColor(ui.SWITCH_TXT_PARAM.color));
        // The second line, with the room left, brings a line break with it; a text without one is
        // drawn as a single centred line.
        const bool twoLines = text.find(u'\n') != std::u16string::npos;
        DrawText(dc, text, ui.SWITCH_TXT_RECT.ToRect(), twoLines ? kTwoLineFormat : kOneLineFormat);
    }
    // The surface holds a drawing again, so it must not be taken for an empty one.
    m_dlg.m_overlayClean = false;
    const auto& osd = g_PubUI.OSD;
    // This screen must cover the live picture, so it is shown without colour key and at full
    // alpha. The console's own values are put back right after.
    m_dlg.m_osd.SetTrans(false, 0, 0, kOpaque);
    m_dlg.m_osd.SetFade(0, 0);
    m_dlg.m_osd.Show(true, OsdPosition().x, OsdPosition().y);
    const auto [keyed, keyLow, keyHigh] = osd.CONSOLE_TRANS_CL;
    m_dlg.m_osd.SetTrans(keyed != 0, keyLow, keyHigh, static_cast<BYTE>(osd.CONSOLE_ALPHA_CONST));
}

/// Every timer tick: what shows for a while goes when its time is up.
void qv::camera::Console::TickCountDowns()
{
    // A tick that ends the countdown gives true, and the control is then hidden. Each countdown
    // here belongs to one control.
    if (TickTimed(m_nModeIconCountDown, Timed::kModeIcon))
        HideControl(ModeControl());
    // Once the number of pictures left has had its time, the flash icon appears for its own.
    if (TickTimed(m_dlg.m_nLeftInfoCountDown, Timed::kLeftInfo)) {
        HideControl(m_dcStateIcon);
        UpdateFlashIcon();
    }
    if (TickTimed(m_nFlashIconCountDown, Timed::kFlashIcon))
        HideControl(m_dlg.m_flashIcon);
    // Through ShowZoomBar and not HideControl, since a bar in the console has to stay.
    if (TickTimed(m_dlg.m_nZoomBarCountDown, Timed::kZoomBar))
        ShowZoomBar(false);
}

/// Every third tick: the console and the menu go after their time without input.
void qv::camera::Console::TickConsole()
{
    // Comes before the tests below, so that the menu's time runs even where the console's does
    // not.
    m_dlg.m_menus.TickCountDown();
    // An open menu goes by its own time, and takes the console with it only when the user closes it.
    if (!m_dlg.m_osd.IsShown() || m_dlg.m_boxes.IsBoxShown() || m_dlg.m_schedule.IsEditorShown()
        || m_dlg.m_menus.IsMenuShown() || CQV_Gesture::IsTouchDown()
        || g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_CONSOLE] == kShowForever)
        return;
    // An idle countdown hides the console at once, as one that runs out does.
    TickTimed(m_dlg.m_nConsoleCountDown, Timed::kConsole);
    if (m_dlg.m_nConsoleCountDown.Running())
        return;
    // Has to go first: a visible mode icon keeps HideIdleOSD from hiding the overlay, even when
    // forced.
    ShowModeIcon(false);
    ShowConsoleOSD(/*hide=*/true, /*noFade=*/false);
    // If a state icon kept the overlay up, the next try comes after another full period and not at
    // the next tick.
    m_dlg.ReloadConsoleCountDown();
}

// Draws a frame that shrinks towards the middle after a capture, one outline at a time. It sleeps
// between the steps, so the calling thread is held for about the number of frames times frameMs.
void qv::camera::Console::ShowFinishAni()
{
    const auto& ui = g_CameraUI.CAMERA;
    const auto [frames, frameMs, lineWidth] = ui.FINISH_ANI_PARAM;
    const QV_RECT outer = ui.FINISH_ANI_MAX_RECT;
    // No frames means no animation, and the test also keeps the divisions below from dividing by
    // zero.
    if (m_dlg.NoUi() || frames == 0 || outer.IsEmpty() || !m_dlg.m_osd.IsValid())
        return;
    const RECT videoArea = g_CameraUI.CAMSET.VIDEO_WIN_RECT.ToRect();
    const RECT outerRect = outer.ToRect();
    // If the outline stays within the video area and the layout has a console, the overlay remains
    // up and just that area is wiped between steps. Otherwise the whole overlay is given to the
    // animation.
    const bool inside = outerRect.left >= videoArea.left && outerRect.top >= videoArea.top
                        && outerRect.right <= videoArea.right && outerRect.bottom <= videoArea.bottom
                        && !g_CameraUI.CONSOLE.CAM_CONSOLE_RECT.IsEmpty();
    // A box, a recording or a running shot keeps the overlay, and the animation is left out.
    if (!ClearAllConsoleCtrls(inside, false))
        return;
    // The step for each side, hence the 2: from 400 down to 200 in 5 frames gives 200 / 10 = 20.
    // The last outline drawn, i = 4, is 400 - 160 = 240 wide, so the smallest size is approached
    // but not drawn. A smallest size above the outer one gives no shrinking.
    const LONG dx = std::max<LONG>(0, outer.cx - ui.FINISH_ANI_MIN_SIZE.cx) / (2 * frames);
    const LONG dy = std::max<LONG>(0, outer.cy - ui.FINISH_ANI_MIN_SIZE.cy) / (2 * frames);
    for (LONG i = 0; i < frames; ++i) {
        const HDC dc = m_dlg.m_osd.GetHDC();
        if (!qv::Succeeded(dc != nullptr, "CQV_CameraDlg::ShowFinishAni GetHDC failed, NULL HDC\r\n"))
            return;
        {
            const qv::ScopedPen pen(dc, CreatePen(PS_SOLID, lineWidth, ui.FINISH_ANI_LINE_CL));
            const LONG left = outer.x + i * dx, top = outer.y + i * dy;
            const LONG right = outer.x + outer.cx - i * dx, bottom = outer.y + outer.cy - i * dy;
            // Polyline does not close a figure, so the first corner is given again at the end.
            const std::array<POINT, 5> outline = {
                {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}};
            qv::Succeeded(Polyline(dc, outline), "CQV_CameraDlg::Polyline failed\r\n");
        }
        // Shown once the first outline is on it, so that no empty overlay comes up.
        if (!inside && i == 0)
            m_dlg.m_osd.Show(true, OsdPosition().x, OsdPosition().y);
        // The pause is what keeps the outline in view; it is wiped straight after to make room for
        // the next.
        Sleep(frameMs);
        if (inside)
            m_dlg.m_osd.FillRect(videoArea, 0);
        else
            m_dlg.m_osd.Clean();
    }
    if (inside) {
        // The wiped area may reach under other controls.
        RedrawOverlay();
    } else {
        m_dlg.m_osd.SetFade(g_PubUI.OSD.CONSOLE_FADE_COUNT, g_PubUI.OSD.CONSOLE_FADE_DELAY);
        m_dlg.m_osd.Show(false);
        m_dlg.m_osd.Clean();
        m_dlg.m_overlayClean = true;
    }
    qv::Log("CQV_CameraDlg::ShowFinishAni leave\r\n");
}

// False when the layout has no console rectangle, and also before InitCamContainer has made the
// container.
bool qv::camera::Console::HasConsole() const
{
    return m_dlg.m_console.IsValid();
}

bool qv::camera::Console::HasModeSwitch() const
{
    return m_dlg.m_modeSwitch.IsValid();
}

POINT qv::camera::Console::OsdPosition() const
{
    return m_dlg.m_osdPosition;
}

/// The volume control as a pop-up takes what comes first; a touch beside it puts it away.
bool qv::camera::Console::HandleVolumeInput(MSG& msg)
{
    // Applies to an open pop-up on a visible overlay. A control in the console gets its input
    // through the container.
    if (!IsVolumeShown() || m_volumeInConsole || !m_volume->IsSuppressible() || !m_dlg.m_osd.IsShown())
        return false;
    // Touches come in screen coordinates, while the control lies in those of the overlay: with the
    // overlay at 0, 40, a touch at 100, 60 becomes 100, 20. The copy leaves the caller's message
    // as it was for the next taker.
    MSG shifted = msg;
    if (PUB_IsTouchMessage(msg))
        shifted.lParam = LParamFromPoint(PointFromLParam(msg.lParam) - OsdPosition());
    if (m_volume->PreTranslateMessage(shifted)) {
        m_dlg.ReloadConsoleCountDown();
        return true;
    }
    // The touch that closes the pop-up is used up here, so it does not also press what lies under
    // it. Other messages that the control refuses go on to the caller.
    if (msg.message == WM_LBUTTONDOWN && !m_volume->GetRect().Contains(PointFromLParam(shifted.lParam))) {
        HideVolume();
        return true;
    }
    return false;
}

/// The volume keys, whether the control shows or not.
bool qv::camera::Console::HandleVolumeKey(const MSG& msg)
{
    if (!m_volume)
        return false;
    WPARAM key = msg.wParam;
    // On a device without left and right keys, the key is translated first, but only while the
    // control is showing.
    if (g_AppConfig.KEY_TRANS.NO_LEFTRIGHT_KEY && IsVolumeShown())
        key = CQV_Volume::PreTranslateVolumeKeyIfNoLeftRight(key);
    if (!m_volume->HandleVolumeKey(key, msg.message == WM_KEYDOWN, true, !m_dlg.m_osd.IsShown()))
        return false;
    // A key that was taken brings the overlay up, so that the change can be seen.
    ShowConsoleOSD(/*hide=*/false, /*noFade=*/false);
    return true;
}

bool qv::camera::Console::VolumeButtonTakes(MSG& msg)
{
    // For a loudspeaker button outside the console; one inside is reached through the container.
    return m_volumeBtn && !m_volumeBtnInConsole && m_volumeBtn->PreTranslateMessage(msg);
}

bool qv::camera::Console::IsPopUpVolumeShown() const
{
    // PopUpVolume is what sets the suppressible mark, so a volume control that stands in the
    // console does not count.
    return IsVolumeShown() && m_volume->IsSuppressible();
}
