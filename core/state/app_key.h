// The application keys: what key messages carry in wParam once the global filter has mapped the board's key.
//
// A short press arrives as one WM_KEYUP with lParam 0, and a held key as WM_KEYDOWNs that count up from 1.
#pragma once

#include "platform/types.h"

enum APP_KEY : UINT {
    APP_KEY_UP = 0,
    APP_KEY_DOWN = 1,
    APP_KEY_LEFT = 2,
    APP_KEY_RIGHT = 3,
    APP_KEY_OK = 4,
    APP_KEY_ESC = 5,
    APP_KEY_MENU = 6,
    APP_KEY_POWER = 7,
    APP_KEY_HOME = 8,
    APP_KEY_HOME_OR_STANDBY = 9,

    APP_KEY_SHUTTER = 30,
    APP_KEY_RECORD_VIDEO = 31,
    APP_KEY_TAKE_PHOTO = 32,
    /// The keys from the shutter to this one start the camera.
    APP_KEY_LAST_LAUNCH = 34,
    APP_KEY_CAMERA_SWITCH = 35,
    APP_KEY_CAMERA_MODE_SWITCH = 36,
    APP_KEY_FUNC_SWITCH = 38,
    APP_KEY_HOLD_SWITCH = 39,

    APP_KEY_VOLUME_UP = 42,
    APP_KEY_VOLUME_DOWN = 43,
    APP_KEY_MUTE = 44,
    APP_KEY_BALANCE = 45,
    APP_KEY_VOLUME_DIALOG = 46,

    APP_KEY_REWIND = 50,
    APP_KEY_FORWARD = 51,
    APP_KEY_PREV = 52,
    APP_KEY_NEXT = 53,
    APP_KEY_TVOUT = 54,
    APP_KEY_SUBTITLE = 55,
    APP_KEY_AUDIO_TRACK = 56,
    APP_KEY_ZOOM_IN = 57,
    APP_KEY_ZOOM_OUT = 58,
    APP_KEY_SUBTITLE_COLOR = 59,
    APP_KEY_GAME = 60,
    APP_KEY_DTV = 61,

    /// Stands for any key while the keys are locked.
    APP_KEY_LOCKED = 68,
    APP_KEY_NONE = 69,
};
