// The debug output that all processes of a device share (`qvsim log`).
#pragma once

#include <string_view>

/// Appends UTF-8 text in one piece.
void OutputDebugString(std::string_view text);
