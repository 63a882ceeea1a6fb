// The internal flash: the user's disk, and the reserved area that holds the firmware.
#include "platform/drivers/driver_table.h"
#include "platform/storage/mounts.h"
#include "platform/storage/power_loss.h"
#include "platform/storage/reserved_area.h"

namespace qv::platform {
namespace {

static_assert(reserved_area::kSectorSize == kFlashSectorSize);

bool WriteSectors(FLASH_WRITE request)
{
    if (!request.data)
        return Fail(ERROR_INVALID_PARAMETER);
    return reserved_area::Write(request.firstSector,
                                {request.data, std::size_t{request.sectorCount} * kFlashSectorSize});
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
                {IOCTL_FLASH_CLEAR_RESERVED_AREA, Action(reserved_area::Clear)},
                {IOCTL_FLASH_INTERNAL_WRITE, Taking<FLASH_WRITE>(WriteSectors)},
            }};
}

} // namespace qv::platform
