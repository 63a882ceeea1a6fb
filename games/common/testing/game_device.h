// What the games' tests do to a whole device: change its settings before it starts, and open a game's menu.
#pragma once

#include "host/simulator/fixture/device.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::games {

/// A key of an INI file and its new value.
using IniValue = std::pair<std::string_view, std::string_view>;

/// Gives keys of a device's INI file new values; a comment after a value stays. A key that is not
/// there fails the test.
void SetIniValues(const DeviceFixture& device, std::string_view path, std::span<const IniValue> values);

/// Makes the device one without a touch screen.
void WithoutTouch(const DeviceFixture& device);

/// Opens a game's menu by its button, or by the menu key when there is none, and gives the texts drawn
/// until its last entry was.
std::vector<std::string> OpenMenu(DeviceFixture& device, std::optional<POINT> button, std::string_view lastItem);

} // namespace qv::games
