/*
 * Hands out runs of 512-byte blocks from one pool in shared memory, without a lock. m_owners says
 * which run holds a block, and m_sizes keeps the byte size that Grow and Free need to find a run's
 * end. PubMem_Init has to run before the first allocation, since Allocate refuses until m_ready is
 * set.
 */
#include "pubmemory/pub_memory.h"

#include "platform/kernel/shared_memory.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

constexpr std::size_t kBlockSize = 512;
constexpr std::size_t kBlockCount = 800;
constexpr std::size_t kPoolSize = kBlockSize * kBlockCount;

// Rounds up: 513 bytes take 2 blocks. Size 0 still takes 1, so that the run has an address of its
// own.
constexpr std::size_t BlocksFor(std::size_t size)
{
    return std::max<std::size_t>((size + kBlockSize - 1) / kBlockSize, 1);
}

// Blocks are claimed one by one with compare-and-swap, so there is no lock for a dying process to
// take with it.
class Pool {
public:
    void Reset()
    {
        // Runs handed out earlier lose their blocks here, so pointers from before a reset must not
        // be used again.
        for (auto& owner : m_owners)
            owner = kFree;
        m_ready = true;
    }

    void* Allocate(std::size_t size)
    {
        if (!m_ready || size > kPoolSize)
            return nullptr;
        const std::size_t count = BlocksFor(size);
        for (std::size_t first = 0; first + count <= kBlockCount;) {
            const std::size_t reached = Claim(first, first, first + count);
            if (reached == first + count) {
                m_sizes[first] = size;
                return &m_bytes[first * kBlockSize];
            }
            // No run across the block in the way can succeed, so the search goes on behind it.
            // With block 3 taken and 5 wanted, the try at 0 stops at 3 and the next starts at 4.
            first = reached + 1;
        }
        return nullptr;
    }

    void* Grow(void* memory, std::size_t extra)
    {
        const auto first = FirstBlock(memory);
        if (!first)
            return nullptr;
        const std::size_t oldSize = m_sizes[*first];
        // The cap keeps the sum from wrapping round; an `extra` of SIZE_MAX counts as 409601,
        // which Allocate then refuses.
        const std::size_t newSize = oldSize + std::min(extra, kPoolSize + 1);
        const std::size_t end = *first + BlocksFor(newSize);
        // The bound is tested first, as Claim would index past m_owners. Growth within the last
        // block claims nothing and succeeds at once.
        if (end <= kBlockCount && Claim(*first, *first + BlocksFor(oldSize), end) == end) {
            m_sizes[*first] = newSize;
            return memory;
        }

        // The old run is held until its bytes are copied, so a move needs room for both.
        void* moved = Allocate(newSize);
        if (moved)
            std::memcpy(moved, memory, oldSize);
        Free(memory);
        return moved;
    }

    void Free(void* memory)
    {
        if (const auto first = FirstBlock(memory))
            Release(*first, *first + BlocksFor(m_sizes[*first]));
    }

    int FreeBlocks() const { return static_cast<int>(std::count(m_owners.begin(), m_owners.end(), kFree)); }

private:
    // A block in use is tagged with the number, counted from 1, of the first block of its run.
    using Tag = std::uint16_t;
    using Owner = std::atomic<Tag>;
    static constexpr Tag kFree = 0;
    static constexpr Tag TagOf(std::size_t first) { return static_cast<Tag>(first + 1); }

    // Takes all of the blocks `from` to `end` for the run at `first`, or none. Returns `end`, or the
    // block that was in the way.
    std::size_t Claim(std::size_t first, std::size_t from, std::size_t end)
    {
        for (std::size_t block = from; block < end; ++block) {
            if (Tag expected = kFree; !m_owners[block].compare_exchange_strong(expected, TagOf(first))) {
                // Gives back what this call took and no more, so a failed Grow keeps its old
                // blocks.
                Release(from, block);
                return block;
            }
        }
        return end;
    }

    void Release(std::size_t from, std::size_t end)
    {
        for (std::size_t block = from; block < end; ++block)
            m_owners[block] = kFree;
    }

    std::optional<std::size_t> FirstBlock(const void* memory) const
    {
        // An address below the pool wraps to a huge offset and fails the range test, which must
        // come before m_owners is read. A block inside a run carries its first block's tag: in a
        // run at 4, block 5 holds 5, not 6.
        const std::size_t offset = reinterpret_cast<std::uintptr_t>(memory) - reinterpret_cast<std::uintptr_t>(m_bytes);
        const std::size_t block = offset / kBlockSize;
        if (offset >= kPoolSize || offset % kBlockSize != 0 || m_owners[block] != TagOf(block))
            return std::nullopt;
        return block;
    }

    alignas(std::max_align_t) std::byte m_bytes[kPoolSize];
    std::array<Owner, kBlockCount> m_owners;
    std::array<std::size_t, kBlockCount> m_sizes; // in bytes, at the first block of each run
    std::atomic<bool> m_ready;
};

Pool& SharedPool()
{
    static Pool& pool = qv::Shared<Pool>("QV_PubMemory", qv::SharedLifetime::WhileHeld);
    return pool;
}

} // namespace

bool PubMem_Init()
{
    SharedPool().Reset();
    return true;
}

void PubMem_Attach()
{
    SharedPool();
}

void* PubMem_Malloc(std::size_t size)
{
    return SharedPool().Allocate(size);
}

void* PubMem_ReAlloc(void* memory, std::size_t extra)
{
    if (!memory)
        return PubMem_Malloc(extra);
    return extra == 0 ? memory : SharedPool().Grow(memory, extra);
}

void PubMem_Free(void* memory)
{
    SharedPool().Free(memory);
}

int PubMem_GetFreedBlock()
{
    return SharedPool().FreeBlocks();
}

int PubMem_GetTotalBlock()
{
    return kBlockCount;
}

int PubMem_GetBlockSize()
{
    return kBlockSize;
}
