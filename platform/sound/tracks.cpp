/*
 * Holds the tracks in memory that the device's processes share, each track a ring addressed by
 * absolute frame number. Its methods take no lock, so callers hold the mixer's mutex.
 */
#include "platform/sound/tracks.h"

#include "platform/kernel/process.h"
#include "platform/kernel/shared_memory.h"

#include <algorithm>
#include <mutex>

namespace qv::platform {
namespace {

void SilenceTracksOf(DWORD processId)
{
    Mixer& mixer = TheMixer();
    const std::lock_guard lock(mixer.mutex);
    const auto silence = [processId](Track& track) {
        if (track.owner == processId) {
            // What has been heard stays; only the queue goes.
            track.CutAt(CurrentFrame());
            track.owner = 0;
        }
    };
    std::ranges::for_each(mixer.programTracks, silence);
    std::ranges::for_each(mixer.systemTracks, silence);
}
const ProcessEndHook kSilenceTracks(&SilenceTracksOf);

} // namespace

SoundFrame Track::At(FrameCount frame) const
{
    return frame >= m_begin && frame < m_end ? m_frames[frame % kLength] : SoundFrame{};
}

void Track::Append(FrameCount earliest, std::span<const SoundFrame> frames)
{
    // After a gap longer than the history nothing old can be asked for, so the track starts afresh
    // instead of filling the gap.
    if (earliest - m_end > kSoundHistory)
        m_begin = m_end = earliest;
    FrameCount end = m_end;
    // Without these zeros a shorter gap would replay frames from an earlier lap.
    while (end < earliest)
        m_frames[end++ % kLength] = {};
    for (const SoundFrame frame : frames)
        m_frames[end++ % kLength] = frame;
    // Forgets what was overwritten: with the end at 300000, nothing before 37856 remains.
    m_begin = std::max(m_begin, end - kLength);
    m_end = end;
}

void Track::CutAt(FrameCount frame)
{
    m_end = std::min(m_end, frame);
}

Mixer& TheMixer()
{
    // Only the mutex is constructed; everything else starts from zeroed memory.
    static auto& mixer =
        *static_cast<Mixer*>(SharedBlock("sound.mixer", sizeof(Mixer), SharedLifetime::Device,
                                         [](void* at) { std::construct_at(&static_cast<Mixer*>(at)->mutex); }));
    return mixer;
}

} // namespace qv::platform
