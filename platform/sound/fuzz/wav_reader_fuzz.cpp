/*
 * Feeds arbitrary bytes to the WAV reader.
 */
#include "platform/sound/wav_reader.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const BYTE* data, std::size_t size)
{
    constexpr qv::FrameCount kPiece = 500;
    if (const auto sound = qv::platform::WavReader::Open(qv::ByteSpan(data, size))) {
        sound->Read(0, kPiece);
        // Starts at most 250 frames before the end, to read past it.
        sound->Read(sound->Length() - std::min(sound->Length(), kPiece / 2), kPiece);
    }
    return 0;
}
