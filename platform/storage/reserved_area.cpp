/*
 * Keeps the area as one host file and asks the storage fault before touching it, so tests can make
 * its clearing and its writes fail. Clear creates or empties that file, and Write fills it at an
 * offset counted in sectors.
 */
#include "platform/storage/reserved_area.h"

#include "platform/kernel/device.h"
#include "platform/kernel/error.h"
#include "platform/storage/storage_faults.h"

#include <fstream>

namespace qv::platform::reserved_area {
namespace {

std::string HostPath()
{
    return DeviceHome() + "/Firmware.bin";
}

} // namespace

bool Clear()
{
    if (storage_faults::Fails(StorageOperation::Delete, kName))
        return false;
    return std::ofstream(HostPath()).good() || Fail(ERROR_GEN_FAILURE);
}

bool Write(std::uint64_t firstSector, ByteSpan sectors)
{
    if (sectors.size() % kSectorSize != 0 || firstSector + sectors.size() / kSectorSize > kSectors)
        return Fail(ERROR_INVALID_PARAMETER);
    StorageFailure failure{};
    const bool fails = storage_faults::Fails(StorageOperation::Write, kName, &failure);
    // Taken at once, because the file calls below may change the last error before a short write
    // reports it.
    const DWORD error = GetLastError();
    if (fails && failure != StorageFailure::ShortWrite)
        return false;
    // Dividing before multiplying keeps whole sectors: of 5 sectors, 5 / 2 = 2 are written, which
    // is 1024 bytes.
    if (fails)
        sectors = sectors.first(sectors.size() / kSectorSize / 2 * kSectorSize);
    // This fails until the area has been cleared once, as flash does.
    std::fstream area(HostPath(), std::ios::in | std::ios::out | std::ios::binary);
    area.seekp(static_cast<std::streamoff>(firstSector * kSectorSize));
    area.write(reinterpret_cast<const char*>(sectors.data()), static_cast<std::streamsize>(sectors.size()));
    if (!area.flush().good())
        return Fail(ERROR_GEN_FAILURE);
    return !fails || Fail(error);
}

} // namespace qv::platform::reserved_area
