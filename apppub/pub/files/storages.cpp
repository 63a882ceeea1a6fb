// The storages as a whole: their room, their partitions and formatting them.
#include "apppub/pub/files/file_manage.h"

#include "apppub/pub/files/storage_counts.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/programs/watchdog_pause.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/drivers/driver.h"
#include "platform/kernel/shared_memory.h"
#include "platform/storage/volume.h"
#include "platform/text/case.h"

namespace {

// Formats the whole internal store with one control code and then restarts the device. A failed
// open or format returns false before the restart, so the device keeps running.
bool FormatInternalFlash()
{
    qv::Log("FormatPartition: To format nand disk!\r\n");
    const qv::Driver store = OpenStore(qv::kInternalDiskStore);
    if (!qv::Succeeded(store.IsOpen(), APP_ID_PUBLIC, "FormatPartition: OpenStore failed, LastError: %d!\r\n",
                       GetLastError()))
        return false;
    if (!qv::Succeeded(store.DeviceIoControl(IOCTL_DISK_FORMAT), APP_ID_PUBLIC,
                       "FormatPartition: DeviceIoControl return FALSE!\r\n"))
        return false;
    qv::Log("FormatPartition: OK!\r\n");
    CQV_DeviceAPI::ReBoot();
    return true;
}

} // namespace

qv::StorageCounts& qv::ListedStorages()
{
    // The block is looked up by its name on the first call in a process; the static reference
    // serves the later calls. Another process reaches the same counts only through the same name
    // and type.
    static auto& counts = Shared<StorageCounts>("QV_AppPub.storages", SharedLifetime::WhileHeld);
    return counts;
}

// Reads the shared record and probes no hardware, so the number is as fresh as the last listing.
WORD CQV_FileManage::GetSdCardDiskNum()
{
    return qv::ListedStorages().g_SdCardDiskNum;
}

WORD CQV_FileManage::GetUsbMasterDiskNum()
{
    return qv::ListedStorages().g_UsbDiskNum;
}

// Either pointer may be null when the caller wants only one figure. On failure neither target is
// written.
bool CQV_FileManage::GetDiskFreeSpace(std::u16string_view path, std::uint64_t* total, std::uint64_t* free)
{
    constexpr DWORD kRetryDelayMs = 200;
    const std::u16string volume = CQV_FileName::GetDriverNameFromPath(path);
    auto space = GetDiskFreeSpaceEx(volume);
    // One failure is forgiven: after 200 ms the volume is asked once more, and only a second
    // failure reaches the caller.
    if (!space) {
        qv::Log(
            "CQV_FileManage::GetDiskFreeSpace: GetDiskFreeSpaceEx(%s) return FALSE, Last error: %d, try again...!\r\n",
            volume, GetLastError());
        Sleep(kRetryDelayMs);
        space = GetDiskFreeSpaceEx(volume);
    }
    if (!space) {
        CQV_Pub::PrintToLogFile(
            APP_ID_PUBLIC, "CQV_FileManage::GetDiskFreeSpace: GetDiskFreeSpaceEx(%s) return FALSE, Last error: %d!\r\n",
            volume, GetLastError());
        return false;
    }
    if (total)
        *total = space->total;
    if (free)
        *free = space->free;
    return true;
}

// Asks FindPartition about one store after another and stops at the first match, so store and
// partition are filled together or not at all.
bool CQV_FileManage::FindStore(STOREINFO& store, PARTINFO& partition, std::u16string_view volume)
{
    for (const STOREINFO& candidate : qv::ListStores()) {
        qv::Log("CQV_FileManage::ListStore: DeviceName: %s, StoreName: %s, PartCount: %d!\r\n", candidate.szDeviceName,
                candidate.szStoreName, candidate.partitions.size());
        if (FindPartition(candidate, partition, volume)) {
            store = candidate;
            return true;
        }
    }
    return false;
}

bool CQV_FileManage::FindPartition(const STOREINFO& store, PARTINFO& partition, std::u16string_view volume)
{
    for (const PARTINFO& candidate : store.partitions) {
        qv::Log("CQV_FileManage::ListPartition: PartName: %s, FileSys: %s, VolName: %s!\r\n", candidate.szPartitionName,
                candidate.szFileSys, candidate.szVolumeName);
        // Volume names are compared without regard to case, and the first match wins.
        if (qv::EqualsNoCase(candidate.szVolumeName, volume)) {
            partition = candidate;
            return true;
        }
    }
    return false;
}

bool CQV_FileManage::FormatPartition(std::u16string_view path)
{
    // Declared before any other step, so that it lives until the function returns, whichever way
    // that happens.
    const qv::WatchdogPause pause;
    // The internal flash is formatted as a store, with a restart, and is not looked up by volume
    // name.
    if (IsNandFlashPath(path))
        return FormatInternalFlash();

    STOREINFO store;
    PARTINFO partition;
    // One leading backslash is dropped, so \Storage Card is looked up as Storage Card. Nothing
    // behind the name is cut off: the path must be the bare volume.
    if (!FindStore(store, partition, path.substr(path.starts_with(u'\\') ? 1 : 0))) {
        CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "CQV_FileManage::FormatPartition: Can't find volume %s!\r\n", path);
        return false;
    }
    CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "CQV_FileManage::FormatPartition: To format %s!\r\n", path);
    if (!qv::Succeeded(qv::FormatVolume(partition.szVolumeName), APP_ID_PUBLIC,
                       "CQV_FileManage::FormatPartition: format failed!\r\n"))
        return false;
    // Reached only after a successful format; its own result does not change the answer.
    CQV_DeviceAPI::SaveFileSysFatTable();
    CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "CQV_FileManage::FormatPartition: format OK!\r\n");
    return true;
}
