// The key lock that opens along an arc.
#pragma once

#include "platform/types.h"

#include <string_view>

class CQV_KeyLockArchDlg {
public:
    static int KeyLock(HWND owner, bool withScreenSaver);
};
