// Where the device's files lie on the host: for loaders, and for libraries that open files themselves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

/// The host's name for a file or folder whose parent exists; it need not exist itself. Nothing, and
/// the last error, for a path that leads to no such place. Write through qv::File where you can: only
/// it heeds the volume's capacity, and what is written otherwise counts only from the next measure.
std::optional<std::string> HostPath(std::u16string_view devicePath);

/// The same for a program that must exist, which the host is then allowed to run.
std::optional<std::string> HostProgramPath(std::u16string_view devicePath);

} // namespace qv::platform
