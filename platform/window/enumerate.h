// Finding all windows of a title, where FindWindow gives only the topmost.
#pragma once

#include "platform/window/window.h"

#include <vector>

/// Topmost first.
std::vector<HWND> FindWindows(std::u16string_view title);
