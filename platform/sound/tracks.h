// The shared memory of the mixer. Only this folder includes it.
//
// No thread mixes. A voice lays its frames on a track, a little ahead of the device's clock, and
// whoever listens adds the tracks up. So sound runs in real time with or without a listener, a silent
// device does nothing at all, and the last seconds can always be heard again.
#pragma once

#include "platform/kernel/shared_sync.h"
#include "platform/sound/mixer.h"

#include <array>

namespace qv::platform {

/// A loop of tape on the device's time line.
class Track {
public:
    FrameCount End() const { return m_end; }
    SoundFrame At(FrameCount frame) const;

    /// At the end, or at `earliest` after a silence.
    void Append(FrameCount earliest, std::span<const SoundFrame> frames);
    void CutAt(FrameCount frame);

    DWORD owner = 0; ///< A process; 0 while the track is free.

private:
    static constexpr FrameCount kLength = 1 << 18;
    static_assert(kLength >= kSoundHistory + kLongestQueue);

    FrameCount m_begin = 0;
    FrameCount m_end = 0;
    SoundFrame m_frames[kLength];
};

/// The settings between the tracks and the speaker.
struct AudioPath {
    bool switchedOn = false;
    float left = 1;
    float right = 1;
    DWORD station = 0; ///< What the tuner plays; 0 for nothing.
    float tunerLeft = 0;
    float tunerRight = 0;

    friend bool operator==(const AudioPath&, const AudioPath&) = default;
};

struct Mixer {
    struct PathChange {
        FrameCount from = 0;
        AudioPath path;
    };

    // The tracks come zeroed, and their pages cost nothing until they are written.
    Mixer() = delete;

    SharedMutex mutex;
    std::array<Track, 8> programTracks;
    std::array<Track, 4> systemTracks;
    Track microphoneTrack;
    /// A ring; the newest is at pathCount - 1.
    std::array<PathChange, 128> paths;
    std::size_t pathCount;
};
Mixer& TheMixer();

} // namespace qv::platform
