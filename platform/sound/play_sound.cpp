/*
 * Plays WAV files by topping up a voice until the last frame has left its queue. PlaySound does so
 * on the calling thread; SoundPlayer starts a thread for it and hands the ending over as an event.
 * Owner and thread share the State, where `changed` wakes whoever waits for `stopping` or `event`.
 * Open has to succeed before Run, and both call Stop first, so that no thread still uses the file,
 * reader or voice they replace.
 */
#include "platform/sound/play_sound.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/shared_sync.h"
#include "platform/kernel/thread.h"
#include "platform/sound/voice.h"
#include "platform/sound/wav_reader.h"
#include "platform/storage/file.h"
#include "platform/window/message.h"

#include <algorithm>

using namespace qv::platform;

namespace {

constexpr LONG kNoEvent = 0;

/// Returns when the sound has been heard, and gives its event; none when `wait` answers false.
LONG Play(const WavReader& sound, Voice& voice, const std::function<bool(DWORD ms)>& wait)
{
    // Stays under kLongestQueue, and with a refill every 200 ms about 600 ms remain as a reserve
    // against delays.
    constexpr qv::FrameCount kQueue = qv::FramesIn(800);
    constexpr DWORD kRefillMs = 200;
    // After the last write the loop goes on with `wanted` at 0, until the queue has drained.
    for (qv::FrameCount written = 0; written < sound.Length() || voice.Queued() > 0;) {
        const qv::FrameCount wanted = std::min(kQueue - voice.Queued(), sound.Length() - written);
        const std::vector<qv::SoundFrame> frames = sound.Read(written, wanted);
        // `wanted` never reaches past the end of the sound, so fewer frames mean that the source
        // failed.
        if (std::ssize(frames) < wanted)
            return EC_ERRORABORT;
        voice.Write(frames);
        written += std::ssize(frames);
        // Near the end the wait shrinks to what is left: with 50 ms queued it is 51 ms, not 200.
        if (!wait(std::min<DWORD>(qv::MillisecondsOf(voice.Queued()) + 1, kRefillMs)))
            return kNoEvent;
    }
    return EC_COMPLETE;
}

} // namespace

bool PlaySound(std::span<const BYTE> wavFile)
{
    const auto sound = WavReader::Open(wavFile);
    Voice voice(Voice::Kind::System);
    const auto wait = [](DWORD ms) {
        Sleep(ms);
        return true;
    };
    return sound && voice.IsValid() && Play(*sound, voice, wait) == EC_COMPLETE;
}

namespace qv {

struct SoundPlayer::State {
    HWND notify = 0;
    UINT message = 0;
    File file;
    std::optional<WavReader> sound;
    std::optional<Voice> voice;
    UniqueHandle thread;

    SharedSignal changed;
    std::atomic<bool> stopping = false;
    std::atomic<bool> eventComing = false;
    std::atomic<LONG> event = kNoEvent;

    void PlayAndReport()
    {
        // The wait answers true once `stopping` is set, hence the negation: running out of time
        // means to go on playing.
        const LONG ending = Play(
            *sound, *voice, [this](DWORD ms) { return !changed.WaitUntil([this] { return stopping.load(); }, ms); });
        // The track is given back before the event shows, and the event is stored before the
        // message is posted. Whoever receives the message can therefore fetch the event at once.
        voice.reset();
        event = ending;
        changed.Notify();
        if (ending != kNoEvent && notify && message)
            PostMessage(notify, message);
    }
};

SoundPlayer::SoundPlayer(HWND notify, UINT message) : m_state(std::make_unique<State>())
{
    m_state->notify = notify;
    m_state->message = message;
}

SoundPlayer::~SoundPlayer()
{
    Stop();
}

bool SoundPlayer::Open(std::u16string_view path)
{
    Stop();
    // Dropped before the file changes, so that after a failed Open there is no reader and Run
    // refuses.
    m_state->sound.reset();
    File& file = m_state->file;
    if (!file.Open(path))
        return false;
    m_state->sound = WavReader::Open(std::bind_front(&File::ReadAt, &file), file.Size());
    return m_state->sound || Fail(ERROR_NOT_SUPPORTED);
}

bool SoundPlayer::Run()
{
    Stop();
    State& state = *m_state;
    if (!state.sound)
        return Fail(ERROR_INVALID_HANDLE);
    if (!state.voice.emplace().IsValid())
        return Fail(ERROR_NOT_READY);
    // Stop leaves this flag set; a thread started without clearing it would end at its first wait.
    state.stopping = false;
    state.thread.reset(CreateThread([&state] { state.PlayAndReport(); }));
    state.eventComing = state.thread != nullptr;
    return state.eventComing;
}

void SoundPlayer::Stop()
{
    m_state->stopping = true;
    m_state->changed.Notify();
    // Moving the handle out makes a second Stop harmless. The event is cleared only after the
    // thread has ended, because until then it may still store one.
    if (const UniqueHandle thread = std::move(m_state->thread))
        WaitForSingleObject(thread.get(), INFINITE);
    m_state->eventComing = false;
    m_state->event = kNoEvent;
}

std::optional<LONG> SoundPlayer::GetEvent(DWORD timeoutMs)
{
    if (!m_state->changed.WaitUntil([this] { return m_state->event != kNoEvent; }, timeoutMs))
        return std::nullopt;
    m_state->eventComing = false;
    return m_state->event.exchange(kNoEvent);
}

bool SoundPlayer::HasEventComing() const
{
    return m_state->eventComing;
}

} // namespace qv
