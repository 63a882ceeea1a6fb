// The removable storages that the last listing of the root found, in whichever process.
#pragma once

#include "platform/text/fixed_string.h"

namespace qv {

struct StorageCounts {
    WORD g_SdCardDiskNum = 0;
    WORD g_UsbDiskNum = 0;
    /// Of the first USB disk.
    FixedPath g_UsbDiskPath;
};

StorageCounts& ListedStorages();

} // namespace qv
