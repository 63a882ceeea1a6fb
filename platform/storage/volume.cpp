#include "platform/storage/volume.h"

#include "platform/storage/location.h"
#include "platform/storage/mounts.h"
#include "platform/storage/storage_faults.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

using namespace qv::platform;

namespace {

struct Partition {
    VolumeId volume;
    std::u16string_view deviceName;
    std::u16string_view storeName;
};

/// The partitions of a store follow each other.
constexpr Partition kPartitions[] = {
    {VolumeId::System, qv::kInternalDiskStore, qv::kFlashStore},
    {VolumeId::Flash, qv::kInternalDiskStore, qv::kFlashStore},
    {VolumeId::Card, qv::kCardStore, u"SD Memory Card"},
    {VolumeId::UsbDisk, qv::kUsbDiskStore, u"USB Hard Disk"},
};

} // namespace

std::optional<qv::DiskSpace> GetDiskFreeSpaceEx(std::u16string_view path)
{
    if (storage_faults::Fails(StorageOperation::FreeSpace, path))
        return std::nullopt;
    const auto components = SplitPath(path);
    if (components.empty())
        return Fail<std::optional<qv::DiskSpace>>(ERROR_PATH_NOT_FOUND);
    Volume* volume = Volume::Find(components.front());
    return volume ? std::optional(volume->Space()) : std::nullopt;
}

namespace qv {

std::vector<STOREINFO> ListStores()
{
    std::vector<STOREINFO> stores;
    for (const Partition& partition : kPartitions) {
        const Volume& volume = Volume::Get(partition.volume);
        if (!volume.IsMounted())
            continue;
        if (stores.empty() || stores.back().szDeviceName != partition.deviceName)
            stores.push_back({std::u16string(partition.deviceName), std::u16string(partition.storeName)});
        auto& partitions = stores.back().partitions;
        partitions.push_back({Format(u"Part%02d", partitions.size()), u"FAT", FromUtf8(volume.Name())});
    }
    return stores;
}

bool FormatVolume(std::u16string_view volumeName)
{
    const auto components = SplitPath(volumeName);
    if (components.size() != 1)
        return Fail(ERROR_INVALID_NAME);
    Volume* volume = Volume::Find(components.front());
    if (volume && volume->Id() == VolumeId::Image)
        return Fail(ERROR_ACCESS_DENIED);
    return volume && volume->Format();
}

} // namespace qv
