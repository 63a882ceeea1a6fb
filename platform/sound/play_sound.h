// Short sounds, which are WAV files and play over whatever else sounds.
#pragma once

#include "platform/kernel/handle.h"
#include "platform/types.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>

/// Plays the bytes of a file, also while the output is switched off, and returns when they have been heard.
bool PlaySound(std::span<const BYTE> wavFile);

/// How a sound has ended.
inline constexpr LONG EC_COMPLETE = 1;
inline constexpr LONG EC_ERRORABORT = 3;

namespace qv {

/// Plays a file in the background; any thread may own one. What fails sets the last error.
class SoundPlayer {
public:
    /// With a window and a message, that is posted when the sound has ended.
    explicit SoundPlayer(HWND notify = 0, UINT message = 0);
    /// Cuts the sound.
    ~SoundPlayer();

    bool Open(std::u16string_view path);
    bool Run();
    /// Cuts the sound, and queues no event.
    void Stop();

    /// Takes the event of the sound's end; nothing when it has not come in that time.
    std::optional<LONG> GetEvent(DWORD timeoutMs);
    /// Whether an event is queued or still to come.
    bool HasEventComing() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace qv
