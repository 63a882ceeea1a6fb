// Finds a name in a host folder without regard to letter case. Only the storage layer includes this.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

/// What the device calls a host file: bad bytes and backslashes become U+FFFD.
std::u16string DeviceName(std::string_view hostName);

/// The host's spelling of the name. A large folder is read once and remembered until it changes.
std::optional<std::string> FindInFolder(const std::string& folder, std::u16string_view name);

/// Tells that this process has just made the name, so that filling a folder does not read it over and over.
void NoteNewName(const std::string& folder, const std::string& hostName);

} // namespace qv::platform
