// The pace of the system's motion.
#pragma once

#include "platform/types.h"

#include <functional>

namespace qv {

// Calls `show` 60 times a second with a progress that starts at 0, slows down towards the end and is
// 1 at the last call. A busy device drops frames rather than take longer. `pause` waits between
// frames (by default it sleeps) and gives false to skip to the end.
void Animate(DWORD durationMs, const std::function<void(double progress)>& show,
             const std::function<bool(DWORD ms)>& pause = {});

} // namespace qv
