/*
 * Encodes fixed runs of stereo 16-bit samples as MP3 with LAME. The encoder object lies in memory
 * obtained from the caller, while LAME's state is owned by a smart pointer inside it. A run
 * succeeds only after a successful configuration, and leaves its byte count behind to be asked for
 * until the next run.
 */
#include "platform/engines/mp3/nvtmpae.h"

#include <lame/lame.h>

#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr int kChannels = 2;
/// One MP3 frame, which at the highest bit rate is still smaller than the output of a run.
constexpr int kSamplesPerRun = 1152;

using Lame = std::unique_ptr<lame_global_flags, decltype([](lame_t lame) { lame_close(lame); })>;

} // namespace

struct MPAE_ENCODER {
    Lame lame;
    // Holds a copy of the input, whose bytes need not be aligned for SHORT. A run takes 1152 x 2
    // samples of 2 bytes, 4608 bytes.
    std::array<SHORT, kSamplesPerRun * kChannels> samples{};
    DWORD outputLength = 0;
};

MPAE_ENCODER* MPAE_Create(MPAE_ALLOCATE allocate)
{
    MPAE_MEMBLK block{.size = sizeof(MPAE_ENCODER)};
    return allocate({&block, 1}) ? std::construct_at(static_cast<MPAE_ENCODER*>(block.address)) : nullptr;
}

void MPAE_Delete(MPAE_ENCODER* encoder, MPAE_FREE release)
{
    // LAME is closed here, while the object's memory still exists. The block given back has the
    // size that was asked for at creation.
    std::destroy_at(encoder);
    MPAE_MEMBLK block{sizeof(MPAE_ENCODER), encoder};
    release({&block, 1});
}

MPAE_RESULT MPAE_Configure(MPAE_ENCODER* encoder, const MPAE_CONFIG& config)
{
    constexpr int kGoodAndFast = 5;
    const auto sampleRate = static_cast<int>(config.sampleRate);
    // Whole kilobits only: 128000 gives 128, and anything below 1000 gives 0 and is refused.
    const auto kilobits = static_cast<int>(config.bitsPerSecond / 1000);
    Lame lame(lame_init());
    if (!lame || config.channels != kChannels || kilobits == 0)
        return MPAE_FAILED;
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_brate(lame.get(), kilobits);
    lame_set_quality(lame.get(), kGoodAndFast);
    lame_set_bWriteVbrTag(lame.get(), false);
    // Without the reservoir each frame is complete as soon as it is written.
    lame_set_disable_reservoir(lame.get(), true);
    // The library would take the nearest bit rate in place of one that the format lacks.
    if (lame_init_params(lame.get()) < 0 || lame_get_brate(lame.get()) != kilobits)
        return MPAE_FAILED;
    // Only an encoder that is completely set up replaces the old one, which this move closes.
    // After the failures above, the earlier stream can go on.
    encoder->lame = std::move(lame);
    return MPAE_OK;
}

DWORD MPAE_GetDataLength(MPAE_ENCODER* encoder)
{
    return sizeof(encoder->samples);
}

MPAE_RESULT MPAE_Run(MPAE_ENCODER* encoder, std::span<BYTE, MPAE_MOST_OUTPUT> output, std::span<const BYTE> input)
{
    // Cleared first, so that a failed run reports 0 bytes and not the length of the run before it.
    encoder->outputLength = 0;
    if (!encoder->lame || input.size() < sizeof(encoder->samples))
        return MPAE_FAILED;
    std::memcpy(encoder->samples.data(), input.data(), sizeof(encoder->samples));
    const int length = lame_encode_buffer_interleaved(encoder->lame.get(), encoder->samples.data(), kSamplesPerRun,
                                                      output.data(), MPAE_MOST_OUTPUT);
    if (length < 0)
        return MPAE_FAILED;
    encoder->outputLength = length;
    return MPAE_OK;
}

DWORD MPAE_GetBitstreamLength(MPAE_ENCODER* encoder)
{
    return encoder->outputLength;
}
