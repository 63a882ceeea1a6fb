/*
 * Hands both calls straight to the platform's allocator, so the two belong together as a pair.
 */
#include "core/graphics/nvt_memory.h"

#include "platform/kernel/memory.h"

void* Core_NvtAllocate(std::size_t size)
{
    return NVT_Allocate(size);
}

void Core_NvtFree(void* memory)
{
    NVT_Free(memory);
}
