// The window that was told of a status item's change may have been closing. The desktop tells the one
// that is in front a moment later, without keeping its own user waiting meanwhile.
#pragma once

#include "core/util/worker.h"

#include <deque>
#include <mutex>

namespace qv::desktop {

class TopBarRelay {
public:
    TopBarRelay();

    /// Changes arrive in their order.
    void Forward(WPARAM item, LPARAM value, bool delayed);

private:
    struct Change {
        WPARAM item = 0;
        LPARAM value = 0;
        DWORD dueTick = 0;
    };

    std::optional<Change> TakeNext();
    void Run();

    std::mutex m_mutex;
    std::deque<Change> m_changes;
    Worker m_worker;
};

} // namespace qv::desktop
