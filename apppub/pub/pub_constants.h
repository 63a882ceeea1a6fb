// The flags, styles and modes that the public services take.
#pragma once

#include "platform/types.h"

/// What a window wants the message filter to do differently.
enum PRETRANS_FLAG : UINT {
    PRETRANS_NO_KEY_TONE = 0x0002,
    /// Up and down change places with left and right.
    PRETRANS_TURN_DIRECTIONS = 0x0008,
    PRETRANS_NO_HOME_KEY = 0x0010,
    PRETRANS_NO_POWER_KEY = 0x0020,
    PRETRANS_NO_CAMERA_KEYS = 0x0040,
    PRETRANS_PASS_STANDBY_KEY = 0x0080,
    /// The key-up that ends a held key arrives too.
    PRETRANS_PASS_HELD_KEY_UP = 0x0100,
    /// The key or touch that wakes the device arrives too.
    PRETRANS_PASS_WAKE_UP = 0x0200,
    PRETRANS_PASS_PUB_DLG = 0x0400,
    /// WM_PUB_RETURN_HOME arrives, also in place of the home keys.
    PRETRANS_PASS_RETURN_HOME = 0x0800,
    PRETRANS_NO_TVOUT_KEYS = 0x1000,
    /// These two ask for WM_PUB_TOUCH_LONG_PRESS.
    PRETRANS_QUICK_LONG_PRESS = 0x2000,
    PRETRANS_SLOW_LONG_PRESS = 0x4000,
};

/// The lParam of WM_PUB_POP_PUB_DLG, and what its wParam means.
enum PUB_DIALOG_ID : UINT {
    PUB_DLG_TOP_MSG_BOX = 301, ///< a qv::TopMessageRequest
    PUB_DLG_VOLUME = 302,      ///< not 0 closes it
    PUB_DLG_OWN_VOLUME = 303,  ///< the program's own volume bar, which its loudspeaker button asks for
    PUB_DLG_ALARM = 304,       ///< the alarm's parameter
    PUB_DLG_USB_ATTACH = 305,  ///< 0 does nothing
    PUB_DLG_KEY_LOCK = 306,    ///< not 0 also starts the screen saver
    PUB_DLG_SCREEN_SAVER = 308,
    PUB_DLG_TOP_NOTICE = 321, ///< needs no answer; only programs with a handler of their own show it
};

namespace qv {

struct TopMessageRequest {
    static constexpr int kMessageShift = 20;
    static constexpr DWORD kStyleMask = (1 << kMessageShift) - 1;
    static constexpr DWORD kOnlyOnceBit = 1u << 31;

    UINT message = 0; ///< A TOP_MESSAGE.
    UINT style = 0;
    bool onlyOnce = false; ///< Not again while it is showing.

    static constexpr TopMessageRequest From(WPARAM param)
    {
        const auto word = static_cast<DWORD>(param);
        return {(word & ~kOnlyOnceBit) >> kMessageShift, word & kStyleMask, (word & kOnlyOnceBit) != 0};
    }
    constexpr WPARAM ToWParam() const { return message << kMessageShift | style | (onlyOnce ? kOnlyOnceBit : 0); }
};

} // namespace qv

enum BKGND_PLAY_OPER : UINT {
    BKGND_PLAY_STOP,
    BKGND_PLAY_PAUSE,
    /// Only what BKGND_PLAY_PAUSE has paused.
    BKGND_PLAY_RESUME,
    /// A later resume leaves it paused.
    BKGND_PLAY_FORGET,
};

enum REPEAT_MODE : UINT { REPEAT_NONE, REPEAT_ONE, REPEAT_ALL, REPEAT_IN_ORDER, REPEAT_SHUFFLE };

enum DLG_BKGND_STYLE : UINT {
    DLG_BKGND_NONE = 0,
    DLG_BKGND_MASK_ALL = 1,
    DLG_BKGND_MASK = 2,
    DLG_BKGND_PUBLIC_BITMAP = 3,
    DLG_BKGND_PUBLIC_IMAGE = 4,
    DLG_BKGND_APP_BITMAP = 5,
    DLG_BKGND_CONSOLE = 8,
};

enum ICON_BAR_MODE : WORD { ICON_BAR_ALL, ICON_BAR_MENU_ONLY, ICON_BAR_NO_PARENT_FOLDER };

/// A row of a list window's table of icon-bar buttons.
struct BUTTON_RES_EX {
    bool isPublic = false; ///< Its images lie in the public image library.
    UINT message = 0;
    UINT normal = 0;
    UINT focused = 0;
    UINT pressed = 0;
    UINT disabled = 0;
};

/// An icon-bar button whose pressed picture follows its normal one in its image library.
constexpr BUTTON_RES_EX IconBarButton(bool isPublic, UINT message, UINT image, UINT disabled = 0)
{
    return {.isPublic = isPublic, .message = message, .normal = image, .pressed = image + 1, .disabled = disabled};
}

enum WIN_FIT_MODE : UINT {
    WIN_FIT_STRETCH,
    WIN_FIT_COVER,
    WIN_FIT_KEEP_ASPECT,
    /// Keeps the aspect and never enlarges.
    WIN_FIT_SHRINK,
    WIN_FIT_4_3,
    WIN_FIT_16_9,
    WIN_FIT_47_20,
    WIN_FIT_14_9,
};
