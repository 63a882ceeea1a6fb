// The screen saver with floating bubbles.
#pragma once

#include "platform/types.h"

#include <string_view>

class CQV_ScrnSvBubbleDlg {
public:
    static int ScreenSaver(HWND owner);
};
