// Tells the screen savers' windows from others, whichever program shows them.
#pragma once

#include "platform/window/window.h"

namespace qv {

inline bool IsScreenSaver(HWND window)
{
    const std::u16string title = GetWindowText(window);
    return title == u"CQV_ScrnSvClockDlg" || title == u"CQV_ScrnSvBubbleDlg";
}

} // namespace qv
