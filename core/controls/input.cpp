/*
 * Sorts raw key and touch messages into presses, releases, confirmations and directions for the
 * controls.
 */
#include "core/controls/input.h"

#include "core/state/core_param.h"
#include "core/state/messages.h"
#include "platform/window/message.h"

namespace qv {

bool EndsKeyHold(const MSG& msg)
{
    return msg.message == WM_KEYUP && msg.lParam > 0;
}

bool BeginsKeyPress(const MSG& msg)
{
    // A key-up message stands for a press when its lParam is 0 or less, and for the end of a hold
    // when above. A key-down with lParam 2 is a repeat and begins nothing.
    return msg.message == WM_KEYUP ? msg.lParam <= 0 : msg.message == WM_KEYDOWN && msg.lParam <= 1;
}

bool IsOkKey(WPARAM key)
{
    return key == APP_KEY_OK || (key == APP_KEY_MENU && Core_GetParam().KeyTrans.MENU_AS_OK_IF_NOUSE);
}

int ArrowDirection(WPARAM key)
{
    if (key == APP_KEY_UP || key == APP_KEY_LEFT)
        return -1;
    return key == APP_KEY_DOWN || key == APP_KEY_RIGHT ? 1 : 0;
}

bool ContinuesTouch(const MSG& msg)
{
    return msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP || msg.message == WM_PUB_LONGPRESS_CHECK;
}

} // namespace qv
