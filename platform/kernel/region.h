// Inside the kernel: the shared region's layout, and how a process comes to have it mapped.
#pragma once

#include "platform/kernel/shared_sync.h"
#include "platform/text/fixed_string.h"

#include <array>
#include <string>

namespace qv::platform {

/// Low enough for 32-bit addresses, and free under every sanitizer.
inline constexpr std::uintptr_t kRegionAddress = 0x5000'0000;
inline constexpr std::size_t kRegionSize = 512 << 20;
/// The directory and the named blocks come first; the rest holds the contiguous buffers.
inline constexpr std::size_t kBlockAreaSize = 64 << 20;

inline constexpr std::size_t kMaxProcesses = 64;

/// The variable through which a program finds the home of the device that started it.
inline constexpr char kDeviceVariable[] = "QV_DEVICE";

/// The start of the region: where each named block lies.
struct Directory {
    struct Block {
        FixedString<64, char> name;
        std::size_t offset = 0;
        std::size_t size = 0;
        bool whileHeld = false;
        std::atomic<bool> initialised = false;
    };

    SharedMutex mutex;
    std::array<Block, 256> blocks;
    std::atomic<std::size_t> blockCount = 0;
    /// The processes that hold the libraries' sections.
    std::array<std::atomic<DWORD>, 2 * kMaxProcesses> holders{};
};

/// Attaches this process to its device at the first call.
Directory& RegionDirectory();

/// Hands the whole pages of a range back to the host. They read as zeros afterwards.
void DiscardPages(void* start, std::size_t size);

/// Frees the buffers that were shared through NVT_OpenCallerBuffer.
void FreeSharedBuffers();

/// The host folder of this library, which is the operating-system image: the engines lie in it.
std::string ImageFolder();

/// For faults after which the process cannot use the device at all.
[[noreturn]] void Panic(const std::string& what);

} // namespace qv::platform
