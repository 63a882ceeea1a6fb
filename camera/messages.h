// The camera's own messages.
#pragma once

#include "skeleton/main_dialog.h"

#include <array>

// The numbers lie above WM_APP, 0x8000, where Windows leaves the range up to 0xBFFF to the
// application: 32869 is 0x8000 + 101, which is 0x8065. The assert repeats the number in
// hexadecimal, so changing one of the two alone does not compile.
inline constexpr UINT WM_CAM_NTCAM_NOTIFY = 32869;
static_assert(WM_CAM_NTCAM_NOTIFY == 0x8065);
inline constexpr UINT WM_CAM_POPMENU = 32870;
static_assert(WM_CAM_POPMENU == 0x8066);
inline constexpr UINT WM_CAM_MSGBOX_END = 32871;
static_assert(WM_CAM_MSGBOX_END == 0x8067);
inline constexpr UINT WM_CAM_CONSOLE_NOTIFY = 32872;
static_assert(WM_CAM_CONSOLE_NOTIFY == 0x8068); // the console's container
inline constexpr UINT WM_CAM_MODE_ICON = 32898;
static_assert(WM_CAM_MODE_ICON == 0x8082);
inline constexpr UINT WM_CAM_MODE_SWITCH = 32899;
static_assert(WM_CAM_MODE_SWITCH == 0x8083);
inline constexpr UINT WM_CAM_CAPTURE = 32900;
static_assert(WM_CAM_CAPTURE == 0x8084);
inline constexpr UINT WM_CAM_BROWSER = 32901;
static_assert(WM_CAM_BROWSER == 0x8085);
inline constexpr UINT WM_CAM_POP_DGTZOOM = 32902;
static_assert(WM_CAM_POP_DGTZOOM == 0x8086);
inline constexpr UINT WM_CAM_DGTZOOM_BAR = 32903;
static_assert(WM_CAM_DGTZOOM_BAR == 0x8087);
inline constexpr UINT WM_CAM_ZOOM_IN = 32904;
static_assert(WM_CAM_ZOOM_IN == 0x8088);
inline constexpr UINT WM_CAM_ZOOM_OUT = 32905;
static_assert(WM_CAM_ZOOM_OUT == 0x8089);
inline constexpr UINT WM_CAM_FLASH_ICON = 32906;
static_assert(WM_CAM_FLASH_ICON == 0x808A); // OnFlashIcon
/// From the worker and the burst's thread: the engine's result of a picture or a burst.
inline constexpr UINT WM_CAM_SHOT_DONE = 32907;
// The next number taken in this header is 32912, MENU_ITEM_FIT_MODE. A new message has to keep
// clear of the menu items as well as of the other messages.
inline constexpr UINT WM_CAM_BURST_DONE = 32908;
// The start time and the duration have three consecutive numbers each, the request, its OK and its
// cancel: 33069 to 33071, then 33072 to 33074.
inline constexpr UINT WM_CAM_REC_START_TIME = 33069;
static_assert(WM_CAM_REC_START_TIME == 0x812D);
inline constexpr UINT WM_CAM_REC_START_TIME_OK = 33070;
static_assert(WM_CAM_REC_START_TIME_OK == 0x812E);
inline constexpr UINT WM_CAM_REC_START_TIME_CANCEL = 33071;
static_assert(WM_CAM_REC_START_TIME_CANCEL == 0x812F); // the start time editor's cancel
inline constexpr UINT WM_CAM_REC_DURATION = 33072;
static_assert(WM_CAM_REC_DURATION == 0x8130);
inline constexpr UINT WM_CAM_REC_DURATION_OK = 33073;
static_assert(WM_CAM_REC_DURATION_OK == 0x8131);
inline constexpr UINT WM_CAM_REC_DURATION_CANCEL = 33074;
static_assert(WM_CAM_REC_DURATION_CANCEL == 0x8132); // the duration editor's cancel
/// Either editor's cancel closes it.
inline constexpr std::array<UINT, 2> WM_CAM_EDIT_CANCEL = {WM_CAM_REC_START_TIME_CANCEL, WM_CAM_REC_DURATION_CANCEL};

/// Items of the pop-up menu that are no message of their own.
enum CAMERA_MENU_ITEM : UINT {
    // The enum is unscoped, so an item converts without a cast to the WPARAM that
    // Menus::OnPopMenuCommand takes.
    MENU_ITEM_FIT_MODE = 32912,
    MENU_ITEM_IMAGE_EFFECT = 32980,
    // The device test looks for this number in the log, followed by the chosen row:
    // "OnPopMenuCommand: 32999 2" is the self-timer.
    MENU_ITEM_SHOOT_MODE = 32999,
    MENU_ITEM_BURST_SIZE = 33000,
    MENU_ITEM_SELF_DELAY = 33002,
    MENU_ITEM_SIZE = 33009,
    MENU_ITEM_NIGHT_MODE = 33011,
    MENU_ITEM_FLASH = 33012,
    // Equal to WM_CAM_REC_START_TIME, so one switch cannot have a case for both.
    MENU_ITEM_START_DAY = 33069,
    MENU_ITEM_STANDBY = 33078,
    // The one item below 0x8000, outside the range of the camera's messages above.
    MENU_ITEM_CAPTURE_VOLUME = 1491,
};
static_assert(MENU_ITEM_FIT_MODE == 32912);
static_assert(MENU_ITEM_IMAGE_EFFECT == 32980);
static_assert(MENU_ITEM_SHOOT_MODE == 32999);
static_assert(MENU_ITEM_BURST_SIZE == 33000);
static_assert(MENU_ITEM_SELF_DELAY == 33002);
static_assert(MENU_ITEM_SIZE == 33009);
static_assert(MENU_ITEM_NIGHT_MODE == 33011);
static_assert(MENU_ITEM_FLASH == 33012);
static_assert(MENU_ITEM_START_DAY == 33069);
static_assert(MENU_ITEM_STANDBY == 33078);
static_assert(MENU_ITEM_CAPTURE_VOLUME == 1491);
