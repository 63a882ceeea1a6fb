// What comes out of the device: the voices of all processes and the tuner, after volume, balance and
// the output switch. The simulator plays it; tests listen to it.
#pragma once

#include "platform/sound/frames.h"

#include <span>
#include <vector>

namespace qv::platform {

/// How far back the output can be heard, and how far ahead a voice may write.
inline constexpr FrameCount kSoundHistory = FramesIn(4500);
inline constexpr FrameCount kLongestQueue = FramesIn(1000);

/// The output from that frame up to now, or as much of it as is remembered.
std::vector<SoundFrame> HeardSince(FrameCount first);
std::vector<SoundFrame> HeardBetween(FrameCount first, FrameCount end);

/// Whether anything may have sounded since that frame. Hardware::changed tells when to ask again.
bool HasSoundedSince(FrameCount frame);

/// The drivers call this after every change of their outputs.
void FollowAudioPath();

} // namespace qv::platform
