// Asks what to do with a cable to a computer.
#pragma once

#include "platform/types.h"

#include <string_view>

class CQV_UsbAttachDlg {
public:
    static int UsbAttach(std::u16string_view text, HWND owner);
};
