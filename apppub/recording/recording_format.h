// What all recordings have in common.
#pragma once

#include "platform/sound/frames.h"

enum REC_FILE_TYPE : UINT { REC_FILE_WAV, REC_FILE_MP3 };

struct WAVEFORMATEX {
    WORD wFormatTag = 0;
    WORD nChannels = 0;
    DWORD nSamplesPerSec = 0;
    DWORD nAvgBytesPerSec = 0;
    WORD nBlockAlign = 0;
    WORD wBitsPerSample = 0;
    WORD cbSize = 0;
};

namespace qv {

/// The device's own frames, uncompressed.
inline constexpr WAVEFORMATEX kRecordingFormat{.wFormatTag = 1,
                                               .nChannels = 2,
                                               .nSamplesPerSec = kSampleRate,
                                               .nAvgBytesPerSec = kSampleRate * sizeof(SoundFrame),
                                               .nBlockAlign = sizeof(SoundFrame),
                                               .wBitsPerSample = 16};

void LogRecordingFormat();

} // namespace qv
