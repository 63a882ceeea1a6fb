// The way back to the home screen that the tests walking every program take between two programs.
#pragma once

#include "host/simulator/fixture/device.h"

#include <string_view>

namespace qv::walk {

inline constexpr std::string_view kHomeScreen = "CQV_DsktpDlg";

/// Presses home, and exit where home is not enough, until the home screen is in front.
inline void GoHome(DeviceFixture& device)
{
    for (const char* key : {"home", "home", "exit", "exit"}) {
        if (device.Windows().front().title == kHomeScreen)
            return;
        device.Key(key);
        if (device.WaitWindow(kHomeScreen, 5000))
            return;
    }
}

} // namespace qv::walk
