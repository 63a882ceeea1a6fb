/*
 * Works out the output on demand from the tracks that voices have written and from a ring of past
 * settings. FollowAudioPath adds to that ring whenever volume, switch or tuner differ from before;
 * HeardBetween cuts the wanted range wherever the settings changed and lets Mix add up each piece.
 * The mixer's mutex guards tracks and ring together: the functions that other files call take it,
 * while PathAt, TracksSounding and Mix expect it to be held.
 */
#include "platform/sound/mixer.h"

#include "platform/drivers/hardware.h"
#include "platform/sound/broadcast.h"
#include "platform/sound/tracks.h"
#include "platform/sound/wave_out.h"

#include <algorithm>
#include <mutex>

namespace qv::platform {
namespace {

AudioPath CurrentPath()
{
    const Outputs& outputs = GetHardware().outputs;
    const DWORD volume = outputs.waveVolume;
    const float left = LOWORD(volume);
    const float right = HIWORD(volume);
    const float codec = static_cast<float>(outputs.gain) / kFullAudioGain / UINT16_MAX;
    // The tuner has a gain of its own, which follows the volume; from the mixer it takes only the balance.
    const float tuner = static_cast<float>(outputs.fmGain) / kFullAudioGain / std::max({left, right, 1.0F});
    // Dividing by the louder side leaves just the balance: volume words of 0x8000 and 0x4000 give
    // the tuner 1 and 0.5 of its gain. The floor of 1 avoids a division by zero at volume 0, where
    // both sides become 0.
    return {
        .switchedOn = outputs.earphoneSwitch != 0,
        .left = left * codec,
        .right = right * codec,
        .station = outputs.tunerMuted ? 0 : outputs.receiving.load(),
        .tunerLeft = left * tuner,
        .tunerRight = right * tuner,
    };
}

/// The path at that frame, and the frame at which it next changed.
std::pair<AudioPath, FrameCount> PathAt(const Mixer& mixer, FrameCount frame)
{
    FrameCount until = INT64_MAX;
    // From the newest change backwards, so of two changes at the same frame the later one counts,
    // and `until` always lies beyond `frame`. HeardBetween needs that to advance.
    for (std::size_t age = 1; age <= std::min(mixer.pathCount, mixer.paths.size()); ++age) {
        const Mixer::PathChange& change = mixer.paths[(mixer.pathCount - age) % mixer.paths.size()];
        if (change.from <= frame)
            return {change.path, until};
        until = change.from;
    }
    // Before the oldest remembered change the default path holds: switched off, system tracks at
    // full level.
    return {{}, until};
}

std::vector<const Track*> TracksSounding(const Mixer& mixer, bool switchedOn, FrameCount since)
{
    std::vector<const Track*> tracks;
    const auto add = [&](const Track& track) {
        if (track.End() > since)
            tracks.push_back(&track);
    };
    std::ranges::for_each(mixer.systemTracks, add);
    if (switchedOn)
        std::ranges::for_each(mixer.programTracks, add);
    return tracks;
}

void Mix(const Mixer& mixer, const AudioPath& path, FrameCount frame, std::span<SoundFrame> out)
{
    // Without a station `out` keeps the zeros it was created with, as the loop below reads each
    // frame before replacing it.
    if (path.switchedOn && path.station != 0)
        ReceiveBroadcast(path.station, frame, out);
    const std::vector<const Track*> tracks = TracksSounding(mixer, path.switchedOn, frame);
    for (SoundFrame& mixed : out) {
        float left = mixed.left * path.tunerLeft;
        float right = mixed.right * path.tunerRight;
        for (const Track* track : tracks) {
            const SoundFrame sound = track->At(frame);
            left += sound.left * path.left;
            right += sound.right * path.right;
        }
        mixed = {ToSample(left), ToSample(right)};
        ++frame;
    }
}

} // namespace

std::vector<SoundFrame> HeardSince(FrameCount first)
{
    return HeardBetween(first, CurrentFrame());
}

std::vector<SoundFrame> HeardBetween(FrameCount first, FrameCount end)
{
    // A range that starts after its end becomes empty instead of getting a negative size. An end
    // in the future is allowed: it gives what is already queued, under the newest settings.
    first = std::min(std::max(first, end - kSoundHistory), end);
    std::vector<SoundFrame> heard(end - first);
    Mixer& mixer = TheMixer();
    const std::lock_guard lock(mixer.mutex);
    for (FrameCount frame = first; frame < end;) {
        const auto [path, until] = PathAt(mixer, frame);
        const FrameCount count = std::min(until, end) - frame;
        Mix(mixer, path, frame, std::span(heard).subspan(frame - first, count));
        frame += count;
    }
    return heard;
}

bool HasSoundedSince(FrameCount frame)
{
    Mixer& mixer = TheMixer();
    const std::lock_guard lock(mixer.mutex);
    // Program tracks count even while the output is off, since it may have been on for part of
    // that time.
    return CurrentPath().station != 0 || !TracksSounding(mixer, true, frame).empty();
}

void FollowAudioPath()
{
    Mixer& mixer = TheMixer();
    const std::lock_guard lock(mixer.mutex);
    // Clock and settings are read under the lock, so that entries join the ring in the order of
    // their frames, on which PathAt relies.
    const FrameCount now = CurrentFrame();
    const AudioPath path = CurrentPath();
    // An unchanged path takes no slot, and so pushes no older one out of the ring.
    if (path != PathAt(mixer, now).first) {
        mixer.paths[mixer.pathCount % mixer.paths.size()] = {now, path};
        ++mixer.pathCount;
    }
}

} // namespace qv::platform

DWORD waveOutGetVolume()
{
    return qv::platform::GetHardware().outputs.waveVolume;
}

void waveOutSetVolume(DWORD volume)
{
    qv::platform::GetHardware().outputs.waveVolume = volume;
    qv::platform::FollowAudioPath();
}
