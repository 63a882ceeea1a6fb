// The camera's one dialog, and the whole camera: a still camera, a camcorder and, as the AV-in
// recorder, a video recorder of the AV input. The engine shows the live picture in the video layer;
// everything else is drawn on one overlay above it.
//
// The dialog itself starts up, runs the engine, the timer and the worker thread, and routes input. The
// work of each concern is done by one of its parts (qv::camera), each of which holds a reference to the
// dialog, binds its own messages in Bind(), and reads the state that the parts share from the dialog.
//
// camera_dlg.cpp        start, modes, previews, engine notices, the timer, returning and closing
// camera_keys.cpp       what each key, touch and message does, and what waits while the worker works
// console/              the overlay and what is drawn on it
// capture/              pictures, bursts, the self-timer, the shutter sound and recording
// menus/                the pop-up menu of settings; the message boxes and the system's requests
// avin/                 the AV-in recorder's schedule, in the menu and the number editor
// review/               handing the last picture or video to its viewer
//
// Beside the dialog:
// main.cpp, camera_app  the program, which starts the dialog as the camera or as the AV-in recorder
// camera_setting        the settings in CameraSet.ini
// camera_ui             the layout in CameraUI.ini
// capture_store         the folders, lists and next numbers of the pictures and videos
// capture_names         the names of new pictures and videos
// capture_space         what the free space allows
// avin_schedule         the AV-in recorder's schedule as the public setting keeps it
// images.h, messages.h  the ids of the camera's pictures and of its own messages
#pragma once

#include "apppub/camera/camera_api.h"
#include "apppub/frame/dialog.h"
#include "camera/avin/schedule_editor.h"
#include "camera/camera_setting.h"
#include "camera/camera_ui.h"
#include "camera/capture/capture.h"
#include "camera/capture_store.h"
#include "camera/console/console.h"
#include "camera/menus/boxes.h"
#include "camera/menus/menus.h"
#include "camera/review/review.h"
#include "camera/timed.h"
#include "core/controls/button.h"
#include "core/controls/container.h"
#include "core/controls/icon.h"
#include "core/controls/prog_bar.h"
#include "core/frame/window.h"
#include "core/graphics/dd_overlay.h"
#include "core/graphics/ibitmap.h"
#include "core/graphics/mem_hdc.h"
#include "core/util/countdown.h"
#include "core/util/worker.h"

#include <atomic>
#include <deque>
#include <memory>

class CQV_CameraDlg : public qv::Dialog {
public:
    static constexpr std::u16string_view kTitle = u"CQV_CameraDlg";
    static constexpr std::u16string_view kAvInTitle = u"CQV_AvInDlg";

    CQV_CameraDlg();
    ~CQV_CameraDlg() override;

    /// Of the message boxes; those of the system's requests have the requests' ids.
    enum BoxId : UINT {
        kNoticeBox = 0,
        kPreviewFailedBox = 1,
        kRecordStorageBox = 2,
        kCaptureStorageBox = 3,
        kAvInStorageBox = 4,
    };

    /// What the worker thread is asked to do.
    enum WorkerJob : DWORD { kJobNone = 0, kJobCapture = 1 };

    /// m_nShootMode
    enum ShootMode : DWORD { kSingleShot = 0, kBurst = 1, kSelfTimer = 2 };

    /// The overlay's kinds of notices, as the console shows them.
    using SwitchKind = qv::camera::Console::SwitchKind;
    using StateKind = qv::camera::Console::StateKind;
    using enum qv::camera::Console::SwitchKind;
    using enum qv::camera::Console::StateKind;

private:
    friend class qv::camera::Boxes;
    friend class qv::camera::Capture;
    friend class qv::camera::Console;
    friend class qv::camera::Menus;
    friend class qv::camera::Review;
    friend class qv::camera::ScheduleEditor;

    /// The one timer, and its period.
    static constexpr UINT kTimerId = 100;
    static constexpr UINT kTimerMs = qv::camera::kTimerTickMs;
    /// The LED that shows a recording, where APP_CONFIG.LED_IO_FUNC has it.
    static constexpr WORD kRecordingLed = LED_CAMERA_RECORDING;

    static bool Touch() { return g_AppConfig.SUPPORT_TOUCH != 0; }

    // camera_dlg.cpp
    RECT Placement() const override;
    [[nodiscard]] bool InitControls() override;
    void Draw(HDC dc) override;
    void EraseBkgnd() override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM lParam) override;
    void BindMessages();
    bool StartPreview(DWORD mode, bool showInfo);
    void StopPreview(DWORD mode);
    void StopEngine(bool keepRecording);
    bool EnterCameraMode(DWORD mode);
    bool SwitchCameraMode(DWORD mode);
    bool SwitchDvDcMode(DWORD mode);
    void ApplyCameraParams();
    void SetVideoWindow(DWORD fitMode);
    RECT CalcPreviewSource(SIZE surface) const;
    SIZE SurfaceSize(DWORD mode) const;
    void OnNTCamNotify();
    void OnModeIcon();
    void OnModeSwitchBar(WPARAM code, LPARAM position);
    bool RotateLCD(bool enter);
    void CheckNightScene();
    void TakeCameraBack();
    void PaintBackground(HDC dc = nullptr);
    void TakeHardware();
    void ReleaseHardware();
    NTCAM_STATUS Status() const { return m_CameraAPI.QueryStatus(); }
    bool IsRecording() const { return Status() == NTCAM_STATUS_DV_CAPTURE; }
    bool IsShooting() const { return m_bMultiShooting || m_nSelfShootCountDown.Running(); }
    bool PreviewRuns() const;
    bool NoUi() const { return g_CameraUI.CAMERA.NO_UI_MODE == 1; }
    void RunWorkerJob(WorkerJob job);
    void ThreadFuncWorker();

    // camera_keys.cpp
    UINT FilterFlags() const override { return PRETRANS_PASS_PUB_DLG; }
    bool Route(MSG& msg) override;
    bool HandleMessage(MSG& msg) override;
    bool HandleSwitches(const MSG& msg);
    void FollowModeSwitch();
    bool HandleKeyDown(const MSG& msg);
    bool HandleKeyUp(const MSG& msg);
    bool HandleOverlayInput(MSG& msg);
    bool HandleConsoleInput(MSG& msg);
    void OnTouchUp();
    void StepZoom(int delta);
    void ReloadConsoleCountDown();
    bool IsHotKey(WPARAM key, WORD hotKey) const { return hotKey != APP_KEY_NONE && key == hotKey; }

    // The texts of the camera and of the system
    std::u16string Text(std::string_view section, std::string_view key) const;
    std::u16string PublicText(std::string_view section, std::string_view key) const;

    // ---- State
    const bool m_avIn;
    SIZE m_screen{};
    POINT m_osdPosition{};
    std::atomic<DWORD> m_nCamMode = CAM_MODE_NONE;
    DWORD m_nDvMode = 0;
    DWORD m_nDcMode = 0;
    DWORD m_nShootMode = kSingleShot;
    std::atomic<bool> m_bPreviewReady = false;
    std::atomic<bool> m_bInWorker = false;
    std::atomic<DWORD> m_nWorkerJob = kJobNone;
    std::atomic<bool> m_bMultiShooting = false;
    bool m_bExitPending = false;
    /// Where the dialog last knew the mode switch to stand: on for photos.
    bool m_bModeSwitchOn = false;
    bool m_bCaptureFailed = false;
    bool m_bNightCheck = false;
    bool m_bAutoExitAfterCapture = false;
    qv::Countdown m_nDisplayReadyCountDown;
    qv::Countdown m_nSelfShootCountDown;
    qv::Countdown m_nZoomBarCountDown;
    qv::Countdown m_nLeftInfoCountDown;
    qv::Countdown m_nConsoleCountDown;
    DWORD m_nTimerTicks = 0;
    DWORD m_dwLastCaptureTick = 0;
    bool m_overlayClean = true;

    /// Engine notices and system requests that came while the worker worked.
    struct HeldMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::deque<HeldMessage> m_RepostQueue;

    CaptureStore m_store;
    CQV_CameraAPI m_CameraAPI;

    // ---- What the overlay shows
    CQV_DDOVERLAY m_osd;
    CQV_Window m_Window;
    /// What the icons with a caption stand on: text needs a ground that is not the colour key.
    CQV_MemHDC m_captionGround;
    CQV_Container m_console;
    CQV_Icon m_modeIcon;
    CQV_ProgBar m_modeSwitch;
    CQV_Icon m_dvStateIcon;
    CQV_Icon m_flashIcon;
    CQV_ProgBar m_DigitalZoomPb;

    // ---- The parts, each of which owns one concern. The console's controls go after the menus' and the
    // boxes', as they did when they were all the dialog's own.
    qv::camera::Console m_consoleUi{*this};
    qv::camera::Boxes m_boxes{*this};
    qv::camera::ScheduleEditor m_schedule{*this};
    qv::camera::Menus m_menus{*this};
    qv::camera::Capture m_capture{*this};
    qv::camera::Review m_review{*this};

    // Last, so that they stop before what they use goes.
    qv::Worker m_burst;
    qv::Worker m_capSound;
    qv::Worker m_worker;
};
