// One stream of sound into the mixer. It never blocks: keep Queued() topped up, and it plays without a
// gap. One thread at a time may use it.
#pragma once

#include "platform/sound/frames.h"

#include <span>
#include <vector>

namespace qv::platform {

class Track;

class Voice {
public:
    enum class Kind {
        Program,    ///< Heard only while the output is switched on.
        System,     ///< The key tone, for which nobody switches the output on.
        Microphone, ///< Not heard at all: the host's microphone, on its way to the wave input.
    };

    /// Invalid when the mixer has no track left.
    explicit Voice(Kind kind = Kind::Program);
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    /// Cuts the sound.
    ~Voice();

    bool IsValid() const { return m_track != nullptr; }

    /// Keep the queue under kLongestQueue.
    void Write(std::span<const SoundFrame> frames);
    /// Written and not yet heard.
    FrameCount Queued() const;
    /// The frames that were heard last, oldest first.
    void Recall(std::span<SoundFrame> out) const;

    /// Falls silent, and gives back what has not been heard.
    std::vector<SoundFrame> TakeBack();

private:
    Track* m_track = nullptr;
};

} // namespace qv::platform
