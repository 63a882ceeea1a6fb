// A disk shows up in the root folder some time after its driver's event. This waits for that, and then
// tells the windows that list files.
#pragma once

#include "apppub/pub/hardware/device_types.h"

#include <array>

namespace qv::desktop {

class DiskWatch {
public:
    /// Looks now and then once a second, that many times in all, until the number of such disks changes.
    void Watch(EXT_STORAGE storage, int rounds);
    void CheckDiskList();

private:
    std::array<int, EXT_STORAGE_COUNT> m_rounds{};
    std::array<int, EXT_STORAGE_COUNT> m_seen{};
};

} // namespace qv::desktop
