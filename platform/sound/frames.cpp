/*
 * Converts uptime to frames and amplitudes to samples.
 */
#include "platform/sound/frames.h"

#include "platform/kernel/clock.h"

#include <algorithm>
#include <cmath>

namespace qv {

FrameCount CurrentFrame()
{
    using platform::kNsPerSecond;
    const std::int64_t ns = platform::UptimeNs();
    // Multiplying all nanoseconds at once would overflow after about 58 hours.
    return ns / kNsPerSecond * kSampleRate + ns % kNsPerSecond * kSampleRate / kNsPerSecond;
}

SHORT ToSample(double value)
{
    // NaN would slip through the clamp.
    return std::isnan(value) ? 0 : static_cast<SHORT>(std::lrint(std::clamp<double>(value, INT16_MIN, INT16_MAX)));
}

} // namespace qv
