#include "platform/kernel/shared_memory.h"

#include "platform/immortal.h"
#include "platform/kernel/device.h"
#include "platform/kernel/process.h"
#include "platform/kernel/region.h"

#include <algorithm>
#include <mutex>
#include <span>
#include <vector>

namespace qv {
namespace {

using namespace platform;

/// Blocks are whole pages, so that the host can zero them without touching them.
constexpr std::size_t kBlockAlignment = 4096;

constexpr std::size_t Aligned(std::size_t size)
{
    return (size + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
}

std::span<Directory::Block> Blocks(Directory& directory)
{
    return std::span(directory.blocks).first(directory.blockCount);
}

struct Mapping {
    void* address;
    std::size_t size;
    void (*initialise)(void*);

    void Renew() const
    {
        DiscardPages(address, Aligned(size));
        if (initialise)
            initialise(address);
    }
};

/// The libraries' sections that this process uses; guarded by the directory's lock.
std::vector<Mapping>& HeldSections()
{
    return Immortal<std::vector<Mapping>>();
}

/// The owner of a private device outlives its reboot, and goes on holding the sections.
void RenewHeldSections()
{
    const std::lock_guard lock(RegionDirectory().mutex);
    for (const Mapping& section : HeldSections())
        section.Renew();
}
const RebootHook kRenewHeldSections(&RenewHeldSections);

/// Makes this process a holder of the libraries' sections. The first holder starts them afresh.
void HoldSections(Directory& directory)
{
    auto& holders = directory.holders;
    const DWORD self = GetCurrentProcessId();
    if (std::find(holders.begin(), holders.end(), self) != holders.end())
        return;

    if (std::all_of(holders.begin(), holders.end(), [](DWORD holder) { return holder == 0; })) {
        for (Directory::Block& block : Blocks(directory)) {
            if (block.whileHeld)
                block.initialised = false;
        }
        FreeSharedBuffers();
    }
    const auto vacant = std::find(holders.begin(), holders.end(), DWORD{0});
    if (vacant == holders.end())
        Panic("too many processes hold the shared sections");
    *vacant = self;
}

void LetGoOfSections(DWORD processId)
{
    for (auto& holder : RegionDirectory().holders) {
        if (holder == processId)
            holder = 0;
    }
}
const ProcessEndHook kLetGoOfSections(&LetGoOfSections);

/// A block is known by name and size: an upgrade may bring a library whose section has grown.
Directory::Block& FindOrAdd(Directory& directory, std::string_view name, std::size_t size, bool whileHeld)
{
    std::size_t end = Aligned(sizeof(Directory));
    for (Directory::Block& block : Blocks(directory)) {
        if (block.name == name && block.size == size)
            return block;
        end = block.offset + Aligned(block.size);
    }
    if (directory.blockCount == directory.blocks.size() || size > kBlockAreaSize - end
        || name.size() > decltype(Directory::Block::name)::kCapacity)
        Panic("no room for the shared block " + std::string(name));

    Directory::Block& block = directory.blocks[directory.blockCount];
    block.name = name;
    block.offset = end;
    block.size = size;
    block.whileHeld = whileHeld;
    ++directory.blockCount;
    return block;
}

} // namespace

void* SharedBlock(std::string_view name, std::size_t size, SharedLifetime lifetime, void (*initialise)(void*))
{
    Directory& directory = RegionDirectory();
    const std::lock_guard lock(directory.mutex);
    const bool whileHeld = lifetime == SharedLifetime::WhileHeld;
    if (whileHeld)
        HoldSections(directory);

    Directory::Block& block = FindOrAdd(directory, name, size, whileHeld);
    const Mapping mapping{reinterpret_cast<void*>(kRegionAddress + block.offset), size, initialise};
    if (whileHeld)
        HeldSections().push_back(mapping);
    if (!block.initialised) {
        mapping.Renew();
        block.initialised = true;
    }
    return mapping.address;
}

} // namespace qv
