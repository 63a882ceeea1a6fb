// The device's memory: how much is free, and contiguous buffers that every process can reach.
#pragma once

#include "platform/types.h"

struct MEMORYSTATUS {
    DWORD dwTotalPhys = 0;
    DWORD dwAvailPhys = 0;
};
MEMORYSTATUS GlobalMemoryStatus();

/// A buffer in the shared region, with undefined contents; null when there is no room or the size is
/// 0. The alignment is a power of two. The buffer is freed at the latest when its process ends.
void* NVT_Allocate(std::size_t size, std::size_t alignment = 64);
/// Any process may free a buffer. Null is ignored.
void NVT_Free(void* buffer);

/// Reaches a buffer by its 32-bit address; null when no buffer holds that range. A buffer that was
/// opened this way is shared: it outlives its process, until it is freed or the libraries' shared
/// sections start afresh.
void* NVT_OpenCallerBuffer(DWORD physicalAddress, std::size_t size);
/// False when the address is not in a buffer.
bool NVT_CloseCallerBuffer(const void* buffer);

namespace qv::platform {

/// The 32-bit address of something in the shared region, the same in every process; else 0.
DWORD PhysicalAddress(const void* shared);
/// The other way round; null outside the region.
void* FromPhysicalAddress(DWORD address);

/// Pretends that only so much is free, and refuses larger buffers. 0 ends the pretence.
void SetFreeMemory(DWORD bytes);

} // namespace qv::platform
