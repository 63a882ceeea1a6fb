// The media flags of all processes, and the rule that keeps the output switched on while a playback, a
// short sound or the radio needs it. Only this folder includes it.
#pragma once

#include <atomic>

namespace qv::media {

struct Flags {
    std::atomic<bool> g_bMediaPlaying = false;
    std::atomic<bool> g_bMediaPaused = false;
    std::atomic<bool> g_bWavSoundPlaying = false;
    std::atomic<bool> g_bNeedUpdateMediaLib = false;
};
Flags& SharedFlags();

void PlaybackStarted();
void PlaybackPaused();
void PlaybackResumed();
void PlaybackStopped();
void ShortSoundStarted();
void ShortSoundEnded();

} // namespace qv::media
