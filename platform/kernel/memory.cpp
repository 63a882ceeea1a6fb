/*
 * Hands out contiguous buffers from the part of the shared region behind the named blocks, and
 * keeps the list of them in shared memory too. Allocation finds a gap and a vacant entry, then
 * fills the entry in; lookups by address walk the same list. Each walk or change of the list holds
 * the heap's mutex. A buffer belongs to the process that made it until it is opened by address,
 * and the owner decides which clean-up frees it: the hook at a process's end or FreeSharedBuffers.
 */
#include "platform/kernel/memory.h"

#include "platform/kernel/process.h"
#include "platform/kernel/region.h"
#include "platform/kernel/shared_memory.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <span>
#include <vector>

namespace qv::platform {
namespace {

// With the region at 0x50000000, buffers lie from 0x54000000 up to 0x70000000, which is 448 MiB
// and fits a DWORD.
constexpr std::uintptr_t kHeapStart = kRegionAddress + kBlockAreaSize;
constexpr std::uintptr_t kHeapEnd = kRegionAddress + kRegionSize;
constexpr std::size_t kLeastAlignment = 64;

/// Smaller buffers keep their pages when freed: screen-sized ones come and go with every dialog.
constexpr std::size_t kDiscardFrom = 4 << 20;

// No running program has the process id 0, so the hook at a process's end passes over buffers with
// this owner.
constexpr DWORD kSharedBuffer = 0;

/// An unordered list, in which one store makes or frees a buffer: a dying process cannot tear it.
struct Heap {
    struct Buffer {
        DWORD address = 0;
        DWORD owner = kSharedBuffer;
        std::atomic<DWORD> size = 0; ///< 0 for a vacant entry.
    };

    SharedMutex mutex;
    std::array<Buffer, 8192> entries;
    // Grows only. Entries beyond it have never been used, and freed ones below it are found again
    // by their size of 0.
    std::atomic<std::size_t> entriesUsed = 0;
    // 0 means no pretence. Allocations do not reduce it.
    std::atomic<DWORD> pretendedFree = 0;

    std::span<Buffer> Buffers() { return std::span(entries).first(entriesUsed); }
};

Heap& LookUpHeap()
{
    return Shared<Heap>("kernel.heap", SharedLifetime::Device);
}

Heap& TheHeap()
{
    // Later calls skip the lookup by name. The first one runs inside the static's initialisation,
    // where other threads have to wait.
    static Heap& heap = LookUpHeap();
    return heap;
}

/// The lowest address at which it fits, or 0.
std::uintptr_t FindRoom(Heap& heap, std::size_t size, std::size_t alignment)
{
    // The empty range at the heap's end is a sentinel: it makes the loop look at the gap behind
    // the last buffer as well.
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> taken{{kHeapEnd, kHeapEnd}};
    for (const Heap::Buffer& buffer : heap.Buffers()) {
        if (buffer.size != 0)
            taken.emplace_back(buffer.address, buffer.address + buffer.size);
    }
    std::ranges::sort(taken);

    std::uintptr_t gap = kHeapStart;
    for (const auto& [start, end] : taken) {
        // Rounds up to the alignment, a power of two. After a buffer of 100 bytes at 0x54000000
        // the gap starts at 0x54000064, and with alignment 64 the address becomes 0x54000080.
        const std::uintptr_t address = (gap + alignment - 1) & ~(alignment - 1);
        // Rounding can carry the address past the start of the next buffer. The first test catches
        // that, before the unsigned subtraction could wrap to a huge room.
        if (address <= start && size <= start - address)
            return address;
        gap = end;
    }
    return 0;
}

Heap::Buffer* VacantEntry(Heap& heap)
{
    for (Heap::Buffer& buffer : heap.Buffers()) {
        if (buffer.size == 0)
            return &buffer;
    }
    // The new entry still has size 0, so if the allocation then fails it simply counts as vacant
    // for the next one.
    return heap.entriesUsed < heap.entries.size() ? &heap.entries[heap.entriesUsed++] : nullptr;
}

Heap::Buffer* BufferHolding(Heap& heap, DWORD address, std::size_t size)
{
    for (Heap::Buffer& buffer : heap.Buffers()) {
        // For an address below the buffer the subtraction wraps to a large number, so the one
        // comparison with the size rejects both sides. A vacant entry never matches, because no
        // offset is less than 0.
        const DWORD offset = address - buffer.address;
        if (offset < buffer.size && size <= buffer.size - offset)
            return &buffer;
    }
    return nullptr;
}

void Free(Heap::Buffer& buffer)
{
    // The pages go before the size does. If the process dies in between, the entry is still in use
    // and its owner's clean-up can free it again.
    if (buffer.size >= kDiscardFrom)
        DiscardPages(FromPhysicalAddress(buffer.address), buffer.size);
    buffer.size = 0;
}

void FreeBuffers(Heap& heap, DWORD owner)
{
    const std::lock_guard lock(heap.mutex);
    for (Heap::Buffer& buffer : heap.Buffers()) {
        // A vacant entry keeps its last owner and may match here; freeing it again only stores
        // another 0.
        if (buffer.owner == owner)
            Free(buffer);
    }
}

// After the overlays that show these buffers have gone.
const ProcessEndHook kFreeBuffers([](DWORD process) { FreeBuffers(TheHeap(), process); }, true);

} // namespace

void FreeSharedBuffers()
{
    // Called under the directory's lock, so it must not wait for TheHeap's first call on another thread.
    FreeBuffers(LookUpHeap(), kSharedBuffer);
}

DWORD PhysicalAddress(const void* shared)
{
    const auto address = reinterpret_cast<std::uintptr_t>(shared);
    // Accepts the named blocks as well as the buffers, since the range begins at the region's
    // start.
    return address >= kRegionAddress && address < kHeapEnd ? static_cast<DWORD>(address) : 0;
}

void* FromPhysicalAddress(DWORD address)
{
    // Maps the region if this process has not done so yet, so that the pointer can be used at
    // once.
    RegionDirectory();
    void* const pointer = reinterpret_cast<void*>(std::uintptr_t{address});
    return PhysicalAddress(pointer) != 0 ? pointer : nullptr;
}

void SetFreeMemory(DWORD bytes)
{
    TheHeap().pretendedFree = std::min<DWORD>(bytes, kRegionSize);
}

} // namespace qv::platform

using namespace qv::platform;

MEMORYSTATUS GlobalMemoryStatus()
{
    Heap& heap = TheHeap();
    const std::lock_guard lock(heap.mutex);
    // Counts the bytes of all gaps together, so a single buffer of this size may still not fit.
    DWORD available = kHeapEnd - kHeapStart;
    for (const Heap::Buffer& buffer : heap.Buffers())
        available -= buffer.size;
    return {.dwTotalPhys = kRegionSize, .dwAvailPhys = heap.pretendedFree != 0 ? heap.pretendedFree.load() : available};
}

void* NVT_Allocate(std::size_t size, std::size_t alignment)
{
    if (size == 0 || !std::has_single_bit(alignment))
        return Fail<void*>(ERROR_INVALID_PARAMETER);
    Heap& heap = TheHeap();
    const std::lock_guard lock(heap.mutex);
    const std::uintptr_t address = FindRoom(heap, size, std::max(alignment, kLeastAlignment));
    Heap::Buffer* const buffer = VacantEntry(heap);
    if (address == 0 || !buffer || (heap.pretendedFree != 0 && size > heap.pretendedFree))
        return Fail<void*>(ERROR_NOT_ENOUGH_MEMORY);

    buffer->address = static_cast<DWORD>(address);
    buffer->owner = GetCurrentProcessId();
    // Stored last, because a size other than 0 is what brings the entry to life. The cast loses
    // nothing: FindRoom has already fitted the size into the heap.
    buffer->size = static_cast<DWORD>(size);
    return reinterpret_cast<void*>(address);
}

void NVT_Free(void* start)
{
    if (!start)
        return;
    Heap& heap = TheHeap();
    const std::lock_guard lock(heap.mutex);
    const DWORD address = PhysicalAddress(start);
    // Only the start of a buffer frees it. A pointer into its middle finds the buffer but is
    // ignored.
    if (Heap::Buffer* buffer = BufferHolding(heap, address, 1); buffer && buffer->address == address)
        Free(*buffer);
}

void* NVT_OpenCallerBuffer(DWORD physicalAddress, std::size_t size)
{
    Heap& heap = TheHeap();
    const std::lock_guard lock(heap.mutex);
    Heap::Buffer* const buffer = BufferHolding(heap, physicalAddress, size);
    if (!buffer)
        return Fail<void*>(ERROR_INVALID_PARAMETER);
    // The range may be just a part, but the whole buffer changes owner, even when another process
    // made it.
    buffer->owner = kSharedBuffer;
    return FromPhysicalAddress(physicalAddress);
}

bool NVT_CloseCallerBuffer(const void* buffer)
{
    Heap& heap = TheHeap();
    const std::lock_guard lock(heap.mutex);
    // Checks the address and changes nothing: the buffer stays shared. Any address inside a buffer
    // will do, not only its start.
    return BufferHolding(heap, PhysicalAddress(buffer), 1) || Fail(ERROR_INVALID_PARAMETER);
}
