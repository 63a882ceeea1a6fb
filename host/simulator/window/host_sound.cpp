#include "host/simulator/window/host_sound.h"

#include "platform/drivers/hardware.h"
#include "platform/sound/microphone.h"
#include "platform/sound/mixer.h"
#include "platform/sound/voice.h"

#include <SDL.h>

#include <optional>
#include <utility>

namespace qv::simulator {
namespace {

using namespace platform;

constexpr Uint32 kPumpMs = 10;
/// The device's clock and the sound card's drift apart, and threads run late: this much is kept in hand.
constexpr FrameCount kReserve = FramesIn(60);
constexpr FrameCount kMostInHand = FramesIn(300);
/// So that the speaker is not closed between two key tones.
constexpr FrameCount kLinger = FramesIn(3000);

/// One direction of the host's sound card. Where there is none, it takes and gives nothing.
class SoundCard {
public:
    explicit SoundCard(bool capture)
    {
        constexpr Uint16 kPeriod = 512;
        const SDL_AudioSpec format{.freq = kSampleRate, .format = AUDIO_S16SYS, .channels = 2, .samples = kPeriod};
        m_device = SDL_OpenAudioDevice(nullptr, capture, &format, nullptr, 0);
        SDL_PauseAudioDevice(m_device, false);
    }
    SoundCard(const SoundCard&) = delete;
    SoundCard& operator=(const SoundCard&) = delete;
    ~SoundCard() { SDL_CloseAudioDevice(m_device); }

    FrameCount Queued() const { return SDL_GetQueuedAudioSize(m_device) / sizeof(SoundFrame); }

    void Write(std::span<const SoundFrame> frames)
    {
        SDL_QueueAudio(m_device, frames.data(), static_cast<Uint32>(frames.size_bytes()));
    }

    std::vector<SoundFrame> Read()
    {
        std::vector<SoundFrame> frames(Queued());
        SDL_DequeueAudio(m_device, frames.data(), static_cast<Uint32>(std::span(frames).size_bytes()));
        return frames;
    }

private:
    SDL_AudioDeviceID m_device = 0;
};

/// Passes frames from one clock to the other.
void Relay(std::span<const SoundFrame> frames, auto& sink)
{
    if (sink.Queued() == 0)
        sink.Write(std::vector<SoundFrame>(kReserve));
    if (sink.Queued() < kMostInHand)
        sink.Write(frames.last(std::min<std::size_t>(frames.size(), kMostInHand)));
}

struct Speaker {
    /// From before the card opens, which takes longer than a key tone.
    FrameCount next = CurrentFrame() - kReserve;
    SoundCard card{false};

    void Pump()
    {
        const FrameCount now = CurrentFrame();
        Relay(HeardBetween(std::exchange(next, now), now), card);
    }
};

struct HostMicrophone {
    SoundCard card{true};
    Voice voice{Voice::Kind::Microphone};

    void Pump() { Relay(card.Read(), voice); }
};

template <typename Line>
void Serve(std::optional<Line>& line, bool wanted)
{
    if (!wanted)
        return line.reset();
    if (!line)
        line.emplace();
    line->Pump();
}

} // namespace

HostSound::HostSound()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        m_thread = std::thread(&HostSound::Run, this);
}

HostSound::~HostSound()
{
    if (!m_thread.joinable())
        return;
    m_stopping = true;
    GetHardware().changed.Notify();
    m_thread.join();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void HostSound::Run()
{
    SharedSignal& changed = GetHardware().changed;
    std::optional<Speaker> speaker;
    std::optional<HostMicrophone> microphone;
    for (DWORD seen = changed.Count(); !m_stopping; seen = changed.Count()) {
        Serve(speaker, HasSoundedSince(CurrentFrame() - kLinger));
        Serve(microphone, IsHostMicrophoneWanted());
        if (speaker || microphone)
            SDL_Delay(kPumpMs);
        else
            changed.Wait(seen);
    }
}

} // namespace qv::simulator
