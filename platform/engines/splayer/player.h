// One player: the pictures of a video and the sound of an audio file, each on a thread of its own that
// follows the clock, and the sound effects over them.
#pragma once

#include "platform/engines/ffmpeg/demuxer.h"
#include "platform/engines/splayer/effects.h"
#include "platform/engines/splayer/rate_clock.h"
#include "platform/engines/splayer/splayer.h"
#include "platform/graphics/overlay.h"

#include <atomic>
#include <optional>

namespace qv::splayer {

class Player {
public:
    Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player() { Close(); }

    bool Open(std::u16string_view video, std::u16string_view audio);
    bool Close();

    bool Play();
    bool Pause();
    bool Resume();
    bool Stop();

    std::optional<DWORD> Duration() const;
    std::optional<DWORD> Position() const;

    bool SetVideoPos(POINT at, SIZE size);
    void SetDisplayReadyCallback(SPLAYER_READY_CALLBACK callback);

    bool SetRate(DWORD rate);
    DWORD Rate() const { return m_clock.Rate(); }
    bool SetVolume(DWORD volume);
    DWORD Volume() const { return m_volume; }

    Effects& SoundEffects() { return m_effects; }

private:
    struct Stream {
        ffmpeg::MediaSource source;
        int index = -1;
    };
    struct Media {
        std::optional<Stream> pictures;
        std::optional<Stream> sound;
        Microseconds duration = 0;
    };

    bool IsOpen() const { return m_media.pictures || m_media.sound; }
    /// Ends the threads, and with them the picture.
    void EndThreads();
    /// It ends early once the threads are to end.
    ffmpeg::MediaSource Source(const Stream& stream) const;
    Microseconds Now() const;
    /// The clock stands until the first picture is up, so that however long the decoder takes to start,
    /// the playback starts from the beginning, with its sound.
    void StartWithThePicture();
    void AnnounceDisplay();

    void ShowPictures();
    /// False when the threads are to end first.
    bool WaitUntil(Microseconds time, const std::function<void()>& meanwhile);

    void PlaySound();

    RateClock m_clock{SPLAYER_RATE_NORMAL};
    std::atomic<DWORD> m_volume = SPLAYER_VOLUME_FULL;
    Effects m_effects;
    Media m_media;
    std::vector<UniqueHandle> m_threads;
    std::atomic<bool> m_ending = false;

    std::mutex m_mutex; ///< Guards what the threads share with the caller.
    bool m_paused = false;
    bool m_awaitingPicture = false;
    RECT m_window; ///< Empty is the whole screen.
    std::atomic<DWORD> m_windowChanges = 0;
    SPLAYER_READY_CALLBACK m_onDisplayReady = nullptr;
    bool m_hasAnnounced = false;
};

} // namespace qv::splayer
