/*
 * Plays short sounds over one another. Play decodes a file whole on the caller's thread and adds
 * it to m_effects under m_mutex, either with a voice of its own or appended to the last effect.
 * One shared thread, started with the first effect, runs Feed, which keeps a short lead of sound
 * queued in each voice and removes effects that have been played out. m_added wakes that thread
 * for new sound and for the end.
 */
#include "platform/engines/splayer/effects.h"

#include "platform/engines/ffmpeg/sound_converter.h"
#include "platform/engines/ffmpeg/stream_reader.h"
#include "platform/engines/splayer/splayer.h"
#include "platform/kernel/thread.h"

namespace qv::splayer {

using namespace ffmpeg;

namespace {

constexpr FrameCount kLongestEffect = FramesIn(10'000);
constexpr std::size_t kMostAtOnce = 4;

/// The whole sound of a short file at that volume; empty when it has none or is too long.
std::vector<SoundFrame> Decode(std::u16string_view path, DWORD volume)
{
    MediaSource source = MediaSource::FromFile(path);
    const std::unique_ptr<Demuxer> demuxer = source ? Demuxer::Open(source) : nullptr;
    const std::vector<int> streams = demuxer ? demuxer->StreamsOf(AVMEDIA_TYPE_AUDIO) : std::vector<int>();
    if (streams.empty())
        return {};
    StreamReader reader(std::move(source), streams.front());
    SoundConverter converter;
    std::vector<SoundFrame> sound;
    for (TimedFrame frame = reader.Seek(0); frame; frame = reader.Next()) {
        const std::vector<SoundFrame> more = converter.Convert(*frame.frame);
        sound.insert(sound.end(), more.begin(), more.end());
        // Checked during decoding, so a long file is given up early instead of filling the memory.
        if (std::ssize(sound) > kLongestEffect)
            return {};
    }
    // The volume is worked into the samples, so sounds that share a voice in the queue can differ
    // in loudness.
    const double gain = static_cast<double>(volume) / SPLAYER_VOLUME_FULL;
    for (SoundFrame& frame : sound)
        frame = {ToSample(frame.left * gain), ToSample(frame.right * gain)};
    return sound;
}

} // namespace

Effects::~Effects()
{
    {
        // The lock must be released before the wait below, because Feed needs it to see the flag.
        // Sound not yet written is dropped.
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_added.Notify();
    if (m_thread)
        WaitForSingleObject(m_thread.get(), INFINITE);
}

bool Effects::Play(std::u16string_view path, int mode, DWORD volume)
{
    if (mode < SPLAYER_EFFECT_MIXED || mode > SPLAYER_EFFECT_QUEUED || volume > SPLAYER_VOLUME_FULL)
        return false;
    // Decoded before the lock is taken, so Feed can go on topping up the other voices meanwhile.
    std::vector<SoundFrame> sound = Decode(path, volume);
    if (sound.empty())
        return false;
    {
        const std::lock_guard lock(m_mutex);
        if (mode == SPLAYER_EFFECT_REPLACES)
            m_effects.clear();
        // A queued sound takes no new voice and so does not count towards kMostAtOnce. With
        // nothing to follow, it starts like any other.
        if (mode == SPLAYER_EFFECT_QUEUED && !m_effects.empty()) {
            std::vector<SoundFrame>& last = m_effects.back().sound;
            last.insert(last.end(), sound.begin(), sound.end());
        } else {
            if (m_effects.size() >= kMostAtOnce)
                return false;
            auto voice = std::make_unique<platform::Voice>();
            if (!voice->IsValid())
                return false;
            m_effects.push_back({std::move(voice), std::move(sound)});
        }
        if (!m_thread)
            m_thread.reset(CreateThread([this] { Feed(); }));
        // Without the thread nothing would ever be written or removed, so the list is emptied
        // again.
        if (!m_thread) {
            m_effects.clear();
            return false;
        }
    }
    m_added.Notify();
    return true;
}

std::size_t Effects::Sounding()
{
    const std::lock_guard lock(m_mutex);
    return m_effects.size();
}

void Effects::Feed()
{
    constexpr FrameCount kLead = FramesIn(200);
    constexpr DWORD kTopUpMs = 20;
    for (;;) {
        // Read before the list is looked at: if Play adds something after that, the count has
        // moved on and the wait returns at once.
        const DWORD seen = m_added.Count();
        {
            const std::lock_guard lock(m_mutex);
            if (m_ending)
                return;
            // Having written everything is not enough; the voice must also have run dry, or the
            // end would be cut off.
            std::erase_if(m_effects, [](const Effect& effect) {
                return effect.written == effect.sound.size() && effect.voice->Queued() == 0;
            });
            for (Effect& effect : m_effects) {
                // A voice with three quarters of the lead still queued gets the last quarter, and
                // one with more than the lead gets nothing.
                const auto room = static_cast<std::size_t>(std::max<FrameCount>(kLead - effect.voice->Queued(), 0));
                const std::size_t count = std::min(room, effect.sound.size() - effect.written);
                effect.voice->Write(std::span(effect.sound).subspan(effect.written, count));
                effect.written += count;
            }
        }
        // Sounding takes m_mutex itself, so it is called after the block has released it. With no
        // effects left, the thread sleeps until it is notified.
        m_added.Wait(seen, Sounding() > 0 ? kTopUpMs : INFINITE);
    }
}

} // namespace qv::splayer
