#include "platform/drivers/driver.h"

#include "platform/drivers/driver_table.h"
#include "platform/immortal.h"
#include "platform/kernel/shared_memory.h"
#include "platform/storage/volume.h"
#include "platform/text/case.h"

#include <algorithm>

namespace qv {
namespace platform {
namespace {

struct DriverList {
    DriverList()
    {
        // The removable stores understand no control code.
        entries.insert(entries.end(), {TunerDriver(), FlashStoreDriver(), {kCardStore}, {kUsbDiskStore}});
    }

    std::vector<DriverEntry> entries = BoardDrivers();
};

const std::vector<DriverEntry>& AllDrivers()
{
    return Immortal<DriverList>().entries;
}

const DriverEntry* FindDriver(std::u16string_view name)
{
    const auto found =
        std::ranges::find_if(AllDrivers(), [name](const DriverEntry& entry) { return EqualsNoCase(entry.name, name); });
    return found == AllDrivers().end() ? Fail<const DriverEntry*>(ERROR_FILE_NOT_FOUND) : &*found;
}

/// The driver's place in the list, counted from 1; 0 for none.
std::atomic<std::size_t>& BrokenDriver()
{
    static auto& broken = Shared<std::atomic<std::size_t>>("drivers.broken", SharedLifetime::Device);
    return broken;
}

} // namespace

bool SetBrokenDriver(std::u16string_view name)
{
    const DriverEntry* entry = FindDriver(name);
    if (!entry && !name.empty())
        return false;
    BrokenDriver() = entry ? entry - AllDrivers().data() + 1 : 0;
    return true;
}

std::u16string_view GetBrokenDriver()
{
    const std::size_t place = BrokenDriver();
    return place ? AllDrivers()[place - 1].name : u"";
}

} // namespace platform

Driver::Driver(std::u16string_view name) : m_entry(platform::FindDriver(name)) {}

bool Driver::DeviceIoControl(DWORD code, std::span<const std::byte> in, std::span<std::byte> out) const
{
    using platform::Fail;
    if (!m_entry)
        return Fail(ERROR_INVALID_HANDLE);
    if (m_entry->name == platform::GetBrokenDriver())
        return Fail(ERROR_GEN_FAILURE);
    const auto found = m_entry->controls.find(code);
    if (found == m_entry->controls.end())
        return Fail(ERROR_NOT_SUPPORTED);
    const platform::Control& control = found->second;
    if (in.size() != control.inSize || out.size() != control.outSize)
        return Fail(ERROR_INVALID_PARAMETER);
    return control.handle(in.data(), out.data());
}

std::optional<DWORD> Driver::Query(DWORD code, std::span<const std::byte> in) const
{
    DWORD answer = 0;
    return DeviceIoControl(code, in, std::as_writable_bytes(std::span(&answer, 1))) ? std::optional(answer)
                                                                                    : std::nullopt;
}

} // namespace qv

qv::Driver OpenStore(std::u16string_view name)
{
    for (const STOREINFO& store : qv::ListStores()) {
        if (qv::EqualsNoCase(name, store.szDeviceName) || qv::EqualsNoCase(name, store.szStoreName))
            return qv::Driver(store.szDeviceName);
    }
    return qv::platform::Fail<qv::Driver>(ERROR_FILE_NOT_FOUND);
}
