// The screen savers that show a clock.
#pragma once

#include "platform/types.h"

#include <string_view>

class CQV_ScrnSvClockDlg {
public:
    static int ScreenSaver(WORD style, HWND owner);
};
