#include "servicemode/charge_record.h"

#include <algorithm>
#include <utility>

namespace qv::engmode {

ChargeRecord::ChargeRecord(const std::array<WORD, 3>& timeParam) : m_param(timeParam)
{
    if (std::ranges::all_of(timeParam, [](WORD value) { return value != 0; }))
        m_samples.resize(static_cast<std::size_t>(timeParam[0]) * timeParam[1]);
    Reset();
}

void ChargeRecord::Reset()
{
    std::ranges::fill(m_samples, 0);
    m_span = m_param[0];
    m_last = 0;
    m_recording = false;
    m_started = false;
}

bool ChargeRecord::Record(WORD percent, DWORD elapsedSeconds, bool full)
{
    const DWORD capacity = Capacity();
    m_recording = Records() && (full || elapsedSeconds < capacity);
    if (!m_recording)
        return false;
    const DWORD elapsed = std::min(elapsedSeconds, capacity - 1);
    // The first reading stands for the start, also when the next comes in the same second.
    if (!std::exchange(m_started, true))
        m_samples[0] = percent;
    for (DWORD second = m_last + 1; second <= elapsed; ++second)
        m_samples[second] = percent;
    m_last = elapsed;
    if (elapsed >= m_span && m_span / m_param[0] < m_param[1]) {
        m_span += m_param[0];
        return true;
    }
    return false;
}

} // namespace qv::engmode
