// Plays one file: a thread for its sound and one for its pictures, kept in step by the transport.
#pragma once

#include "platform/engines/ffmpeg/stream_reader.h"
#include "platform/engines/playback/core/transport.h"
#include "platform/engines/playback/core/video_window.h"

namespace qv::playback {

class FilePlayback final : public Playback {
public:
    FilePlayback(Contents contents, const NTDV_FILEINFO& info, const Settings& settings, Notifier notify);
    ~FilePlayback() override;

    /// False when there is no voice or thread for it.
    bool Start();

    void SetPaused(bool paused) override { m_transport.SetPaused(paused); }
    DWORD Position() override;
    void Seek(DWORD position) override;
    void Apply(const Settings& settings) override;
    void Recall(std::span<SoundFrame> sound) override { m_transport.Recall(sound); }
    std::u16string SubtitleText() override;

private:
    using Run = Transport::Run;

    bool HasSound() const { return !m_contents.audioStreams.empty(); }
    bool HasPictures() const { return m_contents.videoStream && m_info.showVideo; }
    Settings CurrentSettings();
    DWORD WithinFile(std::int64_t position) const;
    /// It ends early once the playback is being destroyed.
    ffmpeg::MediaSource Source();

    void PlaySound();
    void PlaySoundRun(ffmpeg::StreamReader& reader, Run run);

    void PlayPictures();
    void PlayPictureRun(ffmpeg::StreamReader& reader, Run run);
    /// Keeps the picture up to date with the settings meanwhile; false when the run is outdated first.
    bool HoldPictureUntil(Run run, Microseconds time);
    void ShowPicture(ffmpeg::TimedFrame picture);
    void DrawPicture();

    const Contents m_contents;
    const NTDV_FILEINFO m_info;
    const Notifier m_notify;
    Transport m_transport;
    std::atomic<bool> m_closing = false;
    std::atomic<bool> m_hasShownPicture = false;
    /// The storage failed to read the file while it played.
    std::atomic<bool> m_readFailed = false;
    std::vector<UniqueHandle> m_threads;

    std::mutex m_settingsMutex;
    Settings m_settings;
    std::u16string m_subtitleText; ///< Under the settings' lock.

    // The picture thread's own
    Subtitles m_subtitles;
    VideoWindow m_window;
    ffmpeg::TimedFrame m_picture;
    bool m_hasCalledBack = false;
};

} // namespace qv::playback
