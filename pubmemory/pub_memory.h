// The shared pool: 800 blocks of 512 bytes that lie at the same address in every process. It holds
// what all programs draw or read, such as the skin's bitmaps and the public texts.
#pragma once

#include <cstddef>

// Frees every block and marks the pool ready. Runs at start-up and again at each change of skin.
bool PubMem_Init();

// Keeps the pool alive for as long as this process runs. Any other call does so too; this one is
// for a process that only reads what others have allocated.
void PubMem_Attach();

// A run of consecutive blocks that holds `size` bytes; null if the pool is not ready or has none.
void* PubMem_Malloc(std::size_t size);

// Grows an allocation BY `extra` bytes, keeping its contents; it may move. Null `memory` allocates,
// and growing by 0 gives `memory` back as it is.
// On failure `memory` is freed and the result is null.
void* PubMem_ReAlloc(void* memory, std::size_t extra);

// An address that the pool did not hand out is ignored.
void PubMem_Free(void* memory);

int PubMem_GetFreedBlock();
int PubMem_GetTotalBlock();
int PubMem_GetBlockSize();
