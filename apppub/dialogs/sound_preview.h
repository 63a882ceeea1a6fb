// Plays the file that a chooser has in focus. WAV files sound over the music in the background; any
// other kind needs the media engine, so that music pauses for as long as the preview lives.
#pragma once

#include "apppub/media/wav_sound_play.h"

namespace qv {

class SoundPreview {
public:
    /// `pattern` says what will be played, such as "*.wav".
    SoundPreview(HWND window, std::u16string_view pattern);
    ~SoundPreview();

    /// Anything but an audio file gives silence.
    void Play(std::u16string_view path);
    void Stop();
    /// Again, after another preview has let it resume.
    void PauseBackgroundPlay() const;

private:
    HWND m_window;
    bool m_onlyWav;
    CQV_WavSoundPlay m_wavPlayer;
};

} // namespace qv
