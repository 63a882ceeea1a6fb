// The one format of all sound inside the device, and the time line that it lies on.
#pragma once

#include "platform/types.h"

namespace qv {

inline constexpr int kSampleRate = 44100;

struct SoundFrame {
    SHORT left = 0;
    SHORT right = 0;

    friend constexpr bool operator==(SoundFrame, SoundFrame) = default;
};

/// A number of frames, or a moment counted in frames since the device was switched on.
using FrameCount = std::int64_t;

constexpr FrameCount FramesIn(std::int64_t ms)
{
    return ms * kSampleRate / 1000;
}

constexpr std::int64_t MillisecondsOf(FrameCount frames)
{
    return frames * 1000 / kSampleRate;
}

/// The frame that is being heard now.
FrameCount CurrentFrame();

/// Rounds, and clips what is too loud.
SHORT ToSample(double value);

} // namespace qv
