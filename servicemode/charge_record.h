// The battery's percentage, second by second since the charge test began, and the span of time that
// the graph's axis shows: it grows by one step whenever the curve reaches its end, up to the last step.
#pragma once

#include "platform/types.h"

#include <array>
#include <vector>

namespace qv::engmode {

class ChargeRecord {
public:
    /// Seconds per step, steps at most, divisions of the axis. Records nothing when one of them is 0.
    explicit ChargeRecord(const std::array<WORD, 3>& timeParam);

    bool Records() const { return !m_samples.empty(); }
    /// Starts anew.
    void Reset();
    /// Keeps the reading for the seconds since the last one. True when the axis has grown, so that the
    /// graph must be drawn anew. Past the last second nothing is kept, unless `full` asks for it.
    bool Record(WORD percent, DWORD elapsedSeconds, bool full);

    /// Seconds that the axis covers now.
    DWORD Span() const { return m_span; }
    DWORD LastSample() const { return m_last; }
    DWORD Capacity() const { return static_cast<DWORD>(m_samples.size()); }
    WORD Sample(DWORD second) const { return m_samples[std::min<std::size_t>(second, m_samples.size() - 1)]; }
    /// Whether the last reading was kept, so that the curve goes on.
    bool Recording() const { return m_recording; }

private:
    std::array<WORD, 3> m_param;
    std::vector<WORD> m_samples;
    DWORD m_span = 0;
    DWORD m_last = 0;
    bool m_recording = false;
    bool m_started = false;
};

} // namespace qv::engmode
