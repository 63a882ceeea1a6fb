/*
 * Runs the camera's window and its engine: it prepares the screen, starts and stops previews,
 * switches between pictures and video, and gives everything back at the close. Bound messages lead
 * to the capture, console, menu and review helpers, and one timer drives their countdowns. Single
 * shots run on a worker thread that reports by a posted message, so drawing stays with the dialog.
 * The camera mode is the shared state: it follows a successful preview start and falls to
 * CAM_MODE_NONE when a preview fails. An old preview has to be stopped before the next one starts.
 */
#include "camera/camera_dlg.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub_resources.h"
#include "apppub/pub/pub_setting.h"
#include "camera/camera_app.h"
#include "camera/messages.h"
#include "camera/timed.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"

#include <iterator>

namespace {

constexpr int kUiThreadPriority = 250;
constexpr DWORD kWatchDogSeconds = 25;
constexpr DWORD kVideoReadyPollMs = 100;
// With a poll each 100 ms, StartPreview waits at most 60 times.
constexpr DWORD kVideoReadyMostMs = 6000;
constexpr DWORD kReviewerPollMs = 100;
constexpr DWORD kCloseSettleMs = 500;
constexpr DWORD kTicksPerSecond = 5;
constexpr DWORD kTicksPerMemoryLog = 25;
constexpr DWORD kTicksPerConsoleStep = 3;
// Console countdowns are counted in kConsoleTickMs, so a change of the timer period or of the
// divisor must keep this equality.
static_assert(kTicksPerConsoleStep * qv::camera::kTimerTickMs == qv::camera::kConsoleTickMs);
constexpr std::size_t kAlign = 8;
/// WIN_FIT_MODE values that the camera names.
constexpr DWORD kFitSpecialRect = 8;
constexpr DWORD kFitInsideWide = 5;
constexpr DWORD kFitInside = 4;

/// Set before each preview start; the engine's first frame clears it.
std::atomic<DWORD> g_videoReadyPending = 0;

// Touches nothing but the atomic flag and the log; StartPreview polls the flag.
void VideoReadyCallback()
{
    g_videoReadyPending = 0;
    qv::Log("VideoReadyCallback arrived!\r\n");
}

// To the next multiple of 8: 13 gives 16, and 16 stays 16.
LONG RoundUp(LONG value)
{
    return static_cast<LONG>((value + kAlign - 1) / kAlign * kAlign);
}

LONG RoundDown(LONG value)
{
    return static_cast<LONG>(value / kAlign * kAlign);
}

bool KeepsDefaultOrientation()
{
    const auto& rotate = g_CameraUI.CAMERA.ROTATE_MODE;
    // Orientations with the same lowest bit share width and height, so only an odd difference
    // swaps the sides.
    return (rotate[kRotateOrientation] & 1) == (g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation] & 1)
           || rotate[kRotateMode] == LCD_ROTATE_BY_HW_SW;
}

const DV_MODE_INFO& VideoRow(DWORD row)
{
    // A row past the end gives the last one, so a bad mode cannot read outside the table.
    return s_DVModeInfo[std::min<std::size_t>(row, std::size(s_DVModeInfo) - 1)];
}

} // namespace

CQV_CameraDlg::CQV_CameraDlg()
    : Dialog({.name = "CQV_CameraDlg",
              .title = g_CameraAvIn ? kAvInTitle : kTitle,
              .slideId = qv::kMainDialogId,
              .filterFlags = PRETRANS_PASS_PUB_DLG,
              .ownsVolumeKeys = true}),
      m_avIn(g_CameraAvIn)
{
    const SIZE lcd = g_PubUI.LCD.SIZE;
    // When the camera turns the screen, its sides are exchanged: 480 x 272 becomes 272 x 480.
    // Later layout and cropping work in these turned sizes.
    m_screen = KeepsDefaultOrientation() ? lcd : SIZE{lcd.cy, lcd.cx};
    const auto& console = g_CameraUI.CONSOLE;
    m_osdPosition = {(m_screen.cx - console.OSD_SIZE.cx) / 2,
                     m_screen.cy - console.OSD_BOT_MARGIN - console.OSD_SIZE.cy};

    m_nCamMode = g_CameraSetting.LAST_CAMERA_MODE;
    m_store.InitCaptureDir();
    // The settings hold positions in the layout's lists; the engine's mode numbers come from
    // looking those up.
    m_nDvMode = ListValue(g_CameraUI.VideoModes(m_avIn), g_CameraSetting.LAST_DV_MODE);
    m_nDcMode = ListValue(g_CameraUI.CAMSET.DC_MODE_LIST, g_CameraSetting.LAST_DC_MODE);
    qv::camera::StartTimed(m_nConsoleCountDown, qv::camera::Timed::kConsole,
                           g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_CONSOLE]);
    m_bNightCheck = !m_avIn;
    const std::size_t index = ModeIndex(m_nCamMode);
    m_menus.RememberPositions(index);

    // A thread that fails to start does not end the construction.
    qv::Succeeded(m_worker.Start("CQV_CameraDlg::ThreadFuncWorker", [this] { ThreadFuncWorker(); }),
                  "CQV_CameraDlg:: CreateThread return NULL!\r\n");
    // Without a UI there is no shutter sound, so its thread is not started.
    if (!NoUi())
        qv::Succeeded(
            m_capSound.Start("CQV_CameraDlg::ThreadFuncPlayCapSound", [this] { m_capture.ThreadFuncPlayCapSound(); }),
            "CQV_CameraDlg :CreateThread  ThreadFuncPlayCapSound failed\r\n");
    BindMessages();
}

CQV_CameraDlg::~CQV_CameraDlg()
{
    // A wake that comes this late then finds no job and takes no picture.
    m_nWorkerJob = kJobNone;
    // The threads run methods of this object, so they are stopped before its members are
    // destroyed.
    m_worker.Stop();
    m_capSound.Stop();
    m_burst.Stop();
    m_console.RemoveAllControls();
}

RECT CQV_CameraDlg::Placement() const
{
    return RECT::At(g_PubUI.LCD.POS, m_screen);
}

void CQV_CameraDlg::BindMessages()
{
    On(WM_CAM_NTCAM_NOTIFY, [this] { OnNTCamNotify(); });
    On(WM_PUB_AVIN_RECORD, [this](WPARAM wParam, LPARAM lParam) { m_capture.OnStartAvInRecord(wParam, lParam); });
    OnClick(WM_CAM_MODE_ICON, [this] { OnModeIcon(); });
    On(WM_CAM_MODE_SWITCH, &CQV_CameraDlg::OnModeSwitchBar);
    // Accepts a message with code 0, as other parts of the camera post it, as well as a click;
    // other notifications of the button are ignored.
    On(WM_CAM_CAPTURE, [this](WPARAM code) {
        if (code == 0 || code == CTL_NOTIFY_CLICK)
            m_capture.OnCapture();
    });
    On(WM_CAM_BROWSER, [this](WPARAM code) {
        if (code == 0 || code == CTL_NOTIFY_CLICK)
            m_review.OnBrowser();
    });
    // Makes a handler for one zoom step. The step is captured by value, because the handlers are
    // used long after this method has returned.
    const auto zoom = [this](int delta) {
        return [this, delta](WPARAM code) {
            if (!m_bMultiShooting && (code == 0 || code == CTL_NOTIFY_CLICK || code == CTL_NOTIFY_LONG_PRESS))
                StepZoom(delta);
        };
    };
    On(WM_CAM_POP_DGTZOOM, zoom(0));
    On(WM_CAM_DGTZOOM_BAR, [this](WPARAM code, LPARAM position) {
        // The bar gives a position while StepZoom takes a step: from 2 to 5 is +3. Both are made
        // signed first, so that a move down gives a negative step.
        if (!m_bMultiShooting && code == CTL_NOTIFY_CHANGED)
            StepZoom(static_cast<int>(position) - static_cast<int>(g_CameraSetting.DIGITAL_ZOOM));
    });
    On(WM_CAM_ZOOM_IN, zoom(+1));
    On(WM_CAM_ZOOM_OUT, zoom(-1));
    OnClick(WM_CAM_FLASH_ICON, [this] { m_consoleUi.OnFlashIcon(); });
    On(WM_CAM_SHOT_DONE, [this](WPARAM result) { m_capture.FinishShot(static_cast<NTCAM_RESULT>(result)); });
    On(WM_CAM_BURST_DONE, [this](WPARAM result) { m_capture.OnBurstDone(static_cast<NTCAM_RESULT>(result)); });
    On(WM_PUB_VOLUME_CHANGED, [this](WPARAM code, LPARAM volume) {
        if (code == CTL_NOTIFY_CHANGED)
            m_consoleUi.OnVolumeChanged(static_cast<WPARAM>(volume));
    });
    On(WM_LBUTTONUP, [this] { OnTouchUp(); });
    On(WM_LBUTTONDOWN, [this] { ReloadConsoleCountDown(); });
    On(WM_MOUSEMOVE, [this] { ReloadConsoleCountDown(); });
    m_boxes.Bind();
    m_menus.Bind();
    m_schedule.Bind();
}

bool CQV_CameraDlg::InitControls()
{
    CeSetThreadPriority(kUiThreadPriority);
    if (!Step("InitWindow", m_consoleUi.InitWindow()))
        return false;
    if (NoUi()) {
        if (g_AppConfig.LED_IO_FUNC[kRecordingLed] != 0)
            CQV_DeviceAPI::SwitchLED(kRecordingLed, 1);
        // Posted because the preview starts only at the end of this method, and OnCapture starts a
        // recording only while a preview runs.
        PostAfterErase(WM_CAM_CAPTURE);
        m_bAutoExitAfterCapture = true;
    } else {
        if (!Step("InitStateIcon", m_consoleUi.InitStateIcon()))
            return false;
        // The zoom bar and the container are optional: their failure is logged and the camera goes
        // on, while a failed Step ends the start.
        qv::Succeeded(m_consoleUi.InitDgtZoomBar(),
                      "CQV_CameraDlg::OnInitDialog: m_consoleUi.InitDgtZoomBar() return FALSE!\r\n");
        qv::Succeeded(m_consoleUi.InitCamContainer(),
                      "CQV_CameraDlg::OnInitDialog: m_consoleUi.InitCamContainer() return FALSE!\r\n");
        qv::WaitForDesktopAnimation();
        // The console is made after the turn, once the screen has the orientation that it was laid
        // out for.
        if (!Step("RotateLCD", RotateLCD(true)) || !Step("InitConsoleOSD", m_consoleUi.InitConsoleOSD()))
            return false;
        PaintBackground();
    }
    m_CameraAPI.Init(m_hWnd, WM_CAM_NTCAM_NOTIFY);

    // A physical mode switch, where the board has one, overrules the saved mode: state 0 means
    // video, other states mean pictures. It is read before the mode is copied below.
    if (DWORD state = 0; CQV_Pub::GetBoardKeyID(APP_KEY_CAMERA_MODE_SWITCH) >= 0
                         && CQV_DeviceAPI::GetSwitchKeyState(APP_KEY_CAMERA_MODE_SWITCH, state)) {
        g_CameraSetting.LAST_CAMERA_MODE = state == 0 ? CAM_MODE_DV : CAM_MODE_DC;
        m_bModeSwitchOn = state != 0;
    }
    m_nCamMode = g_CameraSetting.LAST_CAMERA_MODE;

    SetTimer(kTimerId, kTimerMs);
    TakeHardware();
    EnterCameraMode(g_CameraSetting.LAST_CAMERA_MODE);
    qv::Log("CQV_CameraDlg::OnInitDialog: OK!\r\n");
    return true;
}

/// What the camera needs of the system while it runs.
void CQV_CameraDlg::TakeHardware()
{
    CQV_Pub::SetPubPreTranslateFlag(PRETRANS_NO_CAMERA_KEYS);
    CQV_Pub::DisableAutoStandby(/*disable=*/true, /*reload=*/true);
    CQV_Pub::SetWatchDogCount(kWatchDogSeconds);
}

// Undoes TakeHardware, and also the screen saver and key lock settings made in EraseBkgnd. The
// watchdog keeps running; OnCloseWnd turns it off when the engine is down.
void CQV_CameraDlg::ReleaseHardware()
{
    CQV_Pub::DisableUserOper(USER_OPER_ALL);
    CQV_Pub::SetPubPreTranslateFlag(0);
    CQV_Pub::DisableAutoStandby(/*disable=*/false, /*reload=*/true);
    CQV_Pub::DisableAutoScrnSaver(false);
    CQV_Pub::DisableAutoKeyLock(false);
}

void CQV_CameraDlg::Draw(HDC dc)
{
    PaintBackground(dc);
}

void CQV_CameraDlg::PaintBackground(HDC dc)
{
    const COLORREF color = g_CameraUI.CAMERA.BKGND_CL;
    // A given DC is used as it is; without one the window's own is taken for the length of the
    // call.
    if (dc) {
        FillRect(dc, RECT::Of(m_screen), color);
        return;
    }
    const qv::WindowDC window(m_hWnd);
    FillRect(window, RECT::Of(m_screen), color);
}

SIZE CQV_CameraDlg::SurfaceSize(DWORD mode) const
{
    const auto& set = g_CameraUI.CAMSET;
    // Pictures use the 4:3 surface whatever the video mode is.
    return mode == CAM_MODE_DV && VideoRow(m_nDvMode).wide ? set.SURFACE_SIZE_16_09 : set.SURFACE_SIZE_04_03;
}

// Cuts the middle out of the surface in the screen's proportions, so the preview fills the screen
// undistorted.
RECT CQV_CameraDlg::CalcPreviewSource(SIZE surface) const
{
    const auto width = static_cast<DWORD>(surface.cx), height = static_cast<DWORD>(surface.cy);
    // The flag asks for the whole surface. The size checks also keep the divisions below from
    // dividing by zero.
    if (g_CameraUI.CAMSET.PREVIEW_SIZE_FLAG || m_screen.cx <= 0 || m_screen.cy <= 0)
        return RECT::Of(surface);
    const auto screenWidth = static_cast<DWORD>(m_screen.cx), screenHeight = static_cast<DWORD>(m_screen.cy);
    DWORD cropWidth = width, cropHeight = height;
    // Compares the proportions by cross products, without fractions. A 640 x 480 surface on a 480
    // x 272 screen gives 230400 against 174080, so the full width stays and the height becomes 640
    // * 272 / 480 = 362.
    if (height * screenWidth < width * screenHeight)
        cropWidth = height * screenWidth / screenHeight;
    else
        cropHeight = width * screenHeight / screenWidth;
    // Edges sit on multiples of 8 and are rounded inwards. In the same example the top is (480 -
    // 362) / 2 = 59, raised to 64, and the bottom is 426, lowered to 424.
    const LONG left = RoundUp(static_cast<LONG>((width - cropWidth) / 2));
    const LONG top = RoundUp(static_cast<LONG>((height - cropHeight) / 2));
    return {left, top, RoundDown(std::min<LONG>(left + static_cast<LONG>(cropWidth), surface.cx)),
            RoundDown(std::min<LONG>(top + static_cast<LONG>(cropHeight), surface.cy))};
}

// Starts the engine for a mode and waits for its first frame. The caller has stopped the old
// preview and set the resolution, which is read from m_nDvMode or m_nDcMode's layout settings.
bool CQV_CameraDlg::StartPreview(DWORD mode, bool showInfo)
{
    // The common way out after a failed start: the switch info goes away, a box appears if there
    // is a text for it, and CAM_MODE_NONE tells the rest that no preview runs.
    const auto fail = [&](std::string_view key) {
        if (showInfo)
            m_consoleUi.ShowSwitchInfo(false);
        if (!key.empty())
            m_boxes.PushErrorMsgBox(kPreviewFailedBox, Text("MESSAGE", key));
        m_nCamMode = CAM_MODE_NONE;
        return false;
    };
    // An unknown mode is refused without touching the current one, unlike the failures above.
    if (mode != CAM_MODE_DC && mode != CAM_MODE_DV) {
        if (showInfo)
            m_consoleUi.ShowSwitchInfo(false);
        return false;
    }
    // The AV input has no picture mode; the empty key makes this fail without a box.
    if (mode == CAM_MODE_DC && m_avIn)
        return fail({});
    const std::string_view failed = mode == CAM_MODE_DC ? "DC_PREVIEW_FAILED"
                                    : m_avIn            ? "AVIN_PREVIEW_FAILED"
                                                        : "DV_PREVIEW_FAILED";
    if (!m_CameraAPI.IsLoadedOK()) {
        qv::Log("CQV_CameraDlg::StartPreview: the camera engine is not loaded!\r\n");
        return fail(failed);
    }

    CQV_Pub::PrintMemoryInfo(u"Before StartPreview");
    // Must come before the engine starts. A first frame arriving earlier than this line would be
    // forgotten, and the wait below would last its full time.
    g_videoReadyPending = 1;
    const auto& rotate = g_CameraUI.CAMERA.ROTATE_MODE;
    NTCAM_PREVIEW preview{.show = !NoUi(),
                          .onVideoReady = VideoReadyCallback,
                          .rotation = rotate[kRotateMode] ? 0 : rotate[kRotateOrientation]};
    preview.surface = SurfaceSize(mode);
    preview.source = CalcPreviewSource(preview.surface);
    if (mode == CAM_MODE_DV) {
        preview.mode = m_nDvMode;
        if (m_CameraAPI.StartDVPreview(preview) != NTCAM_RESULT_OK)
            return fail(failed);
    } else {
        preview.mode = g_CameraUI.CAMSET.DC_PREV_MODE;
        if (m_CameraAPI.StartDCPreview(preview) != NTCAM_RESULT_OK)
            return fail(failed);
        // The spacing between pictures does not reach across a restart, so the first picture is
        // taken at once.
        m_dwLastCaptureTick = 0;
    }
    // Set once the engine has accepted the start, and before the window and the parameters below,
    // which both read it.
    m_nCamMode = mode;

    DWORD waited = 0;
    // Running out of time is only logged here. With a UI, the display-ready countdown started
    // below decides whether the preview has failed.
    while (g_videoReadyPending != 0 && waited < kVideoReadyMostMs) {
        Sleep(kVideoReadyPollMs);
        waited += kVideoReadyPollMs;
    }
    if (g_videoReadyPending != 0)
        qv::Log("CQV_CameraDlg::StartPreview: Wait VideoReadyCallback timeout!\r\n");

    // If the layout wants it, the info stays until the display-ready notice, or until that notice
    // is overdue.
    const bool tillReady = g_CameraUI.CAMERA.SWITCH_INFO_TILL_READY != 0;
    if (!tillReady && showInfo)
        m_consoleUi.ShowSwitchInfo(false);
    const std::size_t index = ModeIndex(mode);
    // The first entry of the list is its length, so an empty list leaves the engine's own window
    // position.
    if (g_CameraUI.CAMSET.PREVIEW_SIZE_FLAG == 1 && g_CameraUI.CAMSET.FIT_MODE_LIST[qv::kListCount] != 0)
        SetVideoWindow(ListValue(g_CameraUI.CAMSET.FIT_MODE_LIST, g_CameraSetting.FIT_MODE_ID[index]));
    g_CameraSetting.LAST_CAMERA_MODE = mode;

    if (NoUi()) {
        // Nothing is displayed without a UI, so there is no notice to wait for.
        m_bPreviewReady = true;
        m_nDisplayReadyCountDown.Stop();
    } else {
        m_bPreviewReady = false;
        // The notice stops this countdown. If it runs out first, OnTimer ends the preview with a
        // message.
        qv::camera::StartTimed(m_nDisplayReadyCountDown, qv::camera::Timed::kDisplayReady,
                               g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_DISPLAY_READY]);
    }
    ApplyCameraParams();
    CQV_Pub::PrintMemoryInfo(u"After StartPreview");
    CQV_Pub::DisableUserOper(USER_OPER_ALL);
    // Each successful start allows one new offer of night mode, unless it is already on, disabled
    // by the layout, or the source is the AV input.
    const bool nightOff = g_CameraSetting.NIGHT_MODE[index] != 0 || g_CameraUI.CAMSET.DSBL_NIGHT_MODE != 0;
    m_bNightCheck = !nightOff && !m_avIn;
    return true;
}

void CQV_CameraDlg::StopPreview(DWORD mode)
{
    if (mode == CAM_MODE_DV)
        m_CameraAPI.StopDVPreview();
    else if (mode == CAM_MODE_DC)
        m_CameraAPI.StopDCPreview();
}

// Sends the saved choices to the engine, turning each list position into its value. StartPreview
// calls it after a start, when the mode is known.
void CQV_CameraDlg::ApplyCameraParams()
{
    const auto& set = g_CameraUI.CAMSET;
    const auto& setting = g_CameraSetting;
    const DWORD mode = m_nCamMode;
    // These three are sent for pictures only.
    if (mode == CAM_MODE_DC) {
        m_CameraAPI.SetBrightness(ListValue(set.BRIGHTNESS_LIST, setting.SCREEN_PARAM[SCREEN_BRIGHTNESS]));
        m_CameraAPI.SetContrast(ListValue(set.CONTRAST_LIST, setting.SCREEN_PARAM[SCREEN_CONTRAST]));
        m_CameraAPI.SetSaturtion(ListValue(set.SATURATION_LIST, setting.SCREEN_PARAM[SCREEN_SATURATION]));
    }
    if (mode != CAM_MODE_DC && mode != CAM_MODE_DV)
        return;
    const std::size_t index = ModeIndex(mode);
    m_CameraAPI.SetImageEffect(
        static_cast<NTCAM_VIDEO_IMAGEEFFECT>(ListValue(set.IMAGE_EFFECT_LIST, setting.IMAGE_EFFECT_TYPE[index])));
    // The layout can switch off digital zoom for video; pictures keep it.
    if (mode == CAM_MODE_DC || set.DSBL_DV_DGT_ZOOM == 0)
        m_CameraAPI.SetZoom(ListValue(set.DIGITAL_ZOOM_LIST, setting.DIGITAL_ZOOM));
    m_CameraAPI.SetWhiteBalance(
        static_cast<NTCAM_VIDEO_WB>(ListValue(set.WHITE_BALANCE_LIST, setting.WHITE_BALANCE_MODE)));
    m_CameraAPI.SetSyncHz(
        static_cast<NTCAM_SYNC_HZ>(ListValue(g_AppConfig.CAMERA.POWER_FREQ_LIST, g_PubSetting.CAMERA_POWER_FREQ)));
    if (set.DSBL_NIGHT_MODE == 0)
        m_CameraAPI.SetNightMode(setting.NIGHT_MODE[index] != 0);
}

void CQV_CameraDlg::SetVideoWindow(DWORD fitMode)
{
    const auto& set = g_CameraUI.CAMSET;
    const bool wide = m_nCamMode == CAM_MODE_DV && VideoRow(m_nDvMode).wide;
    RECT window;
    if (fitMode == kFitSpecialRect) {
        const QV_RECT area = set.VIDEO_WIN_RECT;
        // An area without width or height would hide the preview, so the whole screen is used
        // instead.
        if (area.cx == 0 || area.cy == 0) {
            qv::Log("CQV_CameraDlg::SetVideoWindow: WARNING: used WIN_FIT_SPECIAL_RECT mode, but "
                    "CAMSET.VIDEO_WIN_RECT.cx/cy is 0!\r\n");
            window = RECT::Of(m_screen);
        } else if ((wide && set.VIDEO_WIN_FLAG[VIDEO_WIN_FIT_WIDE] == 0)
                   || (!wide && set.VIDEO_WIN_FLAG[VIDEO_WIN_FIT_STANDARD] == 0)) {
            // With a zero flag for this shape of picture, the window takes the entire area without
            // keeping proportions.
            window = area.ToRect();
        } else {
            const SIZE source =
                m_nCamMode == CAM_MODE_DV ? SIZE{VideoRow(m_nDvMode).width, VideoRow(m_nDvMode).height} : SIZE{4, 3};
            const auto fitted = CQV_Pub::GetWinSizeByFitMode(
                area.Size(), source, 0, static_cast<WIN_FIT_MODE>(wide ? kFitInsideWide : kFitInside));
            if (!fitted)
                return;
            // Centres the fitted size in the area: 320 wide in an area 400 wide at x = 10 starts
            // at 10 + 40 = 50.
            window = RECT::At({area.x + (area.cx - fitted->cx) / 2, area.y + (area.cy - fitted->cy) / 2}, *fitted);
        }
    } else {
        // The picture preview also runs in a row of the video table, the one StartPreview passes
        // to the engine.
        const auto& row = m_nCamMode == CAM_MODE_DV ? VideoRow(m_nDvMode) : VideoRow(set.DC_PREV_MODE);
        const auto fitted =
            CQV_Pub::GetWinSizeByFitMode(m_screen, SIZE{row.width, row.height}, 0, static_cast<WIN_FIT_MODE>(fitMode));
        if (!fitted)
            return;
        window = RECT::At({(m_screen.cx - fitted->cx) / 2, (m_screen.cy - fitted->cy) / 2}, *fitted);
    }
    m_CameraAPI.SetPreviewWindowPos(window.left, window.top, window.Width(), window.Height());
}

// For entering with no preview running, at the start and after a review. Controls are cleared by
// force, so unlike a switch it cannot be refused by them.
bool CQV_CameraDlg::EnterCameraMode(DWORD mode)
{
    if (mode != CAM_MODE_DC && mode != CAM_MODE_DV)
        return false;
    m_consoleUi.ClearAllConsoleCtrls(/*keepVideoArea=*/false, /*force=*/true);
    if (mode == CAM_MODE_DC && m_avIn) {
        m_nCamMode = CAM_MODE_NONE;
        return false;
    }
    const bool video = mode == CAM_MODE_DV;
    qv::Log(video ? "CQV_CameraDlg::EnterCameraMode: DV\r\n" : "CQV_CameraDlg::EnterCameraMode: DC\r\n");
    m_consoleUi.ShowSwitchInfo(true, video ? kEnterDv : kEnterDc);
    if (!StartPreview(mode, true))
        return false;
    m_consoleUi.UpdateModeControls(false);
    m_consoleUi.UpdateCaptureButton(false);
    return true;
}

bool CQV_CameraDlg::SwitchCameraMode(DWORD mode)
{
    if (mode != CAM_MODE_DC && mode != CAM_MODE_DV)
        return false;
    // Both checks come before the old preview is stopped, so a refused switch leaves the picture
    // running.
    if (mode == m_nCamMode || !m_consoleUi.ClearAllConsoleCtrls(/*keepVideoArea=*/false, /*force=*/false))
        return false;
    if (mode == CAM_MODE_DV) {
        qv::Log("CQV_CameraDlg::SwitchCameraMode: DC -> DV\r\n");
        m_consoleUi.ShowSwitchInfo(true, kSwitchDcToDv);
        m_CameraAPI.StopDCPreview();
    } else {
        if (m_avIn) {
            m_CameraAPI.StopDVPreview();
            return false;
        }
        qv::Log("CQV_CameraDlg::SwitchCameraMode: DV -> DC\r\n");
        m_consoleUi.ShowSwitchInfo(true, kSwitchDvToDc);
        m_CameraAPI.StopDVPreview();
    }
    if (!StartPreview(mode, true))
        return false;
    m_consoleUi.UpdateModeControls(true);
    m_consoleUi.UpdateCaptureButton(true);
    return true;
}

// Restarts the current mode, for a change of resolution. The new mode number must already be in
// its field, since StartPreview reads it from there.
bool CQV_CameraDlg::SwitchDvDcMode(DWORD mode)
{
    if (mode != CAM_MODE_DC && mode != CAM_MODE_DV)
        return false;
    // The opposite test to SwitchCameraMode: only the mode that is already on can be restarted.
    if (mode != m_nCamMode || !m_consoleUi.ClearAllConsoleCtrls(/*keepVideoArea=*/false, /*force=*/false))
        return false;
    if (mode == CAM_MODE_DV) {
        m_consoleUi.ShowSwitchInfo(true, kSwitchDvToDv);
        m_CameraAPI.StopDVPreview();
    } else {
        if (m_avIn) {
            m_CameraAPI.StopDCPreview();
            return false;
        }
        m_consoleUi.ShowSwitchInfo(true, kSwitchDcToDc);
        m_CameraAPI.StopDCPreview();
    }
    return StartPreview(mode, true);
}

/// Turns the screen to the camera's orientation, or back to the system's.
bool CQV_CameraDlg::RotateLCD(bool enter)
{
    const auto& rotate = g_CameraUI.CAMERA.ROTATE_MODE;
    const WORD standard = g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation];
    // Nothing to turn counts as success, so callers need not ask first.
    if (rotate[kRotateOrientation] == standard)
        return true;
    PaintBackground();
    // While this is set EraseBkgnd does not paint or take the camera back, so an erase during the
    // turn has no such effect.
    g_PubSetting.LCD_ROTATING = true;
    bool turned = false;
    if (enter) {
        // A main layer that someone else has hidden stays hidden.
        const bool shown = !CQV_DeviceAPI::MainOsdIsHiden();
        if (shown)
            CQV_DeviceAPI::HideMainOsd(true);
        turned = CQV_DeviceAPI::SetLcdOrientation(rotate[kRotateOrientation], rotate[kRotateMode], false);
        if (shown)
            CQV_DeviceAPI::HideMainOsd(false);
    } else {
        turned = CQV_DeviceAPI::SetLcdOrientation(standard, rotate[kRotateMode], false);
    }
    g_PubSetting.LCD_ROTATING = false;
    return turned;
}

void CQV_CameraDlg::OnModeIcon()
{
    if (!IsShooting() && !IsRecording())
        SwitchCameraMode(m_nCamMode == CAM_MODE_DC ? CAM_MODE_DV : CAM_MODE_DC);
}

void CQV_CameraDlg::OnModeSwitchBar(WPARAM code, LPARAM position)
{
    if (code == CTL_NOTIFY_CLICK && !IsShooting()) {
        // A tap that does not move the bar works as the capture key, by the same message as the
        // button.
        PostMessage(WM_CAM_CAPTURE);
        return;
    }
    if (code != CTL_NOTIFY_CHANGED)
        return;
    // A move that is refused, or that fails, leaves the bar where the mode is.
    if (IsShooting() || IsRecording() || !SwitchCameraMode(position == 0 ? CAM_MODE_DC : CAM_MODE_DV))
        m_consoleUi.UpdateModeControls(true);
}

bool CQV_CameraDlg::PreviewRuns() const
{
    // Both the dialog's mode and the engine's status must agree; either can be ahead of the other
    // during a start or a stop.
    const NTCAM_STATUS status = Status();
    return (m_nCamMode == CAM_MODE_DC && status == NTCAM_STATUS_DC_PREVIEW)
           || (m_nCamMode == CAM_MODE_DV && status == NTCAM_STATUS_DV_PREVIEW);
}

void CQV_CameraDlg::OnNTCamNotify()
{
    // The message only says that there is news; what happened is fetched from the engine.
    const NTCAM_NOTIFY notice = m_CameraAPI.GetNotify();
    switch (notice) {
    case NTCAM_NOTIFY_DISPLAY_READY:
        m_bPreviewReady = true;
        // Stops the time-out before it can take a working preview for a failed one.
        m_nDisplayReadyCountDown.Stop();
        if (g_CameraUI.CAMERA.SWITCH_INFO_TILL_READY)
            m_consoleUi.ShowSwitchInfo(false);
        qv::Log("CQV_CameraDlg::OnNTCamNotify: NTCAM_NOTIFY_DISPLAY_READY\r\n");
        if (g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_CONSOLE] == kShowForever) {
            m_consoleUi.ClearAllConsoleCtrls(/*keepVideoArea=*/false, /*force=*/true);
            m_consoleUi.ShowConsoleOSD(/*hide=*/false, /*noFade=*/false);
        }
        // Set by a picture that failed and restarted the preview. The message waits until now,
        // when there is a preview again for it to appear over.
        if (m_bCaptureFailed) {
            m_boxes.PushMsgBox(kNoticeBox, Text("MESSAGE", "DC_CAPTURE_FAILED"));
        } else {
            m_consoleUi.ShowModeIcon(true);
            m_consoleUi.UpdateFlashIcon();
        }
        m_bCaptureFailed = false;
        FollowModeSwitch();
        break;
    case NTCAM_NOTIFY_FILE_FULL:
    case NTCAM_NOTIFY_DISK_FULL:
        if (m_nCamMode != CAM_MODE_DV)
            break;
        // The recording is closed first, so that the file is dealt with before the user reads why
        // it ended.
        m_capture.StopRecordVideo();
        if (notice == NTCAM_NOTIFY_FILE_FULL)
            m_boxes.PushMsgBox(kNoticeBox, Text("MESSAGE", "DV_AUTO_STOPPED"));
        else
            m_boxes.PushMsgBox(kNoticeBox,
                               Text("MESSAGE", m_store.ExternalStorage() ? "DV_DISK_FULL" : "DV_CARD_PULL_OUT"));
        break;
    default:
        qv::Log("CQV_CameraDlg::OnNTCamNotify: %d\r\n", notice);
    }
}

void CQV_CameraDlg::OnTimer(UINT id)
{
    if (id != kTimerId)
        return;
    ++m_nTimerTicks;
    CQV_Pub::DisableUserOper(USER_OPER_NONE);

    m_consoleUi.TickCountDowns();
    m_capture.TickSelfTimer();
    if (IsRecording())
        m_capture.UpdateRecTime(true);

    // True on the tick when the time has run out, which means that the display-ready notice did
    // not come.
    if (qv::camera::TickTimed(m_nDisplayReadyCountDown, qv::camera::Timed::kDisplayReady)) {
        if (g_CameraUI.CAMERA.SWITCH_INFO_TILL_READY)
            m_consoleUi.ShowSwitchInfo(false);
        CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::OnTimer: NTCAM_NOTIFY_DISPLAY_READY timeout!\r\n");
        if (g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_CONSOLE] == kShowForever) {
            m_consoleUi.ClearAllConsoleCtrls(/*keepVideoArea=*/false, /*force=*/true);
            m_consoleUi.ShowConsoleOSD(/*hide=*/false, /*noFade=*/false);
        }
        if (!m_bPreviewReady) {
            // Read once at the start, because the message depends on the mode and the field is
            // cleared below.
            const DWORD mode = m_nCamMode;
            StopPreview(mode);
            m_boxes.PushErrorMsgBox(kPreviewFailedBox, Text("MESSAGE", mode == CAM_MODE_DC ? "DC_PREVIEW_TIMEOUT"
                                                                       : m_avIn            ? "AVIN_PREVIEW_TIMEOUT"
                                                                                           : "DV_PREVIEW_TIMEOUT"));
            m_nCamMode = CAM_MODE_NONE;
        }
    }

    if (m_nTimerTicks % kTicksPerSecond == 0) {
        // Nesting works because 25 is a multiple of 5: the memory is logged on every fifth pass of
        // this block.
        if (m_nTimerTicks % kTicksPerMemoryLog == 0)
            CQV_Pub::PrintMemoryInfo(u"CQV_CameraDlg::OnTimer");
        CheckNightScene();
    }
    if (m_nTimerTicks % kTicksPerConsoleStep == 0) {
        m_boxes.TickMsgBoxes();
        m_consoleUi.TickConsole();
    }
}

/// Once a second: a dark scene in a preview offers night mode, once.
void CQV_CameraDlg::CheckNightScene()
{
    const DWORD mode = m_nCamMode;
    if (!m_bNightCheck || !m_bPreviewReady || (mode != CAM_MODE_DC && mode != CAM_MODE_DV))
        return;
    // Drops the check until the next preview start sets it again.
    if (g_CameraSetting.NIGHT_MODE[ModeIndex(mode)] != 0 || g_CameraUI.CAMSET.DSBL_NIGHT_MODE != 0) {
        m_bNightCheck = false;
        return;
    }
    const bool taking = mode == CAM_MODE_DC ? IsShooting() : IsRecording();
    // With a menu open or a capture running the check stays pending, and the offer can still come
    // a second later.
    if (!m_menus.IsMenuShown() && !taking && m_CameraAPI.NeedEnableNightMode()) {
        m_boxes.PushMsgBox(kNoticeBox, Text("MESSAGE", "ENV_LIGHTNESS_LOW"), MSGBOX_CLOSE_LATER);
        m_bNightCheck = false;
    }
}

// Called on the dialog's thread. The job has to be stored before the wake, as the worker reads it
// at once, and the busy flag is set here so that a key pressed before the worker runs is refused.
void CQV_CameraDlg::RunWorkerJob(WorkerJob job)
{
    m_nWorkerJob = job;
    m_bInWorker = true;
    m_worker.Wake();
}

void CQV_CameraDlg::ThreadFuncWorker()
{
    qv::Log("CQV_CameraDlg::Enter ThreadFuncWorker type: %d\r\n", m_nWorkerJob.load());
    while (m_worker.WaitForWork()) {
        qv::Log("CQV_CameraDlg::WaitForSingleObject ThreadFuncWorker\r\n");
        // Copied, because the shared field is cleared before the copy decides about the message.
        const DWORD job = m_nWorkerJob;
        NTCAM_RESULT shot = NTCAM_RESULT_OK;
        if (job == kJobCapture)
            shot = m_capture.TakeShot(m_store.NextPhoto());
        m_nWorkerJob = kJobNone;
        m_bInWorker = false;
        // The job is over before the dialog hears of it: once the finished shot is drawn, the camera
        // takes the next key.
        if (job == kJobCapture)
            PostMessage(WM_CAM_SHOT_DONE, shot);
    }
    qv::Log("CQV_CameraDlg::Leave ThreadFuncWorker\r\n");
}

void CQV_CameraDlg::EraseBkgnd()
{
    CQV_Pub::DisableAutoScrnSaver(true);
    CQV_Pub::DisableAutoKeyLock(true);
    qv::Log("CQV_CameraDlg::OnEraseBkgnd: CamMode: %d\r\n", m_nCamMode.load());
    // During a turn the screen is not painted, and with an exit pending the camera must not start
    // again.
    if (g_PubSetting.LCD_ROTATING || m_bExitPending)
        return;
    const DWORD mode = m_nCamMode;
    // An erase in a review mode means that the reviewer's window has gone from above this one,
    // which is the signal to take the camera back.
    if (mode != CAM_MODE_VIDEO_REVIEW && mode != CAM_MODE_PHOTO_REVIEW) {
        PaintBackground();
        return;
    }
    TakeCameraBack();
}

/// The reviewer has gone: the camera takes the screen and the engine back.
void CQV_CameraDlg::TakeCameraBack()
{
    const bool photo = m_nCamMode == CAM_MODE_PHOTO_REVIEW;
    const std::u16string_view reviewer = photo ? u"CQV_PicOsdBrowserDlg" : u"CQV_VideoPlayerDlg";
    // Blocks until the reviewer's window no longer exists, so the two do not turn the screen or
    // use the video hardware at once.
    while (FindWindow(reviewer) != 0) {
        Sleep(kReviewerPollMs);
        qv::Log(photo ? "CQV_CameraDlg::wait for CQV_PicOsdBrowserDlg destroy\r\n"
                      : "CQV_CameraDlg::wait for CQV_VideoPlayerDlg destroy\r\n");
    }
    TakeHardware();
    CQV_Pub::ComInit(true);
    RotateLCD(true);
    // The timer is needed again for the countdowns and for the preview time-out.
    SetTimer(kTimerId, kTimerMs);
    // Made again only if it is no longer valid; without it the camera could not be operated, so a
    // failure closes the program.
    if (!m_osd.IsValid() && !NoUi()
        && !qv::Succeeded(m_consoleUi.InitConsoleOSD(),
                          "CQV_CameraDlg::OnEraseBkgnd: m_consoleUi.InitConsoleOSD() failed\r\n")) {
        PostClose();
        return;
    }
    PaintBackground();
    if (photo) {
        // The last photo may have been deleted in the reviewer. The full scan waits until the
        // preview is back.
        m_store.ForgetMissingLastPhoto();
        EnterCameraMode(CAM_MODE_DC);
        m_store.ScanCaptureFiles(CaptureStore::kPhotos);
        return;
    }
    EnterCameraMode(CAM_MODE_DV);
}

/// Stops whatever the engine does; a recording stopped here is not kept in the list.
void CQV_CameraDlg::StopEngine(bool keepRecording)
{
    switch (Status()) {
    case NTCAM_STATUS_DC_PREVIEW:
        m_CameraAPI.StopDCPreview();
        break;
    case NTCAM_STATUS_DV_PREVIEW:
        m_CameraAPI.StopDVPreview();
        break;
    case NTCAM_STATUS_DV_CAPTURE:
        // The keeping way goes through StopRecordVideo, with its length check and file list; the
        // other only closes the file in the engine.
        if (keepRecording)
            m_capture.StopRecordVideo();
        else
            m_CameraAPI.StopDVCapture();
        // A recording runs on top of a preview, so the preview has to be stopped as well.
        m_CameraAPI.StopDVPreview();
        break;
    default:
        break;
    }
}

void CQV_CameraDlg::OnCloseWnd(LPARAM)
{
    ReleaseHardware();
    // A reviewer that is still open is told to close along with the camera.
    if (m_nCamMode == CAM_MODE_VIDEO_REVIEW)
        CQV_Pub::PostMessageToWindow(WM_PUB_CLOSE_WND, u"CQV_VideoPlayerDlg");
    else if (m_nCamMode == CAM_MODE_PHOTO_REVIEW)
        CQV_Pub::PostMessageToWindow(WM_PUB_CLOSE_WND, u"CQV_PicOsdBrowserDlg");
    // Comes before the engine is taken down, so that no later tick works on a stopped preview.
    KillTimer(kTimerId);
    m_osd.UnInit();
    // A picture or a burst that is being taken is finished before the engine stops under it.
    PUB_WaitForStopAnimation(m_bInWorker, "CQV_CameraDlg::OnCloseWnd: Wait ThreadFuncWorker", qv::kStopTimeoutMs);
    m_burst.Stop();
    // Reads the engine's status itself, so it works from a preview, from a recording or with
    // nothing running.
    StopEngine(false);
    m_capture.FlashOff();
    // Only after the engine has stopped; the calls above still need it.
    m_CameraAPI.UnInit();
    m_capture.SwitchLed(false);
    Sleep(kCloseSettleMs);
    RotateLCD(false);
    // Kept until here so that the watchdog also covers the shutdown.
    CQV_Pub::SetWatchDogCount(0);
    EndDialog(IDOK);
    qv::Log("CQV_CameraDlg::OnCloseWnd OK!\r\n");
}

std::u16string CQV_CameraDlg::Text(std::string_view section, std::string_view key) const
{
    // From the camera's own language file, while PublicText reads the one shared with other
    // programs.
    return g_AppLangIni.ReadText(section, key);
}

std::u16string CQV_CameraDlg::PublicText(std::string_view section, std::string_view key) const
{
    return g_pPubLangIni->ReadText(section, key);
}
