#include "apppub/pub/input/filter.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/input/touch_correction.h"
#include "apppub/pub/pub.h"
#include "apppub/savers/saver_titles.h"
#include "core/state/core_ui.h"
#include "core/state/gesture.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/window/window.h"

namespace qv::filter {
namespace {

/// The values of DSBL_TOUCH_IN_STDBY.
enum TouchInStandby { kWakes, kNeverWakes, kWakesUnlessScreenSaver };

void Record(const MSG& message)
{
    const POINT point = PointFromLParam(message.lParam);
    if (message.message == WM_LBUTTONDOWN)
        CQV_Gesture::AddTouchDownPoint(point, message.time);
    else if (message.message == WM_MOUSEMOVE)
        CQV_Gesture::AddTouchMovePoint(point, message.time);
    else
        CQV_Gesture::AddTouchUpPoint(point, message.time);
}

bool TouchWakes()
{
    if (g_AppSharedData.POCKET_STANDBY || g_AppConfig.DSBL_TOUCH_IN_STDBY == kNeverWakes)
        return false;
    return !(IsScreenSaver(GetForegroundWindow()) && g_AppConfig.DSBL_TOUCH_IN_STDBY == kWakesUnlessScreenSaver);
}

bool PenInStandby(const MSG& message, UINT flags)
{
    if (message.message != WM_LBUTTONUP || !TouchWakes())
        return true;
    CQV_Pub::ResetPowerTimer();
    return !(flags & PRETRANS_PASS_WAKE_UP);
}

/// The window whose stroke began outside it: a touch on what its modal dialog holds.
HWND strokeElsewhere = 0;

bool BeginsElsewhere(HWND window, const MSG& message)
{
    const RECT own = GetClientRect(window);
    return !RECT::Of({own.Width(), own.Height()}).Contains(PointFromLParam(message.lParam));
}

/// The user touched the device, though nothing there answers while a dialog holds it: the touch keeps
/// the screen on, or wakes it, and goes no further.
bool PenElsewhere(const MSG& message)
{
    if (message.message == WM_LBUTTONUP)
        strokeElsewhere = 0;
    // Awake, any of it keeps the screen on; in standby, its release wakes the device where touches may.
    if (CQV_Pub::GetSystemState() != SYS_STATE_STANDBY || (message.message == WM_LBUTTONUP && TouchWakes()))
        CQV_Pub::ResetPowerTimer();
    return true;
}

} // namespace

bool Pen(HWND window, MSG& message, UINT flags)
{
    if (message.message == WM_LBUTTONDOWN)
        strokeElsewhere = BeginsElsewhere(window, message) ? window : 0;
    if (message.message == WM_LBUTTONDOWN && strokeElsewhere == 0)
        g_AppSharedData.TOUCH_DOWN_HWND = window;
    if (LockedWithoutScreen())
        return true;
    if (window == strokeElsewhere) {
        if (CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD && g_AppConfig.DSBL_TOUCH_IN_TVOUT)
            return true;
        return PenElsewhere(message);
    }

    CalibrateTouchMsg(message);
    Record(message);
    if (CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD && g_AppConfig.DSBL_TOUCH_IN_TVOUT) {
        Log("Touch msg(0x%x) is disabled in TVOUT mode!\r\n", message.message);
        return true;
    }
    if (CQV_Pub::GetSystemState() == SYS_STATE_STANDBY)
        return PenInStandby(message, flags);

    if (message.message == WM_MOUSEMOVE && CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING))
        Sleep(g_pCoreUI->COM.BKPLAY_SLEEP_MS[CORE_UI::Common::kPauseEachStep]);
    CQV_Pub::ResetPowerTimer();

    // A pop-up whose program was killed could not clear its mark, and must not swallow every touch.
    const HWND popped = g_AppSharedData.POPPED_DIALOG;
    if (popped == window || !IsWindow(popped))
        return false;
    if (message.message == WM_LBUTTONUP)
        PostMessage(popped, WM_PUB_CLOSE_WND);
    return true;
}

void CheckLongPress(HWND window, const MSG& tick, UINT flags)
{
    if (window != g_AppSharedData.TOUCH_DOWN_HWND || static_cast<HWND>(tick.lParam) != window)
        return;
    if (g_AppSharedData.USER_SIMU_TEST.exchange(false))
        Log("CQV_Pub::PreTranslateMessage: Terminate UserSimuTest by long touch!\r\n");

    const bool captures = CaptureScreenKey() != APP_KEY_NONE;
    const bool slow =
        (captures || flags & PRETRANS_SLOW_LONG_PRESS) && CQV_Gesture::CheckTouchLongPress(LONGPRESS_SLOW);
    if (!slow && !(flags & PRETRANS_QUICK_LONG_PRESS && CQV_Gesture::CheckTouchLongPress(LONGPRESS_QUICK)))
        return;

    if (captures)
        CaptureScreenToFile();
    if (GetForegroundWindow() == window)
        PostMessage(window, WM_PUB_TOUCH_LONG_PRESS, 0, LParamFromPoint(CQV_Gesture::GetLastPosition()));
}

} // namespace qv::filter
