// The box that shows while an alarm rings.
#pragma once

#include "platform/types.h"

#include <string_view>

class CQV_AlarmDlg {
public:
    static int Alarm(DWORD param, HWND owner);
};
