// The volumes as hardware: for the file calls, the drivers and the simulator. Each is a folder of its
// name in the device's home.
#pragma once

#include "platform/kernel/error.h"
#include "platform/storage/volume.h"

#include <array>
#include <atomic>

namespace qv::platform {

enum class VolumeId { Image, System, Flash, Card, UsbDisk };

/// In the order of VolumeId.
inline constexpr std::array<std::string_view, 5> kVolumeNames = {"Windows", "HideNand", "NandFlash", "Storage Card",
                                                                 "USB Disk"};

/// Lies in shared memory.
class Volume {
public:
    Volume(VolumeId id, std::uint64_t capacity, bool mounted) : m_id(id), m_capacity(capacity), m_mounts(mounted) {}

    static Volume& Get(VolumeId id);
    /// Null, with ERROR_PATH_NOT_FOUND, unless a volume of that name is mounted.
    static Volume* Find(std::u16string_view name);
    /// Puts every volume into its state at power-on. The files stay.
    static void ResetAll();

    VolumeId Id() const { return m_id; }
    std::string_view Name() const { return kVolumeNames[static_cast<std::size_t>(m_id)]; }
    const std::string& HostFolder() const;

    bool IsMounted() const { return m_mounts % 2 != 0; }
    void SetMounted(bool mounted);
    /// Differs after every dismount, which is how an open file learns of it.
    DWORD MountCount() const { return m_mounts; }

    bool IsWriteProtected() const { return m_writeProtected; }
    void SetWriteProtected(bool on) { m_writeProtected = on; }
    /// Sets the last error when it is not.
    bool CheckWritable() const { return !m_writeProtected || Fail(ERROR_WRITE_PROTECT); }

    void SetCapacity(std::uint64_t bytes);
    /// Without walking the volume: it is measured once after power-on, a mount or a change of capacity,
    /// which counts what the host put there meanwhile, and every change through this layer keeps the count.
    /// What a library writes through HostPath shows at the next measure.
    DiskSpace Space();
    /// Walks the volume and counts its files anew.
    std::uint64_t MeasureUsed();
    /// Books room for a file to grow; false, with ERROR_DISK_FULL, when there is none.
    bool Reserve(std::uint64_t bytes);
    /// Gives back room that a file no longer takes.
    void Release(std::uint64_t bytes);

    /// Deletes a host file of this volume and gives back its room. False, with errno, when it stays.
    bool RemoveHostFile(const std::string& path);
    /// Renames within this volume; a file that is replaced gives back its room. False, with errno, on failure.
    bool RenameHostFile(const std::string& from, const std::string& to);

    bool Format();

private:
    static constexpr std::uint64_t kUnmeasured = UINT64_MAX / 2;

    std::uint64_t Used();

    VolumeId m_id;
    std::atomic<std::uint64_t> m_capacity;
    /// What the files take, the room booked for growing ones among it; kUnmeasured until it is counted.
    std::atomic<std::uint64_t> m_used = kUnmeasured;
    /// Counts mounts and dismounts; odd while mounted.
    std::atomic<DWORD> m_mounts;
    std::atomic<bool> m_writeProtected = false;
};

} // namespace qv::platform
