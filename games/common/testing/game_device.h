// What the games' tests do to a whole device: change its settings before it starts, and open a game's menu.
#pragma once

#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::games {

using qv::IniValue;
using qv::SetIniValues;

/// Makes the device one without a touch screen.
void WithoutTouch(const DeviceFixture& device);

/// Opens a game's menu by its button, or by the menu key when there is none, and gives the texts drawn
/// until its last entry was.
std::vector<std::string> OpenMenu(DeviceFixture& device, std::optional<POINT> button, std::string_view lastItem);

} // namespace qv::games
