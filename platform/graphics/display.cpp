/*
 * Keeps the display's mode and driver settings in one state that the device's processes share, and
 * answers the calls that read or change them. A mode change is merged into the current mode,
 * checked as a whole and only then stored by SetMode. An escape is looked up by number and goes to
 * the table of plain settings, to the scaler's linked pair or to a fixed answer. Changes are made
 * under the display's lock, while the screen size can be read without it because the mode is a
 * single atomic value.
 */
#include "platform/graphics/display.h"

#include "platform/drivers/hardware.h"
#include "platform/graphics/display_state.h"
#include "platform/kernel/device.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/shared_memory.h"
#include "platform/window/layout.h"

#include <algorithm>
#include <mutex>

using namespace qv::platform;

namespace {

constexpr int kEscapeDone = 1;
constexpr int kEscapeUnknown = 0;
constexpr int kEscapeRefused = -1;

// An escape that does no more than read or write one number: the greatest value it takes, and the
// member of DisplaySettings that holds it.
struct Setting {
    DisplayEscape escape;
    DWORD largest;
    DWORD DisplaySettings::*value;
};
constexpr Setting kSettings[] = {
    {ESC_LCD_BACKLIGHT, 100, &DisplaySettings::backLight},
    {ESC_LCD_CONTRAST, 100, &DisplaySettings::contrast},
    {ESC_LCD_SATURATION, 100, &DisplaySettings::saturation},
    {ESC_HIDE_MAIN_LAYER, 1, &DisplaySettings::mainLayerHidden},
    {ESC_OUTPUT_TYPE, 6, &DisplaySettings::outputType},
    {ESC_TV_BACKGROUND, RGB(255, 255, 255), &DisplaySettings::tvBackground},
    {ESC_VIDEO_LAYER_INDEX, DWORD(qv::Layer::Controls), &DisplaySettings::videoLayerIndex},
};

/// These prepare hardware for work that this display is always ready to do.
constexpr DisplayEscape kPreparations[] = {ESC_OSD_PARAM, ESC_LOAD_DEVICES, ESC_DISPLAY_VERSION};

int Exchange(const Setting& setting, const DWORD* input, DWORD* output)
{
    // With an input, only its value is judged; without one there must be an output to fill. A
    // backlight of 101 is refused here, before anything has changed.
    if (input ? *input > setting.largest : !output)
        return kEscapeRefused;
    DisplayState& display = Display();
    const std::lock_guard lock(display.mutex);
    if (input) {
        display.settings.*setting.value = *input;
        display.changed.Notify();
    }
    // Read after the write and under the same lock, so a caller that passes both gets its own new
    // value back.
    if (output)
        *output = display.settings.*setting.value;
    return kEscapeDone;
}

/// The image-scaling engine runs only while it has its buffer; taking the buffer back switches it off.
int ExchangeScaler(int escape, const DWORD* input, DWORD* output)
{
    DisplayState& display = Display();
    const std::lock_guard lock(display.mutex);
    DisplaySettings& settings = display.settings;
    const bool isBuffer = escape == ESC_SCALER_BUFFER;
    if (input) {
        // The buffer takes 0 or 2 and nothing between. The switch takes 0 or 1, and 1 only while
        // the buffer is there: it is refused at first, and accepted once ESC_SCALER_BUFFER has
        // been sent a 2.
        if (isBuffer ? *input != SCALER_BUFFER_TAKEN && *input != SCALER_BUFFER_GIVEN
                     : *input > 1 || (*input != 0 && !settings.scalerBuffer))
            return kEscapeRefused;
        (isBuffer ? settings.scalerBuffer : settings.scalerEnabled) = *input;
        // Without this the engine would still count as enabled after losing its buffer, a state
        // that the check above never lets a caller ask for.
        if (isBuffer && *input == SCALER_BUFFER_TAKEN)
            settings.scalerEnabled = 0;
    } else if (!output) {
        return kEscapeRefused;
    }
    if (output)
        *output = isBuffer ? settings.scalerBuffer : settings.scalerEnabled;
    return kEscapeDone;
}

int Answer(DWORD value, DWORD* output)
{
    if (!output)
        return kEscapeRefused;
    *output = value;
    return kEscapeDone;
}

// Merges the flagged fields into a copy of the mode, and gives nothing if the result is not a
// usable mode, so the caller's mode stays whole.
std::optional<DisplayMode> Changed(DisplayMode mode, const DEVMODE& change)
{
    const DWORD width = change.dmFields & DM_PELSWIDTH ? change.dmPelsWidth : mode.width;
    const DWORD height = change.dmFields & DM_PELSHEIGHT ? change.dmPelsHeight : mode.height;
    // Comparing by shorter and longer side allows either orientation: 720 by 1280 passes, but 1280
    // by 800 fails because 800 is more than 720.
    const auto [shorter, longer] = std::minmax(width, height);
    if (shorter == 0 || shorter > DWORD{qv::kLargestScreen.cy} || longer > DWORD{qv::kLargestScreen.cx})
        return {};
    // The limits above have made sure that both sides fit a WORD.
    mode.width = static_cast<WORD>(width);
    mode.height = static_cast<WORD>(height);

    if (change.dmFields & DM_DISPLAYORIENTATION) {
        // The place in this array, not the constant itself, counts the quarter turns: DMDO_270 is
        // 4 but stands at index 3, which gives 270 degrees. A 3 is not found and is refused.
        constexpr std::array kQuarterTurns{DMDO_0, DMDO_90, DMDO_180, DMDO_270};
        const auto found = std::ranges::find(kQuarterTurns, change.dmDisplayOrientation);
        if (found == kQuarterTurns.end())
            return {};
        mode.rotation = 90 * static_cast<DWORD>(found - kQuarterTurns.begin());
    }
    return mode;
}

/// The caller holds the display's lock.
void SetMode(DisplayState& display, DisplayMode mode)
{
    // The new mode must be stored first, since MainLayer takes its size from it. A half turn keeps
    // the size and so the picture; a quarter turn makes 800 by 480 into 480 by 800, where the old
    // rows would no longer line up.
    if (display.mode.exchange(mode).ScreenSize() != mode.ScreenSize())
        qv::FillPixels(display.MainLayer(), 0);
    SetWindowScreenSize(mode.ScreenSize());
    display.changed.Notify();
}

void ResetDisplay()
{
    DisplayState& display = Display();
    const std::lock_guard lock(display.mutex);
    display.settings = {};
    // Clears the whole array, since SetMode fills only the part in use and only when the size
    // changes.
    display.pixels.fill(0);
    SetMode(display, {});
}

const RebootHook kResetDisplay(&ResetDisplay);

} // namespace

DisplayState& qv::platform::Display()
{
    static DisplayState& display = Shared<DisplayState>("display", SharedLifetime::Device);
    return display;
}

SIZE qv::ScreenSize()
{
    return Display().mode.load().ScreenSize();
}

LONG ChangeDisplaySettingsEx(const DEVMODE& change)
{
    DisplayState& display = Display();
    // Held from reading the old mode to storing the new one, so that two programs changing
    // different fields cannot undo each other's change.
    const std::lock_guard lock(display.mutex);
    const std::optional<DisplayMode> mode = Changed(display.mode, change);
    if (!mode)
        return DISP_CHANGE_BADMODE;
    SetMode(display, *mode);
    return DISP_CHANGE_SUCCESSFUL;
}

int ExtEscape(int escape, const DWORD* input, DWORD* output)
{
    if (const auto setting = std::ranges::find(kSettings, escape, &Setting::escape); setting != std::end(kSettings))
        return Exchange(*setting, input, output);
    // An address that is recognised is given back unchanged; a missing or unknown one is refused.
    if (escape == ESC_PHYSICAL_ADDRESS)
        return input && FromPhysicalAddress(*input) ? Answer(*input, output) : kEscapeRefused;
    if (escape == ESC_HDMI_STATE)
        return Answer(GetPort(Port::Hdmi), output);
    if (escape == ESC_ENABLE_SCALER || escape == ESC_SCALER_BUFFER)
        return ExchangeScaler(escape, input, output);
    // Preparations succeed without touching the output.
    return std::ranges::count(kPreparations, escape) > 0 ? kEscapeDone : kEscapeUnknown;
}
