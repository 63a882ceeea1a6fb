// The camera's one dialog, and the whole camera: a still camera, a camcorder and, as the AV-in
// recorder, a video recorder of the AV input. The engine shows the live picture in the video layer;
// everything else is drawn on one overlay above it.
//
// camera_dlg.cpp        start, modes, previews, engine notices, the timer, returning and closing
// camera_keys.cpp       what each key, touch and message does, and what waits while the worker works
// camera_console.cpp    the overlay and what is drawn on it
// camera_menu.cpp       the texts, the message boxes and the system's requests
// capture/              pictures, bursts, the self-timer, the shutter sound and recording
// menus/                the pop-up menu of settings
// avin/                 the AV-in recorder's schedule, in the menu and the number editor
// review/               handing the last picture or video to its viewer
#pragma once

#include "apppub/camera/camera_api.h"
#include "apppub/dialogs/alarm_sound.h"
#include "apppub/dialogs/dismiss.h"
#include "apppub/frame/dialog.h"
#include "camera/avin/schedule_editor.h"
#include "camera/camera_setting.h"
#include "camera/camera_ui.h"
#include "camera/capture/capture.h"
#include "camera/capture_store.h"
#include "camera/menus/menus.h"
#include "camera/review/review.h"
#include "core/controls/button.h"
#include "core/controls/container.h"
#include "core/controls/edit_num.h"
#include "core/controls/icon.h"
#include "core/controls/prog_bar.h"
#include "core/controls/volume.h"
#include "core/controls/volume_btn.h"
#include "core/frame/msg_box_array.h"
#include "core/frame/window.h"
#include "core/graphics/dd_overlay.h"
#include "core/graphics/ibitmap.h"
#include "core/graphics/mem_hdc.h"
#include "core/lists/pop_menu.h"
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

    /// ShowSwitchInfo
    enum SwitchKind : UINT {
        kSwitchDcToDv,
        kSwitchDvToDc,
        kSwitchDcToDc,
        kSwitchDvToDv,
        kEnterDc,
        kEnterDv,
    };

    /// ShowStateIcon
    enum StateKind : UINT { kStateShooting, kStateBurst, kStateSelfTimer };

private:
    friend class qv::camera::Capture;
    friend class qv::camera::Menus;
    friend class qv::camera::Review;
    friend class qv::camera::ScheduleEditor;

    /// The one timer, and its period.
    static constexpr UINT kTimerId = 100;
    static constexpr UINT kTimerMs = 200;
    /// The LED that shows a recording, where APP_CONFIG.LED_IO_FUNC has it.
    static constexpr WORD kRecordingLed = 4;

    static bool Touch() { return g_AppConfig.SUPPORT_TOUCH != 0; }

    // camera_dlg.cpp
    RECT Placement() const override;
    bool InitControls() override;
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
    bool IsShooting() const { return m_bMultiShooting || m_nSelfShootCountDown > 0; }
    bool PreviewRuns() const;
    bool NoUi() const { return g_CameraUI.CAMERA.NO_UI_MODE == 1; }
    void RunWorkerJob(WorkerJob job);
    void ThreadFuncWorker();

    // camera_keys.cpp
    UINT FilterFlags() const override { return PRETRANS_PASS_PUB_DLG; }
    bool Route(MSG& msg) override;
    bool HandleMessage(MSG& msg) override;
    bool HandleSwitches(const MSG& msg);
    bool HandleKeyDown(const MSG& msg);
    bool HandleKeyUp(const MSG& msg);
    bool HandleOverlayInput(MSG& msg);
    bool HandleConsoleInput(MSG& msg);
    void OnTouchUp();
    void StepZoom(int delta);
    void ReloadConsoleCountDown();
    bool IsHotKey(WPARAM key, WORD hotKey) const { return hotKey != APP_KEY_NONE && key == hotKey; }

    // camera_console.cpp
    bool InitWindow();
    bool InitStateIcon();
    bool InitCamContainer();
    bool InitDgtZoomBar();
    void InitVolumeControls();
    bool IsVolumeShown() const { return m_volume && !m_volume->IsHidden(); }
    /// Shows the volume control as a passing pop-up, as the system's volume request asks.
    void PopUpVolume();
    void HideVolume();
    void OnVolumeChanged(WPARAM volume);
    bool HandleVolumeInput(MSG& msg);
    bool HandleVolumeKey(const MSG& msg);
    void ShowZoomBar(bool show);
    bool ZoomBarInConsole() const { return g_CameraUI.CONSOLE.ADD_TO_CONSOLE[CAMERA_BTN_NUM] != 0; }
    bool InitConsoleOSD();
    void Lend(qv::Control& control);
    void ShowConsoleOSD(bool hide, bool noFade);
    void HideIdleOSD(bool noFade, bool force);
    void ShowModeIcon(bool show);
    /// The mode icon, or the mode switch bar where the layout has no icon.
    qv::Control& ModeControl();
    bool HasModeSwitch() const { return m_modeSwitch.IsValid(); }
    bool InitModeSwitch();
    /// Whether the mode switch bar lies in the console and is drawn with it.
    bool ModeSwitchInConsole() const;
    UINT ModeSwitchTrack() const;
    void ShowRecTimeIcon(bool show);
    void ShowStateIcon(bool show, StateKind kind);
    void ShowLeftInfo(bool show);
    void ShowFlashIcon(bool show);
    void UpdateFlashIcon();
    void OnFlashIcon();
    void UpdateModeControls(bool redraw);
    void UpdateCaptureButton(bool redraw);
    void LockRecordControls(bool lock);
    void LockShootControls(bool lock);
    bool ClearAllConsoleCtrls(bool keepVideoArea, bool force);
    void ShowSwitchInfo(bool show, SwitchKind kind = kEnterDc);
    void HideControl(qv::Control& control);
    void RevealControl(qv::Control& control);
    void RedrawOverlay();
    void TickConsole();
    void TickCountDowns();
    void ShowFinishAni();
    POINT OsdPosition() const { return m_osdPosition; }
    CQV_Button* Button(CAMERA_CONSOLE_BTN row) const { return m_buttons[row].get(); }
    bool HasConsole() const { return m_console.IsValid(); }

    // camera_menu.cpp
    void PushMsgBox(UINT id, std::u16string text, UINT style = MSGBOX_OK, bool refuseDuplicate = false);
    void PushErrorMsgBox(UINT id, std::u16string text);
    void OnMsgBoxEnd(LPARAM button);
    void OnPopPubDlg(WPARAM param, LPARAM dialogId);
    void TickMsgBoxes();
    bool IsBoxShown() const { return m_msgBox.IsValid() && !m_msgBox.IsHidden(); }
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
    bool m_bCaptureFailed = false;
    bool m_bNightCheck = false;
    bool m_bAutoExitAfterCapture = false;
    LONG m_nDisplayReadyCountDown = 0;
    LONG m_nSelfShootCountDown = 0;
    LONG m_nZoomBarCountDown = 0;
    LONG m_nModeIconCountDown = 0;
    LONG m_nLeftInfoCountDown = 0;
    LONG m_nFlashIconCountDown = 0;
    LONG m_nConsoleCountDown = 0;
    DWORD m_nTimerTicks = 0;
    DWORD m_dwLastCaptureTick = 0;
    std::u16string m_selfTimerText;
    bool m_overlayClean = true;
    /// The switch-info screen covers the overlay: nothing else draws until it goes.
    bool m_switchInfoShown = false;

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
    CQV_IBitmap m_consoleBackground;
    /// What the icons with a caption stand on: text needs a ground that is not the colour key.
    CQV_MemHDC m_captionGround;
    CQV_Container m_console;
    std::array<std::unique_ptr<CQV_Button>, CAMERA_BTN_NUM> m_buttons;
    CQV_Icon m_modeIcon;
    CQV_ProgBar m_modeSwitch;
    CQV_Icon m_dcStateIcon;
    CQV_Icon m_dvStateIcon;
    CQV_Icon m_flashIcon;
    CQV_ProgBar m_DigitalZoomPb;
    std::unique_ptr<CQV_VolumeBtn> m_volumeBtn;
    std::unique_ptr<CQV_Volume> m_volume;
    /// Whether they are drawn with the console, or on the overlay by themselves.
    bool m_volumeBtnInConsole = false;
    bool m_volumeInConsole = false;
    CQV_MsgBoxArray m_msgBox;
    CQV_AlarmSound m_AlarmSound;

    qv::camera::ScheduleEditor m_schedule{*this};
    qv::camera::Menus m_menus{*this};

    // ---- The parts
    qv::camera::Capture m_capture{*this};
    qv::camera::Review m_review{*this};

    // Last, so that they stop before what they use goes.
    qv::Worker m_burst;
    qv::Worker m_capSound;
    qv::Worker m_worker;
};
