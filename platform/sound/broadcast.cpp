/*
 * Computes each sample from its frame number, and for stations also from the frequency, and keeps
 * nothing between calls. Stretches fetched separately therefore join without a seam, and every
 * process hears the same sound. Programme mixes a chime with a tune, and Hiss fills the
 * frequencies without a station.
 */
#include "platform/sound/broadcast.h"

#include "platform/drivers/hardware.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv::platform {
namespace {

double Sine(double hertz, FrameCount frame)
{
    return INT16_MAX * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(frame) / kSampleRate);
}

/// The same bits for the same number, in every process.
std::uint64_t Scramble(std::uint64_t value)
{
    constexpr std::uint64_t kOddMultiplier = 0x9E3779B97F4A7C15;
    for (int round = 0; round < 3; ++round)
        value = (value ^ value >> 29) * kOddMultiplier;
    // The upper half is returned because a multiplication carries changes upwards, which leaves
    // the low bits the least mixed.
    return value >> 32;
}

/// Swells quickly and dies away to the given share of its loudness, without a click.
double Strike(FrameCount frame, FrameCount period, double rest)
{
    constexpr double kAttack = 0.02;
    const double phase = static_cast<double>(frame % period) / static_cast<double>(period);
    // With a rest of 0.5, the strike starts at 0.5, gives 0.625 at half the period and returns to
    // 0.5, where the next one begins.
    return rest + (1 - rest) * std::min(phase / kAttack, 1.0) * (1 - phase) * (1 - phase);
}

SoundFrame Programme(DWORD frequency, FrameCount frame)
{
    constexpr FrameCount kBeat = FramesIn(300);
    constexpr int kBeatsInChime = 4;
    constexpr int kBeatsInTune = 16;
    constexpr std::array kIntervals = {5.0 / 4, 3.0 / 2, 5.0 / 3, 2.0, 9.0 / 4};
    constexpr double kChimeLevel = 0.3;
    constexpr double kChimeRest = 0.5;
    constexpr double kTuneLevel = 0.12;

    const double pitch = StationPitch(frequency);
    // Frequency and beat together make the key, so each station repeats its own 16 beats, or 4.8
    // seconds. The remainder picks one of the intervals.
    const auto note = Scramble(frequency * kBeatsInTune + frame / kBeat % kBeatsInTune) % kIntervals.size();
    const double chime = kChimeLevel * Strike(frame, kBeatsInChime * kBeat, kChimeRest) * Sine(pitch, frame);
    const double tune = kTuneLevel * Strike(frame, kBeat, 0) * Sine(pitch * kIntervals[note], frame);
    return {ToSample(chime + tune), ToSample(chime + tune / 2)};
}

SoundFrame Hiss(FrameCount frame)
{
    constexpr int kAttenuation = 40;
    // The cast keeps 16 bits as a signed number, and the division limits it to 819 either way.
    const auto sample = static_cast<SHORT>(static_cast<SHORT>(Scramble(frame)) / kAttenuation);
    return {sample, sample};
}

} // namespace

int StationPitch(DWORD frequency)
{
    constexpr int kLowestFrequency = 7600;
    constexpr int kLowestPitch = 150;
    constexpr int kUnitsPerHertz = 10;
    // Frequency 8750 gives 150 + 1150 / 10 = 265 hertz.
    return kLowestPitch + std::abs(static_cast<int>(frequency) - kLowestFrequency) / kUnitsPerHertz;
}

void ReceiveBroadcast(DWORD frequency, FrameCount first, std::span<SoundFrame> out)
{
    const bool onAir = std::ranges::count(GetStations(), frequency) > 0;
    for (SoundFrame& frame : out)
        frame = onAir ? Programme(frequency, first++) : Hiss(first++);
}

void SoundTone(double hertz, double level, FrameCount first, std::span<SoundFrame> out)
{
    for (SoundFrame& frame : out)
        frame.left = frame.right = ToSample(level * Sine(hertz, first++));
}

} // namespace qv::platform
