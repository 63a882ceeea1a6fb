// Plays one short WAV file, over the media engine and the radio.
#pragma once

#include "platform/sound/play_sound.h"

class CQV_WavSoundPlay {
public:
    /// Cuts a sound that still plays, and lets go of the output.
    ~CQV_WavSoundPlay();

    /// Returns at once, and cuts this object's earlier sound. With a window and a message, that is posted
    /// at the sound's end; the window then calls GetEventCode. It counts as playing until it is stopped.
    bool PlayFromFile(std::u16string_view path, HWND notify = 0, UINT message = 0);
    /// Takes the pending event, if there is one: EC_COMPLETE, or EC_ERRORABORT when the file gave out.
    bool GetEventCode(LONG& code);
    bool Stop();
    bool WaitForStopAndDestroy();
    bool IsValid() const { return m_player != nullptr; }

    /// Returns when the file has been heard.
    static bool PlayAndWaitForStop(std::u16string_view path);

private:
    bool Start(std::u16string_view path, HWND notify, UINT message, std::string_view renderFailure,
               std::string_view runFailure);
    void ReleaseOutput();

    std::unique_ptr<qv::SoundPlayer> m_player;
    bool m_holdsOutput = false;
};

/// In any process.
bool WavSound_IsPlaying();
