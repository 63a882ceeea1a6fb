// Lets the tester pick a key script, and plays it into whatever program is in front until it ends or
// a long touch aborts it. The service mode ends afterwards.
#pragma once

#include "platform/types.h"

#include <functional>

namespace qv::engmode {

void RunKeyScript(HWND dialog, const std::function<void()>& redraw);

} // namespace qv::engmode
