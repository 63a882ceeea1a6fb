// The camera's own messages.
#pragma once

#include "skeleton/main_dialog.h"

#include <array>

inline constexpr UINT WM_CAM_NTCAM_NOTIFY = 32869;
inline constexpr UINT WM_CAM_POPMENU = 32870;
inline constexpr UINT WM_CAM_MSGBOX_END = 32871;
inline constexpr UINT WM_CAM_CONSOLE_NOTIFY = 32872;
inline constexpr UINT WM_CAM_MODE_ICON = 32898;
inline constexpr UINT WM_CAM_MODE_SWITCH = 32899;
inline constexpr UINT WM_CAM_CAPTURE = 32900;
inline constexpr UINT WM_CAM_BROWSER = 32901;
inline constexpr UINT WM_CAM_POP_DGTZOOM = 32902;
inline constexpr UINT WM_CAM_DGTZOOM_BAR = 32903;
inline constexpr UINT WM_CAM_ZOOM_IN = 32904;
inline constexpr UINT WM_CAM_ZOOM_OUT = 32905;
inline constexpr UINT WM_CAM_FLASH_ICON = 32906;
/// From the worker and the burst's thread: the engine's result of a picture or a burst.
inline constexpr UINT WM_CAM_SHOT_DONE = 32907;
inline constexpr UINT WM_CAM_BURST_DONE = 32908;
inline constexpr UINT WM_CAM_REC_START_TIME = 33069;
inline constexpr UINT WM_CAM_REC_START_TIME_OK = 33070;
inline constexpr UINT WM_CAM_REC_START_TIME_CANCEL = 33071;
inline constexpr UINT WM_CAM_REC_DURATION = 33072;
inline constexpr UINT WM_CAM_REC_DURATION_OK = 33073;
inline constexpr UINT WM_CAM_REC_DURATION_CANCEL = 33074;
/// Either editor's cancel closes it.
inline constexpr std::array<UINT, 2> WM_CAM_EDIT_CANCEL = {WM_CAM_REC_START_TIME_CANCEL, WM_CAM_REC_DURATION_CANCEL};

/// Items of the pop-up menu that are no message of their own.
enum CAMERA_MENU_ITEM : UINT {
    MENU_ITEM_FIT_MODE = 32912,
    MENU_ITEM_IMAGE_EFFECT = 32980,
    MENU_ITEM_SHOOT_MODE = 32999,
    MENU_ITEM_BURST_SIZE = 33000,
    MENU_ITEM_SELF_DELAY = 33002,
    MENU_ITEM_SIZE = 33009,
    MENU_ITEM_NIGHT_MODE = 33011,
    MENU_ITEM_FLASH = 33012,
    MENU_ITEM_START_DAY = 33069,
    MENU_ITEM_STANDBY = 33078,
    MENU_ITEM_CAPTURE_VOLUME = 1491,
};
