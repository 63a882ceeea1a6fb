// The panel: its back light, its layers and its orientation.
#include "apppub/pub/hardware/device_api.h"

#include "apppub/pub/hardware/device_state.h"
#include "apppub/pub/hardware/display_recovery.h"
#include "apppub/pub/pub.h"
#include "core/lists/pop_menu_data.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/graphics/display.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/process.h"

using qv::Hardware;

namespace {

/// LCD_PARAM values are shown to the panel as percentages of their LCD_MAX_VAL.
constexpr DWORD kPercent = 100;

// The driver is handed the address of this function's own copy of the value. Only a positive
// result counts as success.
bool WriteEscape(int escape, DWORD value)
{
    return ExtEscape(escape, &value) > 0;
}

// Wraps WriteEscape with a log line before and after; the operation and the action serve only as
// text for the messages.
bool Escape(std::string_view operation, DisplayEscape escape, DWORD value, std::string_view action)
{
    qv::Log("%s: To set as %d...!\r\n", operation, value);
    if (!WriteEscape(escape, value))
        return qv::HardwareFailure(qv::Format("%s: %s failed!\r\n", operation, action));
    qv::Log("%s: OK!\r\n", operation);
    return true;
}

// The default turn is added because the panel itself may be mounted turned. Only the parity
// matters: with a default of 1, turn 0 lies across and turn 1 does not.
bool LiesAcross(int rotate)
{
    return (rotate + g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation]) % 2 != 0;
}

bool TurnBySoftware(LCD_ROTATE rotate, WORD mode, std::string_view step)
{
    // Indexed by quarter turns, which run opposite to the DMDO values: 1 gives DMDO_270. The turn
    // must be 0 to 3.
    constexpr DWORD kDegrees[] = {DMDO_0, DMDO_270, DMDO_180, DMDO_90};
    return ChangeDisplaySettingsEx({.dmFields = DM_DISPLAYORIENTATION, .dmDisplayOrientation = kDegrees[rotate]})
               == DISP_CHANGE_SUCCESSFUL
           || qv::HardwareFailure(
               qv::Format("CQV_DeviceAPI::ChangeDisplaySettingsEx(%d %d) %s failed!\r\n", rotate, mode, step));
}

// The driver is told only a size, swapped when the picture lies across. With a panel of 800 x 480
// and a default turn of 0, turn 1 asks for 480 x 800.
bool TurnByHardware(LCD_ROTATE rotate, WORD mode, std::string_view step)
{
    DWORD width = g_PubUI.LCD.SIZE.cx, height = g_PubUI.LCD.SIZE.cy;
    if (LiesAcross(rotate))
        std::swap(width, height);
    return ChangeDisplaySettingsEx({DM_PELSWIDTH | DM_PELSHEIGHT, width, height}) == DISP_CHANGE_SUCCESSFUL
           || qv::HardwareFailure(qv::Format("CQV_DeviceAPI::ChangeDisplaySettingsEx(%d %d, %d x %d) %s failed!\r\n",
                                             rotate, mode, width, height, step));
}

bool Turn(LCD_ROTATE rotate, WORD mode)
{
    if (mode == LCD_ROTATE_BY_SW || mode == LCD_ROTATE_BY_APP)
        return TurnBySoftware(rotate, mode, "BY_SW");
    if (mode == LCD_ROTATE_BY_HW)
        return TurnByHardware(rotate, mode, "BY_HW");
    if (mode != LCD_ROTATE_BY_HW_SW)
        return qv::HardwareFailure(
            qv::Format("CQV_DeviceAPI::ChangeDisplaySettingsEx invalid byRotateMode: %d\r\n", mode));

    // The combined mode knows only two turns, and the way back mirrors the way there: hardware
    // then software for 90, software then hardware for 0. If the first half fails, the second is
    // not tried.
    if (rotate == LCD_ROTATE_90)
        return TurnByHardware(rotate, mode, "BY_HW_SW:HW") && TurnBySoftware(rotate, mode, "BY_HW_SW:SW");
    if (rotate == LCD_ROTATE_0)
        return TurnBySoftware(rotate, mode, "BY_HW_SW:SW") && TurnByHardware(rotate, mode, "BY_HW_SW:HW");
    return qv::HardwareFailure(
        qv::Format("CQV_DeviceAPI::ChangeDisplaySettingsEx not support uLcdOrientation: %d\r\n", rotate));
}

} // namespace

UINT CQV_DeviceAPI::SetLCDParam(UINT index, UINT value, bool save, bool gradual)
{
    // The index is checked before it is used to read the table, and a maximum of 0 must return
    // here because it is the divisor further down.
    if (index >= LCD_PARAM_COUNT || g_AppConfig.LCD_MAX_VAL[index] == 0)
        return value;
    if (GetTvOutType() != TVOUT_LCD) {
        qv::Log("SetLCDParam: Can't set LCD param when in TVOUT mode!\r\n");
        return value;
    }

    const int escape = ESC_LCD_BACKLIGHT + static_cast<int>(index);
    DWORD& saved = g_PubSetting.LCD_PARAM[index];
    // Clamped before the percentage is taken, so the target is at most 100. With a maximum of 20,
    // a value of 15 becomes 75.
    value = std::min<UINT>(value, g_AppConfig.LCD_MAX_VAL[index]);
    const DWORD target = kPercent * value / g_AppConfig.LCD_MAX_VAL[index];

    const auto [fadeSteps, pauseMs] = g_AppConfig.LCD_CHG_PARAM;
    // A fade needs a request, a value other than the saved one and no music playing. At least one
    // step remains, so the loop always writes.
    int steps =
        gradual && saved != value && !CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING) ? std::max<int>(fadeSteps, 1) : 1;
    DWORD current = target;
    // Without the old value there is nothing to fade from. The single step then lands on the
    // target whatever current holds, as the full difference is added to it.
    if (!qv::Succeeded(ExtEscape(escape, nullptr, &current) > 0, "SetLCDParam: Get old real value failed!\r\n"))
        steps = 1;

    qv::Log("SetLCDParam: To set LCD param[%d] from %d to %d!\r\n", index, current, target);
    for (int step = 1; step <= steps; ++step) {
        // The difference is made signed so that fading down works: from 80 to 20 in three steps
        // gives 60, 40 and 20. Multiplying before dividing makes the last step hit the target
        // exactly.
        if (!WriteEscape(escape, current + static_cast<int>(target - current) * step / steps)) {
            // When a step fails, the target is tried once directly, and the caller gets the saved
            // value.
            WriteEscape(escape, target);
            qv::Log("SetLCDParam: Set LCD param as %d failed!\r\n", target);
            return saved;
        }
        if (step < steps)
            Sleep(pauseMs);
    }
    // Without save the stored value stays untouched, which lets the brightness menu return to it
    // after a preview.
    if (save)
        saved = value;
    return value;
}

UINT CQV_DeviceAPI::GetBrightnessMenu(CQV_PopMenuData& menu)
{
    const int lowest = g_AppConfig.LCD_MIN_VAL[LCD_BACKLIGHT];
    // The menu has steps + 1 items, and item i stands for lowest + i. From 2 to 10 there are 8
    // steps and 9 items: the minimum, levels 1 to 7 and the maximum.
    const int steps = g_AppConfig.LCD_MAX_VAL[LCD_BACKLIGHT] - lowest;
    menu.RemoveAll();
    if (steps <= 0)
        return 0;

    const auto add = [&](const std::u16string& text) { menu.AddItem(text, WM_PUB_BRIGHTNESS_MENU_ITEM); };
    add(g_pPubLangIni->ReadText("SCREEN", "BRIGHTNESS_MIN"));
    for (int level = 1; level < steps; ++level)
        add(qv::Format(u"%s%d", g_pPubLangIni->ReadText("SCREEN", "BRIGHTNESS_LEVEL"), level));
    add(g_pPubLangIni->ReadText("SCREEN", "BRIGHTNESS_MAX"));

    // The saved value may lie outside the configured range, so the focus is clamped to an existing
    // item.
    menu.SetFocusItem(std::clamp(static_cast<int>(g_PubSetting.LCD_PARAM[LCD_BACKLIGHT]) - lowest, 0, steps), true);
    // lowest is captured by value because the callback runs after this function has returned.
    // Moving the focus previews without saving, a click saves, and cancelling sets the saved value
    // again.
    menu.SetCallBack([lowest](int event, int item) {
        if (event == CTL_NOTIFY_CHANGED || event == CTL_NOTIFY_CLICK)
            SetLCDParam(LCD_BACKLIGHT, lowest + item, event == CTL_NOTIFY_CLICK);
        else if (event == CTL_NOTIFY_CANCEL)
            SetLCDParam(LCD_BACKLIGHT, g_PubSetting.LCD_PARAM[LCD_BACKLIGHT], true);
    });
    return menu.GetCount();
}

bool CQV_DeviceAPI::HideMainOsd(bool hide)
{
    // False also comes back when the layer is already in the wanted state. The record changes only
    // after the driver has accepted the change.
    if (hide == MainOsdIsHiden() || !Escape("HideMainOsd", ESC_HIDE_MAIN_LAYER, hide, "Hide main OSD"))
        return false;
    Hardware().g_MainOsdHidden = hide;
    // Notes which process changed the display, so that ReclaimDisplay can tell when that process
    // has ended.
    Hardware().displayOwner = GetCurrentProcessId();
    return true;
}

bool CQV_DeviceAPI::MainOsdIsHiden()
{
    return Hardware().g_MainOsdHidden;
}

bool CQV_DeviceAPI::SetOsdParam(DWORD param)
{
    return Escape("SetOsdParam", ESC_OSD_PARAM, param, "Set OSD param");
}

bool CQV_DeviceAPI::TurnsOsdWithScreen(WORD mode)
{
    // Turning by hardware and software together is left to the driver only on the panel.
    return mode == LCD_ROTATE_BY_APP || (mode == LCD_ROTATE_BY_HW_SW && GetTvOutType() == TVOUT_LCD);
}

bool CQV_DeviceAPI::SetDispVersion(DWORD version)
{
    return Escape("SetDispVersion", ESC_DISPLAY_VERSION, version, "Set DispVersion");
}

bool CQV_DeviceAPI::LoadDevices()
{
    return Escape("LoadDevices", ESC_LOAD_DEVICES, 1, "Load devices");
}

bool CQV_DeviceAPI::SetTvOutBkgnd(COLORREF color)
{
    return Escape("SetTvOutBkgnd", ESC_TV_BACKGROUND, color, "Set TV out bkgnd");
}

bool CQV_DeviceAPI::SetLcdOrientation(int quarterTurns, WORD mode, bool force)
{
    // Takes any number of quarter turns, also negative ones: 5 becomes 1 and -1 becomes 3.
    const auto rotate = static_cast<LCD_ROTATE>(quarterTurns & LCD_ROTATE_MASK);
    // Only the turn is compared. The same turn in another mode does nothing unless forced.
    if (!force && rotate == GetLcdOrientation())
        return true;
    qv::Log("CQV_DeviceAPI::SetLcdOrientation(%d), ByHardward: %d!\r\n", rotate, mode);
    if (!Turn(rotate, mode))
        return false;

    // Recorded only after the turn succeeded, so a failure leaves the previous turn and mode on
    // record.
    Hardware().g_LcdRotate = rotate;
    Hardware().g_LcdRotateMode = mode;
    Hardware().displayOwner = GetCurrentProcessId();
    // Both modes change the screen's width and height, which windows have to learn about.
    if (mode == LCD_ROTATE_BY_HW || mode == LCD_ROTATE_BY_HW_SW)
        CQV_Pub::PostMessageToWindow(WM_PUB_LCD_ROTATED);
    return true;
}

LCD_ROTATE CQV_DeviceAPI::GetLcdOrientation(WORD* mode)
{
    if (mode)
        *mode = Hardware().g_LcdRotateMode;
    return Hardware().g_LcdRotate;
}

bool CQV_DeviceAPI::IsLcdVerticalRotated()
{
    return LiesAcross(Hardware().g_LcdRotate) && Hardware().g_LcdRotateMode != LCD_ROTATE_BY_HW_SW;
}

void qv::ResetDisplay()
{
    // A record that says otherwise has lived through it all, and is right.
    if (CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD || Hardware().displayOwner != 0)
        return;
    // Written straight to the driver: HideMainOsd would do nothing when the record already says
    // shown, and both it and SetLcdOrientation would name this process as owner.
    WriteEscape(ESC_OUTPUT_TYPE, TVOUT_LCD);
    WriteEscape(ESC_HIDE_MAIN_LAYER, false);
    Turn(LCD_ROTATE_0, LCD_ROTATE_BY_HW_SW);
}

void qv::ReclaimDisplay()
{
    DWORD owner = Hardware().displayOwner;
    const DWORD self = GetCurrentProcessId();
    // Several processes may find the same dead owner. The exchange succeeds for one of them, which
    // goes on to restore the display; the others return.
    if (owner == 0 || owner == self || IsAlive(owner) || !Hardware().displayOwner.compare_exchange_strong(owner, self))
        return;

    const auto [wantedTurn, wantedMode] = g_PubUI.LCD.DEF_ROTATE_MODE;
    // A turn has to be undone in the mode that made it, since the combined mode needs both halves
    // taken back. Only then is the default turn set in its own mode.
    if (const WORD mode = Hardware().g_LcdRotateMode; mode != wantedMode)
        CQV_DeviceAPI::SetLcdOrientation(LCD_ROTATE_0, mode);
    CQV_DeviceAPI::SetLcdOrientation(wantedTurn, wantedMode);
    CQV_DeviceAPI::HideMainOsd(false);
    g_PubSetting.LCD_ROTATING = false;
}
