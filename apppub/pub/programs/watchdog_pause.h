// Keeps the launcher's watchdog off for a scope that blocks the message loop.
#pragma once

#include "apppub/pub/pub.h"

namespace qv {

class [[nodiscard]] WatchdogPause {
public:
    WatchdogPause() { CQV_Pub::DisableSoftWatchDog(true); }
    WatchdogPause(const WatchdogPause&) = delete;
    WatchdogPause& operator=(const WatchdogPause&) = delete;
    ~WatchdogPause() { CQV_Pub::DisableSoftWatchDog(false); }
};

} // namespace qv
