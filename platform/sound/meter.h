// Measures a stretch of sound, for the simulator and for tests.
#pragma once

#include "platform/sound/frames.h"

#include <span>

namespace qv::platform {

/// The highest amplitude in each channel.
SoundFrame PeakOf(std::span<const SoundFrame> sound);

/// The strongest pitch in hertz, to within 1, of the last third of a second; 0 for silence.
int PitchOf(std::span<const SoundFrame> sound);

/// The amplitude of the tone of that pitch, in the mean of both channels.
double LevelAt(std::span<const SoundFrame> sound, double hertz);

} // namespace qv::platform
