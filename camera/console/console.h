// The overlay above the live picture, and everything drawn on it: the top window, the console and its
// buttons, the volume, the zoom bar, the mode, state and flash icons, the switch-info screen and the
// finish animation. The overlay itself and the controls that the key handling also drives stay the
// dialog's; the console draws them.
#pragma once

#include "camera/camera_ui.h"
#include "core/controls/button.h"
#include "core/controls/control.h"
#include "core/controls/icon.h"
#include "core/controls/volume.h"
#include "core/controls/volume_btn.h"
#include "core/graphics/ibitmap.h"
#include "core/util/countdown.h"

#include <array>
#include <memory>
#include <string>

class CQV_CameraDlg;

namespace qv::camera {

class Console {
public:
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

    explicit Console(CQV_CameraDlg& dialog) : m_dlg(dialog) {}

    // Making the overlay and what stands on it
    [[nodiscard]] bool InitConsoleOSD();
    [[nodiscard]] bool InitWindow();
    [[nodiscard]] bool InitStateIcon();
    [[nodiscard]] bool InitCamContainer();
    [[nodiscard]] bool InitDgtZoomBar();
    void InitVolumeControls();
    [[nodiscard]] bool InitModeSwitch();
    /// Puts a control on the overlay's drawing surface.
    void Lend(qv::Control& control);

    // Showing and hiding
    /// `cleaned`: the overlay was cleaned first, so what an open menu stands on is taken again.
    void RedrawOverlay(bool cleaned = false);
    void ShowConsoleOSD(bool hide, bool noFade);
    void HideIdleOSD(bool noFade, bool force);
    bool ClearAllConsoleCtrls(bool keepVideoArea, bool force);
    void HideControl(qv::Control& control);
    void RevealControl(qv::Control& control);
    void ShowZoomBar(bool show);
    void ShowModeIcon(bool show);
    void ShowRecTimeIcon(bool show);
    void ShowStateIcon(bool show, StateKind kind);
    void ShowLeftInfo(bool show);
    void ShowFlashIcon(bool show);
    void ShowSwitchInfo(bool show, SwitchKind kind = kEnterDc);
    void ShowFinishAni();

    // Keeping the controls up to date
    void UpdateFlashIcon();
    void OnFlashIcon();
    void UpdateModeControls(bool redraw);
    void UpdateCaptureButton(bool redraw);
    void LockRecordControls(bool lock);
    void LockShootControls(bool lock);

    // The volume
    bool IsVolumeShown() const { return m_volume && !m_volume->IsHidden(); }
    /// Shows the volume control as a passing pop-up, as the system's volume request asks.
    void PopUpVolume();
    void HideVolume();
    void OnVolumeChanged(WPARAM volume);
    /// The volume control as a pop-up takes what comes first; a touch beside it puts it away.
    bool HandleVolumeInput(MSG& msg);
    /// The volume keys, whether the control shows or not.
    bool HandleVolumeKey(const MSG& msg);
    /// The volume button where it stands apart from the console.
    bool VolumeButtonTakes(MSG& msg);
    bool IsPopUpVolumeShown() const;

    /// The console and the icons go after their time without input.
    void TickConsole();
    void TickCountDowns();

    bool HasConsole() const;
    bool ZoomBarInConsole() const { return g_CameraUI.CONSOLE.ADD_TO_CONSOLE[CAMERA_BTN_NUM] != 0; }
    /// The mode icon, or the mode switch bar where the layout has no icon.
    qv::Control& ModeControl();
    bool HasModeSwitch() const;
    /// Whether the mode switch bar lies in the console and is drawn with it.
    bool ModeSwitchInConsole() const;
    UINT ModeSwitchTrack() const;
    POINT OsdPosition() const;
    CQV_Button* Button(CAMERA_CONSOLE_BTN row) const { return m_buttons[row].get(); }

private:
    CQV_CameraDlg& m_dlg;
    CQV_IBitmap m_consoleBackground;
    std::array<std::unique_ptr<CQV_Button>, CAMERA_BTN_NUM> m_buttons;
    CQV_Icon m_dcStateIcon;
    qv::Countdown m_nModeIconCountDown;
    qv::Countdown m_nFlashIconCountDown;
    /// The switch-info screen covers the overlay: nothing else draws until it goes.
    bool m_switchInfoShown = false;
    std::u16string m_selfTimerText;
    std::unique_ptr<CQV_VolumeBtn> m_volumeBtn;
    std::unique_ptr<CQV_Volume> m_volume;
    /// Whether they are drawn with the console, or on the overlay by themselves.
    bool m_volumeBtnInConsole = false;
    bool m_volumeInConsole = false;
};

} // namespace qv::camera
