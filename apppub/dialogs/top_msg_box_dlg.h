// The system's own messages, above every other window.
#pragma once

#include "platform/types.h"

#include <string_view>

enum TOP_MESSAGE : UINT;

class CQV_TopMsgBoxDlg {
public:
    static int MessageBox(TOP_MESSAGE message, UINT style, HWND owner);
};
