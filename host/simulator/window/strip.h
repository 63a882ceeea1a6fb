// The strip beside the screen: the device's keys, plugs and switches, with their places and shortcuts.
#pragma once

#include "platform/drivers/hardware.h"

#include <span>
#include <string_view>
#include <variant>

namespace qv::simulator {

struct Key {
    UINT code = 0;
};
struct Plug {
    platform::Port port;
    DWORD pluggedIn = 1;
};
/// Each click turns the orientation sensor a quarter further.
struct Tilt {};

struct StripButton {
    RECT place; ///< Within the strip.
    std::u16string_view label;
    std::u16string_view shortcutLabel;
    int shortcut = 0; ///< An SDL key code.
    std::variant<Key, Plug, Tilt, platform::SlideSwitch> action;

    /// Whether the plug is in, the switch set, or the device tilted. A key is never on.
    bool IsOn() const;
    /// Works a plug, a switch or the sensor.
    void Toggle() const;
};

struct StripHeading {
    RECT place;
    std::u16string_view text;
};

inline constexpr SIZE kStripSize{330, 528};
inline constexpr int kStripKeyHeight = 35;

std::span<const StripButton> StripButtons();
std::span<const StripHeading> StripHeadings();

/// Null where there is none.
const StripButton* ButtonAt(POINT inStrip);
const StripButton* ButtonForShortcut(int keyCode);

} // namespace qv::simulator
