// Five bell-shaped filters in a row.
#pragma once

#include "platform/engines/playback/ntdv.h"
#include "platform/sound/frames.h"

namespace qv::playback {

class Equalizer {
public:
    /// The setting may change from call to call, within one stream of sound.
    void Process(const NTDV_EQPARAM& setting, std::span<SoundFrame> sound);

private:
    struct Bell {
        void Tune(double hertz, double decibels);
        double Filter(double input, std::size_t channel);

        /// The weights of the last three inputs, and of the last two outputs.
        std::array<double, 3> forward{};
        std::array<double, 2> backward{};
        std::array<std::array<double, 2>, 2> memory{};
    };

    void Tune(const NTDV_EQPARAM& setting);

    NTDV_EQPARAM m_setting;
    std::array<Bell, NTDV_EQPARAM::kBandHertz.size()> m_bells;
    double m_headroom = 1;
};

} // namespace qv::playback
