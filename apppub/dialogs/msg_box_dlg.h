// The modal message box.
#pragma once

#include "platform/types.h"

#include <string_view>

class CQV_MsgBoxDlg {
public:
    static int MessageBox(std::u16string_view text, UINT style = 0, HWND parent = 0);
};
