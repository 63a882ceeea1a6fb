// What the simulated radio stations play: each a chime at its own pitch, under a little tune.
#pragma once

#include "platform/sound/frames.h"

#include <span>

namespace qv::platform {

/// The strongest pitch, in hertz, of the station on that frequency (which counts 10 kHz).
int StationPitch(DWORD frequency);

/// The sound on that frequency from the frame `first` on: a hiss where there is no station.
void ReceiveBroadcast(DWORD frequency, FrameCount first, std::span<SoundFrame> out);

/// A steady tone in both channels; the level is a share of full scale.
void SoundTone(double hertz, double level, FrameCount first, std::span<SoundFrame> out);

} // namespace qv::platform
