// The internal flash: the user's disk, and the reserved area that holds the firmware.
#include "platform/drivers/driver_table.h"
#include "platform/kernel/device.h"
#include "platform/storage/mounts.h"
#include "platform/storage/power_loss.h"

#include <fstream>

namespace qv::platform {
namespace {

constexpr std::uint64_t kReservedSectors = (128 << 20) / kFlashSectorSize;

std::string ReservedAreaPath()
{
    return DeviceHome() + "/Firmware.bin";
}

bool ClearReservedArea()
{
    return std::ofstream(ReservedAreaPath()).good() || Fail(ERROR_GEN_FAILURE);
}

bool WriteSectors(FLASH_WRITE request)
{
    if (!request.data || std::uint64_t{request.firstSector} + request.sectorCount > kReservedSectors)
        return Fail(ERROR_INVALID_PARAMETER);
    // This fails until the area has been cleared once, as flash does.
    std::fstream area(ReservedAreaPath(), std::ios::in | std::ios::out | std::ios::binary);
    area.seekp(static_cast<std::streamoff>(request.firstSector * kFlashSectorSize));
    area.write(reinterpret_cast<const char*>(request.data),
               static_cast<std::streamsize>(request.sectorCount * kFlashSectorSize));
    return area.flush().good() || Fail(ERROR_GEN_FAILURE);
}

/// The host keeps what it has accepted through a cut of the device, so a flush is counted, and only
/// the power-loss mode has anything to do.
bool Flush()
{
    power_loss::FlushedAll();
    std::atomic<DWORD>& flushes = GetHardware().outputs.diskFlushes;
    return SetOutput(flushes, flushes + 1);
}

} // namespace

DriverEntry FlashStoreDriver()
{
    // The host's disk does its own housekeeping.
    const Control housekeeping = Action([] { return true; });
    return {kInternalDiskStore,
            {
                {IOCTL_DISK_FORMAT, Action([] { return Volume::Get(VolumeId::Flash).Format(); })},
                {IOCTL_DISK_SAVE_FAT_TABLE, Action(Flush)},
                {DISK_ARRANGE_FLASH, housekeeping},
                {DISK_NVTFLASH_THREAD, housekeeping},
                {IOCTL_FLASH_CLEAR_RESERVED_AREA, Action(ClearReservedArea)},
                {IOCTL_FLASH_INTERNAL_WRITE, Taking<FLASH_WRITE>(WriteSectors)},
            }};
}

} // namespace qv::platform
