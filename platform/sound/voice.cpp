/*
 * Connects one stream of sound to a track of the shared mixer. The constructor claims a free track
 * by writing the process id as its owner, and the destructor cuts and releases it; in between,
 * writes and reads go through the track under the mixer's mutex. Without a track, writes are
 * dropped and reads give silence.
 */
#include "platform/sound/voice.h"

#include "platform/drivers/hardware.h"
#include "platform/kernel/process.h"
#include "platform/sound/tracks.h"

#include <algorithm>
#include <mutex>

namespace qv::platform {
namespace {

std::span<Track> TracksFor(Voice::Kind kind)
{
    Mixer& mixer = TheMixer();
    if (kind == Voice::Kind::Microphone)
        return {&mixer.microphoneTrack, 1};
    return kind == Voice::Kind::System ? std::span<Track>(mixer.systemTracks) : mixer.programTracks;
}

} // namespace

Voice::Voice(Kind kind)
{
    const std::lock_guard lock(TheMixer().mutex);
    const std::span<Track> tracks = TracksFor(kind);
    // Searching and claiming under one lock keeps two processes from taking the same track.
    if (const auto vacant = std::ranges::find(tracks, DWORD{0}, &Track::owner); vacant != tracks.end()) {
        m_track = &*vacant;
        m_track->owner = GetCurrentProcessId();
    }
}

Voice::~Voice()
{
    if (!m_track)
        return;
    const std::lock_guard lock(TheMixer().mutex);
    m_track->CutAt(CurrentFrame());
    m_track->owner = 0;
}

void Voice::Write(std::span<const SoundFrame> frames)
{
    if (!m_track || frames.empty())
        return;
    const std::lock_guard lock(TheMixer().mutex);
    const FrameCount now = CurrentFrame();
    // Only the step from silence to sound is announced; topping up a queue that still plays wakes
    // nobody.
    const bool wasSilent = m_track->End() <= now;
    m_track->Append(now, frames);
    if (wasSilent)
        GetHardware().changed.Notify();
}

FrameCount Voice::Queued() const
{
    const std::lock_guard lock(TheMixer().mutex);
    // After a gap the end lies behind the clock, which counts as an empty queue.
    return m_track ? std::max<FrameCount>(m_track->End() - CurrentFrame(), 0) : 0;
}

void Voice::Recall(std::span<SoundFrame> out) const
{
    const std::lock_guard lock(TheMixer().mutex);
    FrameCount frame = CurrentFrame() - std::ssize(out);
    std::ranges::generate(out, [&] { return m_track ? m_track->At(frame++) : SoundFrame{}; });
}

std::vector<SoundFrame> Voice::TakeBack()
{
    std::vector<SoundFrame> unheard;
    if (!m_track)
        return unheard;
    const std::lock_guard lock(TheMixer().mutex);
    const FrameCount now = CurrentFrame();
    // Copied before the cut, because afterwards the track would answer with silence for these
    // frames.
    for (FrameCount frame = now; frame < m_track->End(); ++frame)
        unheard.push_back(m_track->At(frame));
    m_track->CutAt(now);
    return unheard;
}

} // namespace qv::platform
