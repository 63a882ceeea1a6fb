/*
 * Decodes the sound and the pictures of a file on a thread each and hands both to the transport,
 * whose clock decides when they are due. Both threads work through runs: a seek starts a new one,
 * and work for the old one stops at the next call that finds it outdated. The caller's threads
 * reach them through the transport and through the settings, which have a lock of their own.
 */
#include "platform/engines/playback/core/file_playback.h"

#include "platform/engines/playback/core/equalizer.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"

#include <algorithm>

namespace qv::playback {

using namespace ffmpeg;

namespace {

void Call(const std::function<void()>& callback)
{
    // Calling an empty std::function would throw, so a callback may be left out.
    if (callback)
        callback();
}

} // namespace

// The transport's arguments read m_contents and m_info, so these must stay declared before it. The
// subtitles take their tracks from the member, since the parameter has been moved from by then.
FilePlayback::FilePlayback(Contents contents, const NTDV_FILEINFO& info, const Settings& settings, Notifier notify)
    : m_contents(std::move(contents)), m_info(info), m_notify(std::move(notify)),
      m_transport(HasSound(), HasPictures(),
                  [this] {
                      // A file whose storage failed ended early, however much of it was played.
                      const bool failed = m_readFailed || (HasPictures() && !m_hasShownPicture);
                      m_notify(failed ? NTDV_NOTIFY_PLAY_FAIL : NTDV_NOTIFY_PLAY_COMPLETE);
                  }),
      m_settings(settings), m_subtitles(m_contents.subtitleTracks, info.codePage)
{
}

FilePlayback::~FilePlayback()
{
    // Outdates the run before the reads are cut short; a thread could otherwise take that for the
    // file's end and notify it.
    m_transport.Close();
    m_closing = true;
    for (const UniqueHandle& thread : m_threads)
        WaitForSingleObject(thread.get(), INFINITE);
}

bool FilePlayback::Start()
{
    if (!m_transport.IsValid())
        return false;
    if (HasSound())
        m_threads.emplace_back(CreateThread([this] { PlaySound(); }));
    if (HasPictures())
        m_threads.emplace_back(CreateThread([this] { PlayPictures(); }));
    return std::ranges::all_of(m_threads, [](const UniqueHandle& thread) { return thread != nullptr; });
}

DWORD FilePlayback::Position()
{
    return WithinFile(m_transport.Position() / kMillisecond);
}

void FilePlayback::Seek(DWORD position)
{
    m_transport.Seek(WithinFile(position) * kMillisecond);
}

void FilePlayback::Apply(const Settings& settings)
{
    const std::lock_guard lock(m_settingsMutex);
    // The sound thread picks its stream at the start of a run, so another track needs a new run at
    // the same place. The transport locks its mutex inside this one; taking them the other way
    // round could deadlock.
    if (std::exchange(m_settings, settings).audioTrack != settings.audioTrack)
        m_transport.Seek(m_transport.Position());
    m_transport.RequestRedraw();
}

Settings FilePlayback::CurrentSettings()
{
    const std::lock_guard lock(m_settingsMutex);
    return m_settings;
}

DWORD FilePlayback::WithinFile(std::int64_t position) const
{
    // A duration of 0 sets no limit; with 60000, a position of 60012 becomes 60000.
    return static_cast<DWORD>(m_info.duration > 0 ? std::min<std::int64_t>(position, m_info.duration) : position);
}

MediaSource FilePlayback::Source()
{
    MediaSource source = m_contents.source;
    source.read = [this](std::uint64_t offset, std::span<BYTE> buffer) {
        return m_closing ? 0 : m_contents.source.read(offset, buffer);
    };
    return source;
}

// Sound

void FilePlayback::PlaySound()
{
    // With pictures, their thread makes these calls.
    if (!HasPictures()) {
        Call(m_info.onDecodeReady);
        Call(m_info.onDisplayReady);
    }
    std::optional<StreamReader> reader;
    for (auto run = m_transport.NextRun({}); run; run = m_transport.NextRun(*run)) {
        const int stream = m_contents.audioStreams[CurrentSettings().audioTrack];
        // A seek keeps the open reader; another track replaces it.
        if (!reader || reader->StreamIndex() != stream)
            reader.emplace(Source(), stream);
        PlaySoundRun(*reader, *run);
        m_transport.EndSound(*run);
    }
}

void FilePlayback::PlaySoundRun(StreamReader& reader, Run run)
{
    // Containers round their times, which must not be heard as gaps.
    constexpr FrameCount kTolerance = FramesIn(100);
    constexpr FrameCount kPiece = FramesIn(50);
    SoundConverter converter;
    Equalizer equalizer;
    FrameCount written = 0;
    const auto write = [&](std::span<SoundFrame> piece) {
        equalizer.Process(CurrentSettings().equalizer, piece);
        written += std::ssize(piece);
        return m_transport.Write(run, piece);
    };

    const auto wanted = [&] { return m_transport.IsCurrent(run); };
    for (TimedFrame frame = reader.Seek(run.start, wanted); frame && wanted(); frame = reader.Next()) {
        std::vector<SoundFrame> sound = converter.Convert(*frame.frame);
        // Counted from the start of the run, like written. After a seek, a sound that begins 300
        // frames too early has a start of -300, and the subspan below drops those 300.
        FrameCount start = ToFrames(frame.start - run.start);
        if (written > 0 && std::abs(start - written) < kTolerance)
            start = written;
        // Gaps are filled in pieces, so that a seek or a new equaliser setting takes effect
        // between them.
        while (written < start) {
            std::vector<SoundFrame> silence(std::min(start - written, kPiece));
            if (!write(silence))
                return;
        }
        while (written < start + std::ssize(sound)) {
            const auto rest = std::span(sound).subspan(written - start);
            if (!write(rest.first(std::min<std::size_t>(rest.size(), kPiece))))
                return;
        }
    }
    // Set before EndSound, which may trigger the final notification that reads it.
    if (reader.ReadFailed())
        m_readFailed = true;
}

// Pictures

void FilePlayback::PlayPictures()
{
    Call(m_info.onDecodeReady);
    StreamReader reader(Source(), *m_contents.videoStream);
    // Reading the video passes the subtitle packets too; they are kept for every track, whichever
    // is shown.
    reader.onOtherPacket = std::bind_front(&Subtitles::Offer, &m_subtitles);
    reader.onJump = std::bind_front(&Subtitles::Restart, &m_subtitles);
    for (auto run = m_transport.NextRun({}); run; run = m_transport.NextRun(*run))
        PlayPictureRun(reader, *run);
}

void FilePlayback::PlayPictureRun(StreamReader& reader, Run run)
{
    // A decoder that cannot keep up skips pictures, but still shows some.
    constexpr DWORD kLongestStillMs = 200;
    TimedFrame first = reader.Seek(run.start, [&] { return m_transport.IsCurrent(run); });
    if (!m_transport.IsCurrent(run))
        return;
    // A lone still counts as playing for at most a second after the run's start, though it stays
    // on screen.
    Microseconds end = std::min(first.end, run.start + kSecond);
    if (first)
        ShowPicture(std::move(first));
    // The clock stands still until this call, so it is made even when there was no first picture.
    m_transport.StartPictures(run);
    if (!std::exchange(m_hasCalledBack, true))
        Call(m_info.onDisplayReady);

    DWORD shownAt = GetTickCount();
    while (TimedFrame picture = reader.Next()) {
        if (!HoldPictureUntil(run, picture.start))
            return;
        end = picture.end;
        // At 1050 ms a picture that ended at 1040 is dropped, unless the last one was shown more
        // than 200 ms ago.
        if (m_transport.Position() < end || GetTickCount() - shownAt > kLongestStillMs) {
            ShowPicture(std::move(picture));
            shownAt = GetTickCount();
        }
    }
    if (reader.ReadFailed())
        m_readFailed = true;
    if (HoldPictureUntil(run, end)) {
        m_transport.EndPictures(run);
        // Stays to redraw the last picture when the settings change, until the run is outdated.
        HoldPictureUntil(run, Transport::kNever);
    }
}

bool FilePlayback::HoldPictureUntil(Run run, Microseconds time)
{
    for (;;) {
        const Transport::Wake wake = m_transport.WaitUntil(run, time);
        if (wake != Transport::Wake::Redraw)
            return wake == Transport::Wake::Due;
        DrawPicture();
    }
}

void FilePlayback::ShowPicture(TimedFrame picture)
{
    m_picture = std::move(picture);
    DrawPicture();
    if (!m_hasShownPicture.exchange(true))
        m_notify(NTDV_NOTIFY_VIDEO_DISPLAY_READY);
}

void FilePlayback::DrawPicture()
{
    if (!m_picture)
        return;
    const Settings settings = CurrentSettings();
    // With a delay of 2000, position 10 s looks up the cues of 8 s, so they appear later.
    const Microseconds time = m_transport.Position() - settings.subtitles.delayMs * kMillisecond;
    Cue cue = m_subtitles.At(settings.subtitleTrack, time);
    if (!settings.subtitles.textInPicture) {
        // SubtitleText reads this from the caller's thread. The cue's pictures are still drawn
        // below.
        const std::lock_guard lock(m_settingsMutex);
        m_subtitleText = std::move(cue.text);
        cue.text.clear();
    }
    m_window.Show(*m_picture.frame, cue, settings);
}

std::u16string FilePlayback::SubtitleText()
{
    const std::lock_guard lock(m_settingsMutex);
    return m_settings.subtitles.textInPicture ? std::u16string() : m_subtitleText;
}

} // namespace qv::playback
