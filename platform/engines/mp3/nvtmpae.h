// The entry points of the MP3 encoder, NVTMPAE.dll. Its runs, joined, are a stream of constant bit rate
// that may end after any of them: there is no tag, and nothing to flush.
#pragma once

#include "platform/types.h"

#include <span>

struct MPAE_ENCODER;

/// Memory that the encoder asks its user for, aligned as by malloc.
struct MPAE_MEMBLK {
    std::size_t size = 0;
    void* address = nullptr;
};
/// Fills in all addresses, or gives false and keeps nothing.
using MPAE_ALLOCATE = bool (*)(std::span<MPAE_MEMBLK> blocks);
using MPAE_FREE = void (*)(std::span<MPAE_MEMBLK> blocks);

struct MPAE_CONFIG {
    DWORD sampleRate = 0;
    DWORD bitsPerSecond = 0;
    DWORD channels = 0; ///< Only 2.
};

enum MPAE_RESULT { MPAE_OK, MPAE_FAILED };

inline constexpr std::size_t MPAE_MOST_OUTPUT = 1728;

extern "C" {

/// Null on failure.
MPAE_ENCODER* MPAE_Create(MPAE_ALLOCATE allocate);
void MPAE_Delete(MPAE_ENCODER* encoder, MPAE_FREE release);
/// Begins a new stream. A failure changes nothing.
MPAE_RESULT MPAE_Configure(MPAE_ENCODER* encoder, const MPAE_CONFIG& config);
/// The bytes of interleaved 16-bit samples that one run takes.
DWORD MPAE_GetDataLength(MPAE_ENCODER* encoder);
MPAE_RESULT MPAE_Run(MPAE_ENCODER* encoder, std::span<BYTE, MPAE_MOST_OUTPUT> output, std::span<const BYTE> input);
/// The bytes that the last run gave; the first of a stream give none.
DWORD MPAE_GetBitstreamLength(MPAE_ENCODER* encoder);
}
