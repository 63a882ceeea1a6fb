// The key lock with a slider or a button.
#pragma once

#include "platform/types.h"

#include <string_view>

class CQV_KeyLockDlg {
public:
    static int KeyLock(HWND owner, bool withScreenSaver);
};
