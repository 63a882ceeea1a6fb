/*
 * Keeps pictures and sound in step by letting both follow one RateClock. Play starts a thread for
 * each stream that was found: ShowPictures waits for the clock to reach a picture's start, while
 * PlaySound takes its place from the clock after a change and keeps a short queue filled. Calls
 * change the clock or a member, then wake the threads through the clock to look again. m_mutex
 * guards what both sides touch, and m_ending tells the threads to finish. m_media must not change
 * while they run.
 */
#include "platform/engines/splayer/player.h"

#include "platform/engines/ffmpeg/picture_scaler.h"
#include "platform/engines/ffmpeg/sound_converter.h"
#include "platform/engines/ffmpeg/stream_reader.h"
#include "platform/graphics/display.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/sound/voice.h"

#include <algorithm>
#include <cmath>

namespace qv::splayer {

using namespace ffmpeg;

namespace {

/// The first stream of that kind, with the file's length.
bool FindStream(std::u16string_view path, AVMediaType type, std::optional<MediaSource>& source,
                std::optional<int>& stream, Microseconds& duration)
{
    MediaSource file = MediaSource::FromFile(path);
    if (!file)
        return false;
    const std::unique_ptr<Demuxer> demuxer = Demuxer::Open(file);
    if (!demuxer)
        return false;
    source = std::move(file);
    // A file that opens but has no stream of that kind still succeeds, with `stream` left empty;
    // the caller decides whether that matters.
    const std::vector<int> streams = demuxer->StreamsOf(type);
    if (!streams.empty())
        stream = streams.front();
    duration = demuxer->Duration();
    return true;
}

/// As large as the picture fits into the window without being distorted, centred in it.
RECT Fitted(const RECT& window, const AVFrame& picture)
{
    const AVRational aspect = picture.sample_aspect_ratio;
    // Pixels that are not square count at their shown width: 720 with an aspect of 16:15 becomes
    // 768.
    const std::int64_t width =
        aspect.num > 0 && aspect.den > 0 ? std::int64_t{picture.width} * aspect.num / aspect.den : picture.width;
    const std::int64_t height = picture.height;
    if (width <= 0 || height <= 0)
        return window;
    // Full width first, then full height when that is too tall. For 160 x 120 in 400 x 100, the
    // full width needs a height of 400 * 120 / 160 = 300, so the size becomes 100 * 160 / 120 =
    // 133 by 100.
    SIZE size{window.Width(), static_cast<LONG>(window.Width() * height / width)};
    if (size.cy > window.Height())
        size = {static_cast<LONG>(window.Height() * width / height), window.Height()};
    return RECT::At({window.left + (window.Width() - size.cx) / 2, window.top + (window.Height() - size.cy) / 2}, size);
}

} // namespace

bool Player::Open(std::u16string_view video, std::u16string_view audio)
{
    Close();
    Media media;
    std::optional<MediaSource> pictureSource, soundSource;
    std::optional<int> pictureStream, soundStream;
    if (!FindStream(video, AVMEDIA_TYPE_VIDEO, pictureSource, pictureStream, media.duration))
        return false;
    if (audio.empty()) {
        FindStream(video, AVMEDIA_TYPE_AUDIO, soundSource, soundStream, media.duration);
    } else {
        Microseconds soundDuration = 0;
        if (!FindStream(audio, AVMEDIA_TYPE_AUDIO, soundSource, soundStream, soundDuration) || !soundStream)
            return false;
        media.duration = std::max(media.duration, soundDuration);
    }
    if (pictureStream)
        media.pictures = Stream{*pictureSource, *pictureStream};
    if (soundStream)
        media.sound = Stream{*soundSource, *soundStream};
    if (!media.pictures && !media.sound)
        return false;
    // Taken over only once all was found; since Close ran first, a failure above leaves the player
    // closed.
    m_media = std::move(media);
    return true;
}

bool Player::Close()
{
    if (!IsOpen())
        return false;
    // The threads read m_media, so they must be gone before it is cleared.
    Stop();
    m_media = {};
    return true;
}

bool Player::Play()
{
    if (!IsOpen())
        return false;
    if (m_paused)
        return Resume();
    // The handles stay after the media has ended, until Stop, so a second Play does not start
    // over.
    if (!m_threads.empty())
        return true;
    m_clock.Reset();
    {
        const std::lock_guard lock(m_mutex);
        m_hasAnnounced = false;
        m_awaitingPicture = m_media.pictures.has_value();
    }
    if (m_media.pictures) {
        m_threads.emplace_back(CreateThread([this] { ShowPictures(); }));
    } else {
        // No first picture will come to start the clock, so it starts here.
        m_clock.SetRunning(true);
        AnnounceDisplay();
    }
    if (m_media.sound)
        m_threads.emplace_back(CreateThread([this] { PlaySound(); }));
    if (std::ranges::any_of(m_threads, [](const UniqueHandle& thread) { return thread == nullptr; })) {
        Stop();
        return false;
    }
    return true;
}

bool Player::Pause()
{
    if (m_threads.empty())
        return false;
    // The flag and the clock change under one lock, so StartWithThePicture either sees the pause
    // or starts the clock before it is stopped here.
    const std::lock_guard lock(m_mutex);
    m_paused = true;
    m_clock.SetRunning(false);
    return true;
}

bool Player::Resume()
{
    const std::lock_guard lock(m_mutex);
    if (!m_paused)
        return false;
    m_paused = false;
    // Before the first picture the clock must go on standing; StartWithThePicture starts it, now
    // that m_paused is clear.
    if (!m_awaitingPicture)
        m_clock.SetRunning(true);
    return true;
}

bool Player::Stop()
{
    if (!IsOpen())
        return false;
    EndThreads();
    m_paused = false;
    m_clock.Reset();
    return true;
}

std::optional<DWORD> Player::Duration() const
{
    if (!IsOpen())
        return std::nullopt;
    return static_cast<DWORD>(m_media.duration / kMillisecond);
}

std::optional<DWORD> Player::Position() const
{
    if (!IsOpen())
        return std::nullopt;
    return static_cast<DWORD>(Now() / kMillisecond);
}

bool Player::SetVideoPos(POINT at, SIZE size)
{
    // The window may reach beyond the screen, but not without bounds.
    constexpr LONG kFarthest = 1 << 15;
    const auto isNear = [](LONG value) { return value >= -kFarthest && value <= kFarthest; };
    if (size.cx <= 0 || size.cy <= 0 || !std::ranges::all_of(std::array{at.x, at.y, size.cx, size.cy}, isNear))
        return false;
    const RECT window = RECT::At(at, size);
    {
        const std::lock_guard lock(m_mutex);
        m_window = window;
    }
    // Counted after the window is stored, so a thread that sees the new count also reads the new
    // window; the notify wakes it even while the clock stands.
    ++m_windowChanges;
    m_clock.Notify();
    return true;
}

void Player::SetDisplayReadyCallback(SPLAYER_READY_CALLBACK callback)
{
    const std::lock_guard lock(m_mutex);
    m_onDisplayReady = callback;
}

bool Player::SetRate(DWORD rate)
{
    // A rate of 0 must not reach the clock, which divides by it.
    if (rate < SPLAYER_RATE_LOWEST || rate > SPLAYER_RATE_HIGHEST)
        return false;
    m_clock.SetRate(rate);
    return true;
}

bool Player::SetVolume(DWORD volume)
{
    if (volume > SPLAYER_VOLUME_FULL)
        return false;
    m_volume = volume;
    m_clock.Notify();
    return true;
}

void Player::EndThreads()
{
    // The flag goes up before the notify, so a woken thread sees it, and comes down after the
    // wait, so the threads of the next Play can run.
    m_ending = true;
    m_clock.Notify();
    for (const UniqueHandle& thread : m_threads)
        WaitForSingleObject(thread.get(), INFINITE);
    m_threads.clear();
    m_ending = false;
}

MediaSource Player::Source(const Stream& stream) const
{
    MediaSource source = stream.source;
    // Reads give 0 bytes once the threads are to end, so decoding under way runs out of data
    // instead of holding up EndThreads.
    source.read = [this, read = stream.source.read](std::uint64_t offset, std::span<BYTE> buffer) {
        return m_ending ? 0 : read(offset, buffer);
    };
    return source;
}

Microseconds Player::Now() const
{
    // The clock runs on after the end; capped, the position comes to rest exactly at the duration.
    return std::min(m_clock.Position(), m_media.duration);
}

void Player::StartWithThePicture()
{
    const std::lock_guard lock(m_mutex);
    if (std::exchange(m_awaitingPicture, false) && !m_paused)
        m_clock.SetRunning(true);
}

void Player::AnnounceDisplay()
{
    SPLAYER_READY_CALLBACK callback = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        // Marked even when no callback is set, so one set later waits for the next playback.
        if (!std::exchange(m_hasAnnounced, true))
            callback = m_onDisplayReady;
    }
    if (callback)
        callback();
}

// Pictures

void Player::ShowPictures()
{
    // A decoder that cannot keep up skips pictures, but still shows some.
    constexpr DWORD kLongestStillMs = 200;
    StreamReader reader(Source(*m_media.pictures), m_media.pictures->index);
    PictureScaler scaler;
    Overlay overlay;
    TimedFrame picture = reader.Seek(0, [this] { return !m_ending; });
    DWORD placedFor = 0;
    const auto present = [&] {
        // The count is read before the window: a move in between leaves the two counts unequal,
        // and `replace` draws again.
        placedFor = m_windowChanges;
        RECT window;
        {
            const std::lock_guard lock(m_mutex);
            window = m_window;
        }
        const SIZE screen = ScreenSize();
        const RECT place = Fitted(window.IsEmpty() ? RECT{0, 0, screen.cx, screen.cy} : window, *picture.frame);
        const PixelView pixels =
            scaler.Scale(*picture.frame, {std::min(place.Width(), screen.cx), std::min(place.Height(), screen.cy)});
        if (pixels.IsEmpty())
            return;
        // Over the program's main layer, which it keeps, and under its own overlays, such as a console.
        if (overlay.Size() != pixels.Size())
            overlay = Overlay(pixels.Size(), pixels.format, Layer::Camera);
        overlay.Present(pixels);
        overlay.Show({.destination = place});
    };
    const auto replace = [&] {
        if (placedFor != m_windowChanges)
            present();
    };

    if (picture)
        present();
    // Also when no picture could be decoded, since the sound waits for this start.
    StartWithThePicture();
    AnnounceDisplay();
    DWORD shownAt = GetTickCount();
    while (picture) {
        TimedFrame next = reader.Next();
        if (!next || !WaitUntil(next.start, replace))
            break;
        // A picture whose time is over is skipped: at 1000 ms, one from 900 to 940 ms is dropped
        // unless the last was put up more than 200 ms ago. Once the clock has passed the duration
        // the rest are drawn however late, so the file's last picture is the one that stays.
        // `picture` remains what is on the screen, as `replace` draws from it.
        if (Now() < next.end || GetTickCount() - shownAt > kLongestStillMs || m_clock.Position() >= m_media.duration) {
            picture = std::move(next);
            present();
            shownAt = GetTickCount();
        }
    }
    // The last picture stays until the playback is stopped.
    if (picture)
        WaitUntil(RateClock::kNever, replace);
}

bool Player::WaitUntil(Microseconds time, const std::function<void()>& meanwhile)
{
    for (;;) {
        // The count comes first, so a change between the checks below and the wait ends the wait
        // instead of being slept through.
        const DWORD seen = m_clock.Changes();
        if (m_ending)
            return false;
        meanwhile();
        if (m_clock.Position() >= time)
            return true;
        m_clock.WaitFor(seen, time);
    }
}

// Sound

void Player::PlaySound()
{
    // Little enough for a change of rate or volume to be heard at once.
    constexpr FrameCount kLead = FramesIn(200);
    constexpr FrameCount kPiece = FramesIn(20);
    constexpr DWORD kTopUpMs = 20;
    // What was heard last is kept, for a change to go back to.
    constexpr FrameCount kKept = FramesIn(1000);

    platform::Voice voice;
    if (!voice.IsValid())
        return;
    StreamReader reader(Source(*m_media.sound), m_media.sound->index);
    SoundConverter converter;
    std::vector<SoundFrame> input;
    // `input` holds decoded frames from inputStart on; readAt is the place in the file, with a
    // fraction, that the next output frame is made from.
    FrameCount inputStart = 0;
    bool inputEnded = true;
    double readAt = 0;
    bool sought = false;
    std::optional<std::pair<DWORD, DWORD>> playing; // rate and volume

    const auto seek = [&](FrameCount frame) {
        converter = {};
        const TimedFrame first = reader.Seek(ToMicroseconds(frame), [this] { return !m_ending; });
        input = first ? converter.Convert(*first.frame) : std::vector<SoundFrame>();
        inputStart = first ? ToFrames(first.start) : frame;
        inputEnded = !first;
    };
    const auto decodeUpTo = [&](FrameCount frame) {
        while (!inputEnded && frame >= inputStart + std::ssize(input)) {
            const TimedFrame more = reader.Next();
            if (!more) {
                inputEnded = true;
                break;
            }
            const std::vector<SoundFrame> sound = converter.Convert(*more.frame);
            input.insert(input.end(), sound.begin(), sound.end());
        }
        return frame < inputStart + std::ssize(input);
    };

    while (!m_ending) {
        const DWORD seen = m_clock.Changes();
        // The thread stands here before the first picture and through a pause. Clearing `playing`
        // makes the next run count as a change, so the sound starts again from the clock's
        // position.
        if (!m_clock.IsRunning()) {
            voice.TakeBack();
            playing.reset();
            m_clock.WaitFor(seen, RateClock::kNever);
            continue;
        }
        const std::pair now{m_clock.Rate(), m_volume.load()};
        if (playing != now) {
            // What is queued was made for the old rate or volume.
            voice.TakeBack();
            playing = now;
            readAt = static_cast<double>(ToFrames(Now()));
            const auto frame = static_cast<FrameCount>(readAt);
            const FrameCount inputEnd = inputStart + std::ssize(input);
            // readAt runs ahead of the clock by what was queued, nearly 440 ms of the file at 200
            // percent, so a change steps back. Decoded frames mostly cover that place; a seek is
            // for the first time, for a place before inputStart, or for one over 1000 ms past the
            // decoded end while more may come.
            if (!sought || frame < inputStart || (frame > inputEnd + kKept && !inputEnded))
                seek(frame);
            sought = true;
        }
        if (voice.Queued() >= kLead) {
            m_clock.WaitAtMost(seen, kTopUpMs);
            continue;
        }

        // At rate 150 each output frame moves 1.5 frames on, which raises 440 Hz to 660.
        const double step = static_cast<double>(now.first) / SPLAYER_RATE_NORMAL;
        const double gain = static_cast<double>(now.second) / SPLAYER_VOLUME_FULL;
        std::vector<SoundFrame> piece;
        piece.reserve(kPiece);
        while (std::ssize(piece) < kPiece) {
            const auto frame = static_cast<FrameCount>(readAt);
            if (!decodeUpTo(frame + 1))
                break;
            // Sound that starts later than the place asked for is led in by silence.
            if (frame < inputStart) {
                piece.emplace_back();
            } else {
                const SoundFrame a = input[frame - inputStart];
                const SoundFrame b = input[frame + 1 - inputStart];
                // At readAt 10.5, samples of 100 and 200 mix to 150, and a volume of 50 makes that
                // 75.
                const double part = readAt - static_cast<double>(frame);
                const auto mix = [&](SHORT from, SHORT to) { return ToSample(gain * (from + (to - from) * part)); };
                piece.push_back({mix(a.left, b.left), mix(a.right, b.right)});
            }
            readAt += step;
        }
        if (const FrameCount heard = static_cast<FrameCount>(readAt) - inputStart; heard > 2 * kKept) {
            input.erase(input.begin(), input.begin() + (heard - kKept));
            inputStart += heard - kKept;
        }
        if (piece.empty()) {
            // The sound has ended; it waits for a change that may start it again.
            m_clock.WaitFor(seen, RateClock::kNever);
            continue;
        }
        voice.Write(piece);
    }
}

} // namespace qv::splayer
