// The home screen's pictures in Res_Main.dll.
#pragma once

#include "platform/types.h"

enum MAIN_IMAGE : UINT {
    IDB_ZOOMBAR_TXT_BKGND = 4011,
    IDB_ZOOMBAR_ARROWS = 4012,
    IDB_PHOTOBAR_TXT_BKGND = 4021,
    IDB_PHOTOBAR_DOTS = 4022,
    IDB_WHEEL_TXT_BKGND = 4031,
    IDB_WHEEL_TXT_BKGND_SEL = 4032,
    IDB_ITEMLIST_DOTS = 4041,

    // The frame's buttons; each is followed by its pressed picture.
    IDB_ICONBAR_SKIN = 4051,
    IDB_ICONBAR_STYLE = 4053,
    IDB_ICONBAR_TOOL = 4055,
    IDB_WINDOW_EXIT = 4073,
    IDB_BRAND = 4301,

    IDB_DGTCLK_BKGND = 4101,
    IDB_DGTCLK_DATE_DIGITS = 4102,
    IDB_DGTCLK_TIME_DIGITS = 4103,
    IDB_DGTCLK_AMPM = 4106,
    IDB_CLOCK_DATE_DIGITS = 4111,
    IDB_CALENDAR_TODAY = 4122,
    IDB_COMMON_DIGITS = 4281,

    IDB_SETTINGS_CLOCK = 4201,
    IDB_SETTINGS_DIALOG = 4202,
    IDB_SETTINGS_DISPLAY = 4203,
    IDB_SETTINGS_FACTORY_SET = 4204,
    IDB_SETTINGS_KEY_TONE = 4205,
    IDB_SETTINGS_KEY_LOCK = 4206,
    IDB_SETTINGS_LANGUAGE = 4207,
    IDB_SETTINGS_OTHERS = 4208,
    IDB_SETTINGS_POWER = 4209,
    IDB_SETTINGS_SKIN = 4210,
    IDB_SETTINGS_SPEAKER = 4211,
    IDB_SETTINGS_SYSTEM_INFO = 4212,
    IDB_SETTINGS_TVOUT = 4213,
    IDB_SETTINGS_CAMERA = 4214,
    IDB_SETTINGS_SPEAKER_OFF = 4215, ///< the speaker row while the speaker is switched off

    IDB_DRAG_ARROWS = 4302,
    IDB_STORAGE_BAR = 4322,
    IDB_STORAGE_FILL = 4323,
    IDB_USERAPP_EMPTY = 4324, ///< above the hint of a list of the user's programs that holds none
    IDB_FILMNG_EMPTY = 4326,  ///< above the hint of an empty folder in the file manager
    IDB_SHELF_EMPTY = 4327,   ///< above the hint of an empty folder of the book shelf

    // The mini player; each button is followed by its pressed picture.
    IDB_PLAYER_BKGND = 4330,
    IDB_PLAYER_CLOSE = 4331,
    IDB_PLAYER_PLAY = 4333,
    IDB_PLAYER_PAUSE = 4335,
    IDB_PLAYER_PREV = 4337,
    IDB_PLAYER_NEXT = 4339,
    IDB_PLAYER_REWINDING = 4341,
    IDB_PLAYER_FORWARDING = 4342,

    // The express tool's handle; each is followed by its focused picture.
    IDB_EXPRESS_COLLAPSE = 4351,
    IDB_EXPRESS_EXPAND = 4353,
};
