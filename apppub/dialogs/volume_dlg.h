// The volume bar that pops up over any screen.
#pragma once

#include "platform/types.h"

#include <string_view>

class CQV_VolumeDlg {
public:
    static bool Volume(HWND owner);
    static void CloseVolume();
};
