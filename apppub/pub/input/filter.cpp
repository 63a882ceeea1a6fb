#include "apppub/pub/input/filter.h"

#include "apppub/pub/input/power.h"
#include "apppub/pub/pub.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/window/window.h"

namespace {

/// The verdict on the messages that the filter itself serves; nothing for all others.
std::optional<bool> ServeRequest(HWND window, const MSG& message, UINT flags)
{
    switch (message.message) {
    case WM_PUB_FEED_WATCHDOG:
        CQV_Pub::FeedSoftWatchDog();
        return true;
    case WM_PUB_RETURN_HOME:
        if (flags & PRETRANS_PASS_RETURN_HOME || window == g_AppSharedData.DSKTP_HWND || message.wParam != 0)
            return false;
        CQV_Pub::ReturnHome();
        return true;
    case WM_PUB_POP_PUB_DLG:
        if (flags & PRETRANS_PASS_PUB_DLG)
            return false;
        CQV_Pub::PopPubDlg(window, message.wParam, message.lParam);
        return true;
    case WM_PUB_LONGPRESS_CHECK:
        qv::filter::CheckLongPress(window, message, flags);
        return false;
    case WM_PUB_ENTER_STANDBY:
        EnterStandby();
        if (message.wParam > 0)
            g_AppSharedData.POCKET_STANDBY = true;
        return true;
    case WM_PUB_SYSTEM_POWER_OFF:
        SystemPowerOff(message.wParam, false);
        return true;
    case WM_PUB_SYS_STATE_STEP:
        StepSystemState(static_cast<DWORD>(message.wParam));
        return true;
    case WM_PUB_RESET_POWER_TIMER:
        CQV_Pub::ResetPowerTimer(message.wParam != 0);
        return true;
    case WM_PUB_RELOAD_POWEROFF_TIMER:
        ReloadPowerOffTimer();
        return false;
    case WM_PUB_RELOAD_STANDBY_TIMER:
        ReloadStandbyTimer();
        return false;
    case WM_PUB_RELOAD_SCRNSAVER_TIMER:
        ReloadScrnSaverTimer();
        return false;
    case WM_PUB_RELOAD_KEYLOCK_TIMER:
        if (g_AppSharedData.KEYLOCK_COUNT != 0)
            ReloadKeyLockTimer();
        return false;
    default:
        return std::nullopt;
    }
}

/// A block that waits for a screen's first erase lasts only while that erase can come. A screen that has
/// gone, is hidden or lies covered whole gets none; one in sight that drew before the block was set again
/// is asked for another.
void ReviewBlock()
{
    HWND screen = g_AppSharedData.awaitedScreen;
    if (screen == 0 || g_AppSharedData.USER_OPER_DISABLED != USER_OPER_ALL || IsEraseComing(screen))
        return;
    if (IsWindowVisible(screen) && IsWindowInSight(screen)) {
        InvalidateRect(screen);
        return;
    }
    // Unless another screen has been asked for meanwhile.
    if (g_AppSharedData.awaitedScreen.compare_exchange_strong(screen, 0)) {
        qv::Log("User input waited for a screen that cannot be drawn!\r\n");
        g_AppSharedData.USER_OPER_DISABLED = USER_OPER_NONE;
    }
}

/// The log line that says why this input is refused; empty when it is not.
std::string_view Refusal(const MSG& input)
{
    ReviewBlock();
    const USER_OPERATION blocked = g_AppSharedData.USER_OPER_DISABLED;
    if (CQV_Pub::GetSystemState() == SYS_STATE_POWER_OFF)
        return "User msg(0x%x) is disabled when SYS_STATE_POWER_OFF!\r\n";
    // The hold switch stays where it was put: a move of it that was refused would leave the keys locked
    // with the switch off, or free with it on.
    if (PUB_IsKeyMessage(input) && g_AppKeyMap.Translate(input.wParam) == APP_KEY_HOLD_SWITCH)
        return {};
    if (blocked == USER_OPER_KEY && PUB_IsKeyMessage(input))
        return "Keypad msg(0x%x) is disabled!\r\n";
    if (blocked == USER_OPER_TOUCH && PUB_IsTouchMessage(input))
        return "Touch msg(0x%x) is disabled!\r\n";
    if (blocked == USER_OPER_ALL)
        return "User msg(0x%x) is disabled!\r\n";
    return {};
}

} // namespace

bool qv::filter::LockedWithoutScreen()
{
    return CQV_TopBar::GetValue(TOPBAR_KEY_LOCK) != 0 && !g_AppSharedData.KEYLOCK_DLG_FLAG;
}

bool CQV_Pub::PreTranslateMessage(HWND window, MSG& message, UINT flags)
{
    if (window == 0)
        return true;
    flags |= g_AppSharedData.PRETRANSLATE_FLAGS;

    if (const auto verdict = ServeRequest(window, message, flags))
        return *verdict;
    if (!PUB_IsUserMessage(message))
        return false;
    if (const std::string_view refusal = Refusal(message); !refusal.empty()) {
        qv::Log(refusal, message.message);
        // Or the next short press would be taken for the end of this held one.
        if (message.message == WM_KEYUP)
            g_AppSharedData.KEY_DOWN_COUNT = 0;
        return true;
    }

    if (message.message == WM_KEYDOWN)
        return qv::filter::KeyDown(window, message, flags);
    if (message.message == WM_KEYUP)
        return qv::filter::KeyUp(window, message, flags);
    return qv::filter::Pen(window, message, flags);
}
