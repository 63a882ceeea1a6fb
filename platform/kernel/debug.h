// The debug output that all processes of a device share (`qvsim log`).
#pragma once

#include <string>
#include <string_view>

/// Appends UTF-8 text in one piece. With QV_DEBUG set, a test also shows it on standard error.
void OutputDebugString(std::string_view text);

namespace qv::platform {

/// The file in a device's home that holds the output since it was last switched on.
std::string DebugLogPath(const std::string& home);

/// The output of this process's device so far.
std::string ReadDebugLog();

} // namespace qv::platform
