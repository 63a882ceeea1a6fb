// Turns decoded sound of any layout and rate into the device's frames.
#pragma once

#include "platform/engines/ffmpeg/ffmpeg.h"
#include "platform/sound/frames.h"

#include <tuple>
#include <vector>

namespace qv::ffmpeg {

constexpr FrameCount ToFrames(Microseconds time)
{
    return time / kSecond * kSampleRate + time % kSecond * kSampleRate / kSecond;
}

constexpr Microseconds ToMicroseconds(FrameCount frames)
{
    return frames * kSecond / kSampleRate;
}

/// For one unbroken stretch of sound, whose format may change on the way.
class SoundConverter {
public:
    /// Nothing for what cannot be converted.
    std::vector<SoundFrame> Convert(const AVFrame& sound);

private:
    void Prepare(const AVFrame& sound);

    std::tuple<int, int, int> m_preparedFor;
    ResampleContext m_context;
};

} // namespace qv::ffmpeg
