// The camera's layout, from CameraUI.ini: where each thing on the screen lies, which sizes, effects,
// zoom steps and delays are offered, and which keys do what. Read once at the start; nothing writes it.
#pragma once

#include "apppub/pub/app_config.h"
#include "apppub/pub/hardware/device_types.h"
#include "camera/camera_setting.h"
#include "core/ini/ini.h"
#include "core/state/app_key.h"

#include <array>

/// Rows of the console's button table, in the order of the table.
enum CAMERA_CONSOLE_BTN : UINT {
    CAMERA_BTN_POP_MENU,
    CAMERA_BTN_EXIT,
    CAMERA_BTN_BROWSER,
    CAMERA_BTN_POP_DGTZOOM,
    CAMERA_BTN_CAPTURE,
    CAMERA_BTN_ZOOM_IN,
    CAMERA_BTN_ZOOM_OUT,
    CAMERA_BTN_NUM,
};

/// UI_SHOW_TIME: how long each thing stays, in milliseconds.
enum CAMERA_SHOW_TIME : UINT {
    SHOW_TIME_CONSOLE,
    SHOW_TIME_POPMENU,
    SHOW_TIME_MODE_ICON,
    SHOW_TIME_FLASH_ICON,
    SHOW_TIME_ZOOM_BAR,
    SHOW_TIME_LEFT_INFO,
    SHOW_TIME_DISPLAY_READY,
    SHOW_TIME_NUM,
};

/// LEFT_INFO_PARAM
enum CAMERA_LEFT_INFO : UINT { LEFT_INFO_SHOW, LEFT_INFO_REC_LIMIT, LEFT_INFO_REC_LIMIT_STEP };
/// The elements of CAMERA.WINDOW_FLAG: the frame's kind (1 with its icon bar, 2 or more hidden), and the
/// top it moves down to when that is not 0.
enum CameraWindowFlag : std::size_t { kFrameKind, kFrameTop };

/// CAMERA.MODE_SWITCH_TYPE: the switch bar stands upright (else it lies), and runs the other way.
enum CAMERA_MODE_SWITCH_TYPE : UINT { MODE_SWITCH_VERTICAL, MODE_SWITCH_REVERSED };

/// CAMERA.FINISH_ANI_PARAM: the frames of the animation after a shot, the milliseconds of each, the line width.
enum CAMERA_FINISH_ANI : UINT { FINISH_ANI_FRAMES, FINISH_ANI_FRAME_MS, FINISH_ANI_LINE_WIDTH };

/// CAMSET.VIDEO_WIN_FLAG: the picture is fitted inside VIDEO_WIN_RECT, instead of filling it, in the 4:3 modes
/// and in the wide ones.
enum CAMERA_VIDEO_WIN_FLAG : UINT { VIDEO_WIN_FIT_STANDARD, VIDEO_WIN_FIT_WIDE };

/// CAMSET.CAPTURE_VOL_PARAM: how many shutter volumes are offered (a CAPTURE_VOLUME_KIND or a number of
/// levels), and the volume used.
enum CAMERA_CAPTURE_VOL_PARAM : UINT { CAPTURE_VOL_CHOICES, CAPTURE_VOL_LEVEL };

/// CONSOLE.DGTZOOM_BAR_MARGIN: where the zoom bar's thumb does not go, at the left and at the right.
enum CAMERA_DGTZOOM_BAR_MARGIN : UINT { DGTZOOM_MARGIN_LEFT, DGTZOOM_MARGIN_RIGHT };

/// A time that never runs out.
inline constexpr LONG kShowForever = -1;
inline constexpr LONG kDefaultDisplayReadyMs = 6000;

/// A shown time as a countdown's length: one that never runs out leaves the countdown idle.
constexpr DWORD CountdownMs(LONG showTime)
{
    return showTime > 0 ? static_cast<DWORD>(showTime) : 0;
}

struct CAMERA_UI {
    struct {
        std::array<WORD, 2> ROTATE_MODE{}; ///< by kRotateOrientation, kRotateMode
        BYTE NO_UI_MODE = 0;
        COLORREF BKGND_CL = 0;
        qv::CountedList<BYTE, 7> ICONBAR_ICON_LIST{};
        std::array<BYTE, 7> ICONBAR_ICON_ATLEFT{};
        std::array<WORD, 2> WINDOW_FLAG{}; ///< by CameraWindowFlag
        WORD POPMENU_CX = 0;
        QV_POS POPMENU_POS;
        BYTE POPMENU_MAX_LINE = 0;
        COLORREF POPMENU_NOR_CL = 0;
        COLORREF POPMENU_FOC_CL = 0;
        LONG MSGBOX_Y = 0;
        WORD NUM_EDIT_DLG_Y = 0;
        COLORREF SWITCH_BKGND_CL = 0;
        QV_RECT SWITCH_IMAGE_RECT;
        QV_RECT SWITCH_TXT_RECT;
        QV_TXT_PARAM SWITCH_TXT_PARAM;
        BYTE SWITCH_INFO_TILL_READY = 0;
        QV_RECT MODE_ICON_RECT;
        QV_SIZE MODE_ICON_SIZE;
        QV_POS MODE_ICON_NO_TOUCH_POS;
        QV_RECT MODE_SWITCH_RECT;
        std::array<WORD, 2> MODE_SWITCH_TYPE{}; ///< by CAMERA_MODE_SWITCH_TYPE
        QV_SIZE MODE_SWITCH_BAR_SIZE;
        std::array<WORD, 2> MODE_SWITCH_BAR_MARGIN{};
        WORD MODE_SWITCH_MOVE_MIN = 0;
        QV_RECT DC_STATE_ICON_RECT;
        QV_SIZE DC_STATE_ICON_SIZE;
        QV_RECT DV_STATE_ICON_RECT;
        QV_SIZE DV_STATE_ICON_SIZE;
        WORD STATE_ICON_XMARGIN = 0;
        QV_TXT_PARAM STATE_ICON_TXT_PARAM;
        std::array<BYTE, 3> LEFT_INFO_PARAM{};
        std::string DC_MODE_INDEX;
        QV_RECT FLASH_LIGHT_ICON_RECT;
        QV_SIZE FLASH_LIGHT_ICON_SIZE;
        std::array<WORD, 3> FINISH_ANI_PARAM{}; ///< by CAMERA_FINISH_ANI
        QV_RECT FINISH_ANI_MAX_RECT;
        QV_SIZE FINISH_ANI_MIN_SIZE;
        COLORREF FINISH_ANI_LINE_CL = 0;
        std::array<LONG, SHOW_TIME_NUM> UI_SHOW_TIME{};
    } CAMERA;

    struct {
        qv::CountedList<BYTE, 11> DV_MODE_LIST{};
        qv::CountedList<BYTE, 9> DC_MODE_LIST{};
        std::array<BYTE, 3> FACTORY_SET_ID{};
        BYTE DC_PREV_MODE = 0;
        BYTE PREVIEW_SIZE_FLAG = 0;
        QV_SIZE SURFACE_SIZE_04_03;
        QV_SIZE SURFACE_SIZE_16_09;
        QV_RECT VIDEO_WIN_RECT;
        std::array<BYTE, 2> VIDEO_WIN_FLAG{}; ///< by CAMERA_VIDEO_WIN_FLAG
        qv::CountedList<LONG, 9> BRIGHTNESS_LIST{};
        qv::CountedList<LONG, 9> CONTRAST_LIST{};
        qv::CountedList<LONG, 7> SATURATION_LIST{};
        qv::CountedList<BYTE, 5> WHITE_BALANCE_LIST{};
        qv::CountedList<BYTE, 7> IMAGE_EFFECT_LIST{};
        qv::CountedList<WORD, 5> DIGITAL_ZOOM_LIST{};
        qv::CountedList<BYTE, 3> DC_SHOOT_MODE_LIST{};
        qv::CountedList<WORD, 10> MULTI_SHOOT_NUM_LIST{};
        qv::CountedList<DWORD, 10> MULTI_SHOOT_INTVL_LIST{};
        qv::CountedList<DWORD, 10> SELF_SHOOT_DELAY_LIST{};
        qv::CountedList<BYTE, 9> FIT_MODE_LIST{};
        BYTE DSBL_DV_DGT_ZOOM = 0;
        BYTE DSBL_NIGHT_MODE = 0;
        BYTE SAVE_NIGHT_MODE_FLAG = 0;
        std::array<WORD, 2> CAPTURE_VOL_PARAM{}; ///< by CAMERA_CAPTURE_VOL_PARAM
    } CAMSET;

    struct {
        QV_SIZE OSD_SIZE;
        WORD OSD_BOT_MARGIN = 0;
        QV_RECT CAM_CONSOLE_RECT;
        std::array<BYTE, CAMERA_BTN_NUM + 1> ADD_TO_CONSOLE{};
        std::array<QV_RECT, CAMERA_BTN_NUM> BTN_RECT{};
        QV_RECT DGTZOOM_BKGND_RECT;
        WORD DGTZOOM_BAR_BEGIN = 0;
        QV_SIZE DGTZOOM_BAR_SIZE;
        std::array<WORD, 2> DGTZOOM_BAR_MARGIN{}; ///< by CAMERA_DGTZOOM_BAR_MARGIN
        QV_SIZE DGTZOOM_BTN_SIZE;
        QV_POS VOLUME_POS{-1, -1};
        std::array<BYTE, 2> VOLUME_STYLE{};
        QV_POS VOLUME_BTN_POS{-1, -1};
    } CONSOLE;

    struct {
        WORD MODE_SWITCH_KEY = APP_KEY_NONE;
        WORD BROWSER_SWITCH_KEY = APP_KEY_NONE;
        WORD CAPTURE_KEY = APP_KEY_NONE;
        WORD MULTI_CAPTURE_KEY = APP_KEY_NONE;
        WORD DGTZOOM_IN_KEY = APP_KEY_NONE;
        WORD DGTZOOM_OUT_KEY = APP_KEY_NONE;
    } HOTKEY;

    /// The sizes of video offered as AV-in recorder, in place of DV_MODE_LIST.
    qv::CountedList<BYTE, 11> AVIN_MODE_LIST{};

    /// `avIn` reads [AVIN] over what the rest has given. `touch` says whether the device has a touch screen.
    void Read(const CQV_Ini& ini, bool avIn, bool touch);

    /// The video sizes of the program as it runs.
    const qv::CountedList<BYTE, 11>& VideoModes(bool avIn) const { return avIn ? AVIN_MODE_LIST : CAMSET.DV_MODE_LIST; }

    /// Brings each list index of the settings into its list: one beyond the end takes the last element,
    /// and an empty list index 0. The settings file may come from another layout, or be damaged.
    void ClampSettingIndexes(CAMERA_SETTING& setting, bool avIn) const;
};

/// Element `index` + 1 of a counted list, or 0 when the list is shorter.
template <typename T, std::size_t N>
T ListValue(const std::array<T, N>& list, std::size_t index)
{
    return index + 1 < N && index < static_cast<std::size_t>(list[0]) ? list[index + 1] : T{};
}

/// The program's layout, read by Camera_LoadUI.
extern CAMERA_UI g_CameraUI;

/// Reads CameraUI.ini, once the program knows whether it is the recorder.
void Camera_LoadUI(const CQV_Ini& ini, bool avIn);
