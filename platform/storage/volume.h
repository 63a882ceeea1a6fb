// The device's volumes: their room, the stores that they lie on, and formatting.
#pragma once

#include "platform/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct DiskSpace {
    std::uint64_t total = 0;
    std::uint64_t free = 0;
};

} // namespace qv

/// Of the volume that the path's first component names; nothing when that is not mounted.
std::optional<qv::DiskSpace> GetDiskFreeSpaceEx(std::u16string_view path);

struct PARTINFO {
    std::u16string szPartitionName;
    std::u16string szFileSys;
    std::u16string szVolumeName; ///< "Storage Card"
};

struct STOREINFO {
    std::u16string szDeviceName; ///< For OpenStore (platform/drivers/driver.h): "DSK1:"
    std::u16string szStoreName;
    std::vector<PARTINFO> partitions;
};

namespace qv {

/// Two names of the internal flash, and the device names of the other stores, for OpenStore.
inline constexpr std::u16string_view kInternalDiskStore = u"DSK1:";
inline constexpr std::u16string_view kFlashStore = u"MSFlash";
inline constexpr std::u16string_view kCardStore = u"DSK2:";
inline constexpr std::u16string_view kUsbDiskStore = u"DSK3:";

/// The stores that hold a mounted volume. The operating-system image lies on none.
std::vector<STOREINFO> ListStores();

/// Dismounts the volume of a partition, empties it and mounts it again. The name may be in any letter
/// case and between separators.
bool FormatVolume(std::u16string_view volumeName);

} // namespace qv
