// The frame's pictures in the public image library.
#pragma once

#include "core/controls/button.h"

enum FRAME_IMAGE : UINT {
    /// A strip of SYSBUSY.FRAME_NUM frames.
    IMG_SYSBUSY = 4251,
    /// Beside the players' "3 / 12" in the icon bar.
    IMG_ICONBAR_FILE_NUMBER = 4362,

    /// Plus the TOPBAR_ITEM_ID. Battery and volume are strips of their levels, the volume's ending with mute.
    IMG_TOPBAR_FIRST = 4900,

    // Normal, focused, pressed and disabled follow each other.
    IMG_WINDOW_EXIT = 4920,
    IMG_WINDOW_HOME = 4924,
    IMG_WINDOW_VOLUME = 4928,
    IMG_MSGBOX_BUTTON = 4932,

    IMG_MSGBOX_WARNING = 4940,
    IMG_MSGBOX_ERROR = 4941,
};

namespace qv {

constexpr BUTTON_RES FrameButtonRes(FRAME_IMAGE first)
{
    return {.normal = UINT{first}, .focused = first + 1, .pressed = first + 2, .disabled = first + 3};
}

} // namespace qv
