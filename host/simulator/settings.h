// What `qvsim set` and `qvsim get` reach: a table of the device's hardware, by name.
#pragma once

#include <string>
#include <string_view>

namespace qv::simulator {

/// Both throw a Refusal for a bad name or value.
void ChangeSetting(std::string_view name, std::string_view value);
std::string ReadSetting(std::string_view name);

/// A line for each name that can be set, or read.
std::string DescribeChangeableSettings();
std::string DescribeReadableSettings();

} // namespace qv::simulator
