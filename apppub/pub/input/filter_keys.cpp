#include "apppub/pub/input/filter.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/input/power.h"
#include "apppub/pub/pub.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/window/window.h"

#include <utility>

namespace qv::filter {
namespace {

/// The bits of KEY_TRANS.ROTATE_KEY_DEF.
constexpr BYTE kSwapUpDown = 0x01;
constexpr BYTE kSwapLeftRight = 0x02;

/// The second value of KEY_UNLOCK_KEY.
enum UnlockOn : WORD { kUnlockOnKeyDown, kUnlockOnKeyUp };

bool IsDirection(WPARAM key)
{
    return key <= APP_KEY_RIGHT;
}

bool InStandby()
{
    return CQV_Pub::GetSystemState() == SYS_STATE_STANDBY;
}

bool OnTv()
{
    return CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD;
}

/// Turns the board's code into an application key; gives the verdict on the keys that end here.
std::optional<bool> MapKey(HWND window, MSG& message, UINT flags)
{
    message.wParam = g_AppKeyMap.Translate(message.wParam);
    if (message.wParam == APP_KEY_NONE)
        return true;
    if (message.wParam != APP_KEY_HOME_OR_STANDBY)
        return std::nullopt;

    if (flags & PRETRANS_PASS_STANDBY_KEY)
        return false;
    if (InStandby())
        return true;
    if (window == g_AppSharedData.DSKTP_HWND)
        EnterStandby();
    else
        CQV_Pub::ReturnHome(APP_KEY_HOME_OR_STANDBY);
    return true;
}

bool IsUnlockKey(WPARAM key, UnlockOn moment)
{
    const auto& [unlockKey, unlockOn] = g_AppConfig.KEY_MAPPING.KEY_UNLOCK_KEY;
    return key == unlockKey && unlockOn == moment;
}

void Unlock()
{
    CQV_Pub::PostTopBarMessage(TOPBAR_KEY_LOCK, 0);
    CQV_Pub::DisableAutoKeyLock(false);
}

bool IsCameraKeyThroughLock(WPARAM key)
{
    return g_PubUI.KEY_LOCK.ENABLE_CAMERA && key >= APP_KEY_SHUTTER && key <= APP_KEY_CAMERA_MODE_SWITCH;
}

bool CameraSwitchLeavesPrograms()
{
    return g_PubUI.COM.EXIT_CAM_SWITCH_KEY && CQV_DeviceAPI::GetUsbState() != USB_STATE_CONNECTED;
}

bool LaunchCamera(WPARAM key)
{
    g_AppSharedData.LAUNCH_KEY = static_cast<DWORD>(key);
    CQV_Pub::PostMessageToWindow(WM_PUB_OPEN_CAMERA);
    return true;
}

bool GoHome(HWND window, MSG& message, UINT flags)
{
    if (flags & PRETRANS_PASS_RETURN_HOME) {
        message.message = WM_PUB_RETURN_HOME;
        return false;
    }
    if (window != g_AppSharedData.DSKTP_HWND)
        CQV_Pub::ReturnHome();
    return true;
}

/// False where the configuration leaves switching to the programs.
bool SwitchOutput(std::optional<TVOUT_TYPE> type)
{
    const BYTE switching = g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING];
    if (switching == TVOUT_BY_DISPLAY_MODE) {
        if (type)
            CQV_Pub::PostMessageToWindow(WM_PUB_CHANGE_TVOUT, {}, *type);
    } else if (switching == TVOUT_BY_ESCAPE_ONLY) {
        if (type)
            CQV_DeviceAPI::SetTvOutType(*type);
        if (type == TVOUT_LCD)
            CQV_Pub::PostMessageToFrgndWindow(WM_PUB_TVOUT_SWITCHED);
        CQV_Pub::ResetPowerTimer();
    }
    return switching == TVOUT_BY_DISPLAY_MODE || switching == TVOUT_BY_ESCAPE_ONLY;
}

/// Back to the panel, or else to whichever cable is plugged in.
std::optional<TVOUT_TYPE> OtherOutput()
{
    const auto [composite, hdmi] = g_AppConfig.TVOUT_DEF_TYPE;
    if (OnTv())
        return TVOUT_LCD;
    if (CQV_DeviceAPI::CheckHDMI())
        return static_cast<TVOUT_TYPE>(hdmi);
    if (CQV_DeviceAPI::CheckTvOut())
        return static_cast<TVOUT_TYPE>(composite);
    return std::nullopt;
}

WPARAM ForOrientation(WPARAM key)
{
    const LCD_ROTATE orientation = CQV_DeviceAPI::GetLcdOrientation();
    if (orientation == LCD_ROTATE_0 || !IsDirection(key))
        return key;
    constexpr APP_KEY kOpposite[] = {APP_KEY_DOWN, APP_KEY_UP, APP_KEY_RIGHT, APP_KEY_LEFT};
    const BYTE pair = key <= APP_KEY_DOWN ? kSwapUpDown : kSwapLeftRight;
    return g_AppConfig.KEY_TRANS.ROTATE_KEY_DEF[orientation] & pair ? WPARAM{kOpposite[key]} : key;
}

/// What a key means once it has passed the locks.
bool PreTranslateKey(HWND window, MSG& message, UINT flags)
{
    const bool held = message.message == WM_KEYDOWN;
    if (g_PubSetting.KEY_TONE_ON && !(flags & PRETRANS_NO_KEY_TONE) && (held || message.lParam == 0))
        PlayKeyTone();

    WPARAM& key = message.wParam;
    key = ForOrientation(key);
    if (flags & PRETRANS_TURN_DIRECTIONS && IsDirection(key)) {
        constexpr APP_KEY kTurned[] = {APP_KEY_LEFT, APP_KEY_RIGHT, APP_KEY_UP, APP_KEY_DOWN};
        key = kTurned[key];
    }
    if (key >= APP_KEY_SHUTTER && key <= APP_KEY_LAST_LAUNCH && !(flags & PRETRANS_NO_CAMERA_KEYS))
        return LaunchCamera(key);
    if (key == APP_KEY_HOME)
        return GoHome(window, message, flags);

    const bool tvKeys = !(flags & PRETRANS_NO_TVOUT_KEYS);
    if (held) {
        // One picture for each press: the key-downs that a hold repeats take none.
        if (key == CaptureScreenKey() && message.lParam == 1)
            CaptureScreenToFile();
        if (key == g_AppConfig.KEY_MAPPING.TVOUT_OFF_KEY && tvKeys && OnTv()) {
            if (SwitchOutput(TVOUT_LCD))
                return true;
        } else if (key == g_AppConfig.KEY_MAPPING.HOME_KEY && !(flags & PRETRANS_NO_HOME_KEY)
                   && GetForegroundWindow() != g_AppSharedData.DSKTP_HWND) {
            return GoHome(window, message, flags);
        }
    }

    if (key != APP_KEY_TVOUT || !tvKeys || g_AppConfig.TVOUT_TYPE_NUM == 0)
        return false;
    SwitchOutput(OtherOutput());
    return true;
}

} // namespace

bool KeyDown(HWND window, MSG& message, UINT flags)
{
    Log("WM_KEYDOWN, wParam: %d!\r\n", message.wParam);
    if (const auto verdict = MapKey(window, message, flags))
        return *verdict;

    WPARAM& key = message.wParam;
    DWORD& repeats = g_AppSharedData.KEY_DOWN_COUNT;
    if (IsDirection(key) && g_AppSharedData.USER_SIMU_TEST.exchange(false))
        Log("CQV_Pub::PreTranslateMessage: Terminate UserSimuTest by long key!\r\n");

    if (LockedWithoutScreen()) {
        if (IsUnlockKey(key, kUnlockOnKeyDown)) {
            Unlock();
            ++repeats;
            return true;
        }
        if (key != APP_KEY_POWER && !IsCameraKeyThroughLock(key))
            key = APP_KEY_LOCKED;
    }

    switch (key) {
    case APP_KEY_POWER:
        if (!(flags & PRETRANS_NO_POWER_KEY)) {
            CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "APP_KEY_POWER Power Off\r\n");
            SystemPowerOff(0, true);
        }
        ++repeats;
        return true;
    case APP_KEY_CAMERA_SWITCH:
        if (!(flags & PRETRANS_NO_CAMERA_KEYS) || CameraSwitchLeavesPrograms())
            return LaunchCamera(key);
        break;
    case APP_KEY_HOLD_SWITCH:
        if (!CQV_TopBar::GetValue(TOPBAR_KEY_LOCK))
            CQV_Pub::PostMessageToFrgndWindow(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_KEY_LOCK);
        return true;
    default:
        // The device wakes when the key is released.
        if (InStandby())
            return true;
        // A slide switch stays down without repeating: it is no held key, and the next key's release is its own.
        if (key != APP_KEY_CAMERA_MODE_SWITCH && key != APP_KEY_FUNC_SWITCH)
            ++repeats;
    }

    message.lParam = repeats;
    CQV_Pub::ResetPowerTimer();
    if (key == g_AppConfig.KEY_MAPPING.POPMENU_LONGKEY) {
        message.message = WM_KEYUP;
        message.lParam = 0;
        key = g_AppConfig.KEY_MAPPING.POPMENU_KEY;
        return false;
    }
    return PreTranslateKey(window, message, flags);
}

bool KeyUp(HWND window, MSG& message, UINT flags)
{
    Log("WM_KEYUP, wParam: %d!\r\n", message.wParam);
    if (const auto verdict = MapKey(window, message, flags))
        return *verdict;

    WPARAM& key = message.wParam;
    if (LockedWithoutScreen()) {
        if (key == APP_KEY_HOLD_SWITCH || IsUnlockKey(key, kUnlockOnKeyUp))
            Unlock();
        else if (!IsCameraKeyThroughLock(key))
            key = APP_KEY_LOCKED;
    }
    if (key == APP_KEY_CAMERA_SWITCH && CameraSwitchLeavesPrograms()) {
        CQV_Pub::ReturnHome();
        return true;
    }

    const DWORD repeats = std::exchange(g_AppSharedData.KEY_DOWN_COUNT, 0);
    if (key != APP_KEY_CAMERA_SWITCH && InStandby()) {
        // Releasing the held key that brought the standby must not end it.
        if (repeats == 0)
            CQV_Pub::ResetPowerTimer();
        return !(flags & PRETRANS_PASS_WAKE_UP);
    }

    message.lParam = repeats;
    CQV_Pub::ResetPowerTimer();
    if (repeats != 0 && (!(flags & PRETRANS_PASS_HELD_KEY_UP) || key == g_AppConfig.KEY_MAPPING.POPMENU_LONGKEY))
        return true;
    return PreTranslateKey(window, message, flags);
}

} // namespace qv::filter
