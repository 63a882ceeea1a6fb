// What dismisses a pop-up: a touch that begins and ends outside it, or a key.
#pragma once

#include "apppub/pub/app_config.h"
#include "core/state/app_key.h"
#include "platform/window/message.h"

#include <utility>

namespace qv {

class OutsideTap {
public:
    /// Takes every message, and whether its point is on the pop-up. True when such a touch ends.
    bool Ends(const MSG& msg, bool inside)
    {
        if (msg.message == WM_LBUTTONDOWN)
            m_beganOutside = !inside;
        return msg.message == WM_LBUTTONUP && std::exchange(m_beganOutside, false) && !inside;
    }

private:
    bool m_beganOutside = false;
};

/// A short press of the exit key, or of the menu key unless that stands in for OK.
inline bool IsDismissKey(const MSG& msg)
{
    return msg.message == WM_KEYUP
           && (msg.wParam == APP_KEY_ESC || (msg.wParam == APP_KEY_MENU && !g_AppConfig.KEY_TRANS.MENU_AS_OK_IF_NOUSE));
}

} // namespace qv
