// Rings the alarm tone for programs that show the alarm on an overlay of their own. They pass on
// WM_PUB_ALARM_TONE_NOTIFY, and their timer's period while it is running.
// Without ALARM_USE_WAV_SOUND every operation fails.
#pragma once

#include "apppub/media/wav_sound_play.h"
#include "core/util/countdown.h"

#include <string>

class CQV_AlarmSound {
public:
    /// The user's tone, or the default one when that is gone.
    static std::u16string GetTonePath();
    /// Plays the user's tone. An alarm must be heard, so one that this player cannot play gives way to the default.
    static bool PlayTone(CQV_WavSoundPlay& player, HWND window, UINT message);

    bool StartPlay(HWND window);
    bool StopPlay();
    /// Starts the tone again when it has ended.
    bool HandleMessage();
    /// Stops at the first count that goes beyond ALARM_TONE_TIME; 0 rings for ever.
    bool CountDown(DWORD elapsedMs);
    bool IsRunning() const { return m_running; }

private:
    bool Play();

    CQV_WavSoundPlay m_player;
    bool m_running = false;
    qv::Countdown m_toneLeft;
    HWND m_window = 0;
};
