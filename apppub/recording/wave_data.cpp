/*
 * Keeps a fixed length of the latest sound, mixed down to one channel, and hands it out as samples
 * or as a spectrum. SetWaveInfo must come first, since it sizes the history.
 */
#include "apppub/recording/wave_data.h"

#include "platform/engines/playback/ntdv.h"
#include "platform/sound/spectrum.h"

#include <algorithm>
#include <cmath>
#include <numeric>

bool CQV_WaveData::SetWaveInfo(UINT sampleRate, UINT channels)
{
    if (sampleRate == 0 || channels == 0)
        return false;
    m_sampleRate = sampleRate;
    m_channels = channels;
    m_history.assign(qv::SpectrumLength(sampleRate), 0);
    return true;
}

bool CQV_WaveData::PushSamples(std::span<const SHORT> samples)
{
    // An empty history means that no format is set, so this also keeps m_channels from being 0 in
    // the division below.
    if (m_history.empty())
        return false;
    const std::size_t frames = samples.size() / m_channels;
    const std::size_t kept = std::min(frames, m_history.size());
    // With a history of 4, two new frames turn a b c d into c d x y. If the new sound fills the
    // whole history, nothing is shifted and writing starts at the front.
    auto next = std::shift_left(m_history.begin(), m_history.end(), static_cast<std::ptrdiff_t>(kept));
    for (std::size_t i = frames - kept; i < frames; ++i) {
        const auto frame = samples.subspan(i * m_channels, m_channels);
        *next++ = static_cast<SHORT>(std::floor(std::accumulate(frame.begin(), frame.end(), 0.0) / m_channels));
    }
    return true;
}

bool CQV_WaveData::GetWaveData(std::span<SHORT> values, int mode, DWORD& got) const
{
    const auto give = [&](std::span<const SHORT> data) {
        got = static_cast<DWORD>(std::min(data.size(), values.size()));
        std::copy_n(data.begin(), got, values.begin());
        return true;
    };
    if (mode != NTDV_WAVE_SPECTRUM)
        return give(m_history);
    return !m_history.empty() && give(qv::SpectrumOf(m_history, m_sampleRate));
}
