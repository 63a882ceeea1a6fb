// The clock of a playback, and the place where the program, the sound thread and the picture thread meet.
//
// While there is sound, the position is what has been heard; before and after, it follows the device's
// clock. Each seek begins a new run, and whatever a thread still does for an older run is ignored.
#pragma once

#include "platform/engines/ffmpeg/sound_converter.h"
#include "platform/kernel/shared_sync.h"
#include "platform/sound/voice.h"

#include <functional>
#include <mutex>
#include <optional>

namespace qv::playback {

using ffmpeg::Microseconds;

class Transport {
public:
    struct Run {
        int number = 0;
        Microseconds start = 0;
    };
    enum class Wake { Due, Redraw, Outdated };
    static constexpr Microseconds kNever = INT64_MAX;

    /// `onEnd` is called on the thread that ends last, when a run has been played to its end.
    Transport(bool hasSound, bool hasPictures, std::function<void()> onEnd);
    bool IsValid() const { return m_voice.IsValid(); }

    // For the program

    void SetPaused(bool paused);
    void Seek(Microseconds time);
    Microseconds Position();
    void RequestRedraw();
    void Recall(std::span<SoundFrame> sound);
    /// Outdates the run, and starts no other.
    void Close();

    // For both threads

    /// Waits for a later run than that; nothing once the transport is closed.
    std::optional<Run> NextRun(Run previous);
    bool IsCurrent(Run run);

    // For the sound thread

    /// Waits until there is room for more; false when the run is outdated.
    bool Write(Run run, std::span<const SoundFrame> sound);
    /// Waits until everything has been heard.
    void EndSound(Run run);

    // For the picture thread

    /// A run stands still until its first picture is up.
    void StartPictures(Run run);
    Wake WaitUntil(Run run, Microseconds time);
    void EndPictures(Run run);

private:
    using Lock = std::unique_lock<std::mutex>;

    /// Waits until `remaining` of the playback's time is 0 or less; false when the run is outdated first.
    bool Await(Lock& lock, Run run, const std::function<Microseconds()>& remaining);
    /// Makes a change that may start or stop the clock.
    void Change(const std::function<void()>& change);
    void EndStream(Lock& lock, Run run, bool& playing);
    bool IsMoving() const;
    FrameCount Unheard() const;
    Microseconds Now() const;

    const bool m_hasSound;
    const bool m_hasPictures;
    const std::function<void()> m_onEnd;

    std::mutex m_mutex;
    SharedSignal m_changed;
    Run m_run;
    bool m_closed = false;
    bool m_paused = false;
    bool m_needsRedraw = false;
    bool m_awaitsPicture = false;
    bool m_soundPlaying = false;
    bool m_picturesPlaying = false;

    platform::Voice m_voice;
    FrameCount m_written = 0;
    /// Written, but kept from the voice while the clock stands.
    std::vector<SoundFrame> m_held;

    /// Without sound: the position was that, then.
    Microseconds m_mark = 0;
    FrameCount m_markedAt = 0;
};

} // namespace qv::playback
