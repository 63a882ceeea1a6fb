/*
 * Keeps the state of the volumes in memory that processes share, and the books of the room their
 * files take. Get and Find lead to a shared Volume, whose changing fields are atomics used without
 * a lock, so a step that depends on the old value loops on compare-exchange. The used bytes start
 * out unmeasured: the first call that needs them walks the host folder, and Reserve and Release
 * adjust the figure from then on. Mounting, dismounting and a new capacity discard it, which leads
 * to another walk.
 */
#include "platform/storage/mounts.h"

#include "platform/kernel/device.h"
#include "platform/kernel/shared_memory.h"
#include "platform/storage/host_file.h"
#include "platform/storage/location.h"
#include "platform/text/case.h"
#include "platform/text/unicode.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace qv::platform {
namespace {

constexpr std::uint64_t kGiB = 1 << 30;

struct Volumes {
    // Get takes the id as an index, so the entries must stand in the order of VolumeId. The last
    // argument seeds the mount count: true becomes 1, which is odd and so mounted.
    std::array<Volume, kVolumeNames.size()> all = {{
        {VolumeId::Image, 2 * kGiB, true},
        {VolumeId::System, 2 * kGiB, true},
        {VolumeId::Flash, 8 * kGiB, true},
        {VolumeId::Card, 16 * kGiB, false},
        {VolumeId::UsbDisk, 32 * kGiB, false},
    }};
};

Volumes& SharedVolumes()
{
    static auto& volumes = Shared<Volumes>("volumes", SharedLifetime::Device);
    return volumes;
}

} // namespace

Volume& Volume::Get(VolumeId id)
{
    return SharedVolumes().all[static_cast<std::size_t>(id)];
}

namespace {

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

Volume* Volume::Find(std::u16string_view name)
{
    // The volumes' names are plain ASCII, which most paths spell out.
    const bool ascii = std::ranges::all_of(name, [](char16_t c) { return c < 0x80; });
    const std::string narrow = ascii ? std::string() : ToUtf8(name);
    const auto same = [&](std::string_view volumeName) {
        if (!ascii)
            return EqualsNoCase(volumeName, narrow);
        // The cast to char loses nothing, because a name with a unit of 0x80 or more has gone to
        // EqualsNoCase above.
        return volumeName.size() == name.size()
               && std::ranges::equal(
                   volumeName, name, {}, [](char c) { return AsciiLower(c); },
                   [](char16_t c) { return AsciiLower(static_cast<char>(c)); });
    };
    for (const Volume& volume : SharedVolumes().all) {
        if (volume.IsMounted() && same(volume.Name()))
            return &Get(volume.Id());
    }
    return Fail<Volume*>(ERROR_PATH_NOT_FOUND);
}

void Volume::ResetAll()
{
    for (const Volume& initial : Volumes().all) {
        Volume& volume = Get(initial.Id());
        // Dismounting first moves the count even for a volume that ends up mounted, say from 3
        // over 4 to 5, so a location found before no longer matches it.
        volume.SetMounted(false);
        volume.SetMounted(initial.IsMounted());
        volume.SetWriteProtected(false);
        volume.SetCapacity(initial.m_capacity);
    }
}

const std::string& Volume::HostFolder() const
{
    // The device's home stays for the process's life.
    static const auto folders = [] {
        // The strings belong to the process and not to the Volume, since a string's heap pointer
        // means nothing to another process that shares the Volume.
        std::array<std::string, kVolumeNames.size()> all;
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = DeviceHome() + '/' + std::string(kVolumeNames[i]);
        return all;
    }();
    return folders[static_cast<std::size_t>(m_id)];
}

void Volume::SetMounted(bool mounted)
{
    // Nothing happens when the parity is already right. A failed exchange reloads count and the
    // parity is tested again, so two callers that both mount a volume at 2 leave it at 3, not 4.
    for (DWORD count = m_mounts; (count % 2 != 0) != mounted;) {
        m_used = kUnmeasured;
        if (m_mounts.compare_exchange_weak(count, count + 1))
            break;
    }
}

void Volume::SetCapacity(std::uint64_t bytes)
{
    m_capacity = bytes;
    m_used = kUnmeasured;
}

std::uint64_t Volume::MeasureUsed()
{
    std::uint64_t used = 0;
    for (std::vector<std::string> folders{HostFolder()}; !folders.empty();) {
        const std::string folder = std::move(folders.back());
        folders.pop_back();
        const std::string prefix = folder + '/';
        for (const std::string& name : ReadHostFolder(folder)) {
            const std::string path = prefix + name;
            const auto status = HostStatus::Of(path);
            // Links and special files have no status, so they are neither followed nor counted.
            if (status && status->isFolder)
                folders.push_back(path);
            else if (status && !RemoveIfAbandonedDraft(folder, name))
                used += status->size;
        }
    }
    m_used = used;
    return used;
}

std::uint64_t Volume::Used()
{
    const std::uint64_t used = m_used;
    return used != kUnmeasured ? used : MeasureUsed();
}

DiskSpace Volume::Space()
{
    const std::uint64_t total = m_capacity;
    std::error_code ignored; // the host's figure is then the largest number
    const std::uint64_t onHost = fs::space(HostFolder(), ignored).available;
    // The inner minimum keeps the subtraction from wrapping: with 2 GiB in total and 3 GiB used, 0
    // is free.
    return {total, std::min(total - std::min(total, Used()), onHost)};
}

bool Volume::Reserve(std::uint64_t bytes)
{
    if (bytes == 0)
        return true;
    bool remeasured = false;
    // With a capacity of 100 and 90 used, a request for 20 first measures again. If that finds 70,
    // the figure becomes 90; if it still finds 90, the request is refused. A failed exchange
    // reloads used, which may then be unmeasured.
    for (std::uint64_t used = Used();;) {
        if (used == kUnmeasured) {
            used = MeasureUsed(); // after a mount or a change of capacity meanwhile
        } else if (used + bytes > m_capacity) {
            // Before refusing, a count that has missed what libraries and the host deleted is put right.
            if (remeasured || bytes > m_capacity)
                return Fail(ERROR_DISK_FULL);
            used = MeasureUsed();
            remeasured = true;
        } else if (m_used.compare_exchange_weak(used, used + bytes)) {
            return true;
        }
    }
}

void Volume::Release(std::uint64_t bytes)
{
    for (std::uint64_t used = m_used; used != kUnmeasured;) {
        // Stops at 0 when more is given back than was counted: 10 less 30 leaves 0. An unmeasured
        // figure is left alone, as the next walk counts what is there.
        if (m_used.compare_exchange_weak(used, used - std::min(used, bytes)))
            break;
    }
}

bool Volume::RemoveHostFile(const std::string& path)
{
    // The size must be read before the unlink, after which the name no longer leads to it.
    const auto status = HostStatus::Of(path);
    if (unlink(path.c_str()) != 0)
        return false;
    Release(status ? status->size : 0);
    return true;
}

bool Volume::RenameHostFile(const std::string& from, const std::string& to)
{
    // Only the replaced file's room is given back; the moved file stays in the volume and remains
    // counted.
    const auto replaced = HostStatus::Of(to);
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return false;
    Release(replaced ? replaced->size : 0);
    return true;
}

bool Volume::Format()
{
    if (!CheckWritable())
        return false;
    // While dismounted, the volume is not found by name, and the changed count tells open files
    // that it went. It ends mounted even if some entry could not be removed.
    SetMounted(false);
    bool emptied = true;
    const fs::path folder = HostFolder();
    for (const std::string& name : ReadHostFolder(folder)) {
        std::error_code error;
        fs::remove_all(folder / name, error);
        emptied = emptied && !error;
    }
    SetMounted(true);
    return emptied || Fail(ERROR_ACCESS_DENIED);
}

} // namespace qv::platform
