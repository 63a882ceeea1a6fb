/*
 * Runs stereo sound in place through the bells, one after another, each raising or lowering the
 * level around its own frequency. Process retunes them when the gains change but keeps their
 * memory, so the sound goes on without a break. One stream's sound must therefore come in order,
 * through the same object.
 */
#include "platform/engines/playback/core/equalizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv::playback {
namespace {

constexpr LONG kMostDecibels = 20;

double Amplitude(double decibels)
{
    return std::pow(10, decibels / 20);
}

} // namespace

void Equalizer::Bell::Tune(double hertz, double decibels)
{
    constexpr double kQuality = 0.9;
    const double angle = 2 * std::numbers::pi * hertz / kSampleRate;
    const double width = std::sin(angle) / (2 * kQuality);
    // Half the decibels, as the root weighs both the inputs and the outputs. At 0 decibels it is
    // 1, the two sets of weights agree and the sound passes unchanged.
    const double root = Amplitude(decibels / 2);
    const double scale = 1 + width / root;
    forward = {(1 + width * root) / scale, -2 * std::cos(angle) / scale, (1 - width * root) / scale};
    backward = {forward[1], (1 - width / root) / scale};
}

double Equalizer::Bell::Filter(double input, std::size_t channel)
{
    // Sums that earlier samples left for later ones: next must go into the output before it is
    // replaced.
    auto& [next, afterNext] = memory[channel];
    const double output = forward[0] * input + next;
    next = forward[1] * input - backward[0] * output + afterNext;
    afterNext = forward[2] * input - backward[1] * output;
    return output;
}

void Equalizer::Tune(const NTDV_EQPARAM& setting)
{
    m_setting = setting;
    for (std::size_t band = 0; band < m_bells.size(); ++band)
        m_bells[band].Tune(NTDV_EQPARAM::kBandHertz[band],
                           std::clamp(setting.gains[band], -kMostDecibels, kMostDecibels));
    // Music seldom has all its level in one band, so half the boost keeps it from clipping.
    m_headroom = Amplitude(std::clamp<LONG>(std::ranges::max(setting.gains), 0, kMostDecibels) / -2.0);
}

void Equalizer::Process(const NTDV_EQPARAM& setting, std::span<SoundFrame> sound)
{
    // Flat gains bypass the filters. The reset clears the stored setting too, so the next other
    // one counts as a change and is tuned.
    if (setting.gains == NTDV_EQPARAM{}.gains) {
        *this = {};
        return;
    }
    if (setting.gains != m_setting.gains)
        Tune(setting);
    const auto filter = [this](SHORT sample, std::size_t channel) {
        // Without it the filters would decay, in a silence, into numbers that are slow to compute with.
        constexpr double kInaudibleOffset = 1e-9;
        double value = sample * m_headroom + kInaudibleOffset;
        for (Bell& bell : m_bells)
            value = bell.Filter(value, channel);
        return ToSample(value);
    };
    for (SoundFrame& frame : sound)
        frame = {filter(frame.left, 0), filter(frame.right, 1)};
}

} // namespace qv::playback
