// The latest sound of a recording, as samples or as a spectrum, for the waveform view.
#pragma once

#include "platform/types.h"

#include <span>
#include <vector>

class CQV_WaveData {
public:
    /// Starts with silence. False when either is 0.
    bool SetWaveInfo(UINT sampleRate, UINT channels);
    /// The channels are interleaved.
    bool PushSamples(std::span<const SHORT> samples);
    /// Answers as NTDV_GetWaveData does: mode 0 gives the bands, any other the samples, oldest first.
    bool GetWaveData(std::span<SHORT> values, int mode, DWORD& got) const;

private:
    UINT m_sampleRate = 0;
    UINT m_channels = 0;
    std::vector<SHORT> m_history;
};
