/*
 * Keeps the time of a playback and makes its threads wait for it. While there is sound, time is
 * what has been heard of it; otherwise it is counted from a mark by the frame clock. Each seek
 * gives the run a new number, and a wait for an older number returns false. State changes under
 * one mutex, and each change wakes the waiting threads to look again.
 */
#include "platform/engines/playback/core/transport.h"

#include <algorithm>
#include <utility>

namespace qv::playback {

using ffmpeg::kMillisecond;
using ffmpeg::ToMicroseconds;

Transport::Transport(bool hasSound, bool hasPictures, std::function<void()> onEnd)
    : m_hasSound(hasSound), m_hasPictures(hasPictures), m_onEnd(std::move(onEnd))
{
    Seek(0);
}

void Transport::SetPaused(bool paused)
{
    const Lock lock(m_mutex);
    Change([&] { m_paused = paused; });
}

void Transport::Seek(Microseconds time)
{
    const Lock lock(m_mutex);
    m_voice.TakeBack();
    m_held.clear();
    m_written = 0;
    // m_markedAt can stay old: with sound the time comes from the frames, and with pictures alone
    // it stands still until StartPictures sets a new mark.
    m_run = {m_run.number + 1, time};
    m_mark = time;
    m_soundPlaying = m_hasSound;
    m_picturesPlaying = m_awaitsPicture = m_hasPictures;
    m_changed.Notify();
}

Microseconds Transport::Position()
{
    const Lock lock(m_mutex);
    return Now();
}

void Transport::RequestRedraw()
{
    const Lock lock(m_mutex);
    m_needsRedraw = true;
    m_changed.Notify();
}

void Transport::Recall(std::span<SoundFrame> sound)
{
    const Lock lock(m_mutex);
    m_voice.Recall(sound);
}

void Transport::Close()
{
    const Lock lock(m_mutex);
    Change([&] { m_closed = true; });
    // Makes every wait for a run fail; NextRun then finds m_closed and returns nothing.
    ++m_run.number;
}

std::optional<Transport::Run> Transport::NextRun(Run previous)
{
    Lock lock(m_mutex);
    Await(lock, previous, [] { return kNever; });
    return m_closed ? std::nullopt : std::optional(m_run);
}

bool Transport::IsCurrent(Run run)
{
    const Lock lock(m_mutex);
    return run.number == m_run.number;
}

bool Transport::Write(Run run, std::span<const SoundFrame> sound)
{
    // Enough to ride out a busy host, and little enough for the equaliser to be heard at once.
    constexpr FrameCount kFullQueue = FramesIn(400);
    constexpr FrameCount kLowQueue = FramesIn(300);
    Lock lock(m_mutex);
    if (run.number != m_run.number)
        return false;
    // While time stands still, sound is held here; Change passes it to the voice once it moves.
    if (IsMoving())
        m_voice.Write(sound);
    else
        m_held.insert(m_held.end(), sound.begin(), sound.end());
    m_written += std::ssize(sound);
    // A full queue blocks the writer until it has drained to the low mark, so it wakes now and
    // then rather than for each piece.
    return Unheard() < kFullQueue || Await(lock, run, [this] { return ToMicroseconds(Unheard() - kLowQueue); });
}

void Transport::EndSound(Run run)
{
    Lock lock(m_mutex);
    if (Await(lock, run, [this] { return ToMicroseconds(Unheard()); }))
        EndStream(lock, run, m_soundPlaying);
}

void Transport::StartPictures(Run run)
{
    const Lock lock(m_mutex);
    if (run.number == m_run.number)
        Change([&] { m_awaitsPicture = false; });
}

Transport::Wake Transport::WaitUntil(Run run, Microseconds time)
{
    Lock lock(m_mutex);
    // While paused even a time already reached is not due; a redraw still is.
    const auto remaining = [&] { return time == kNever || m_paused ? kNever : time - Now(); };
    if (!Await(lock, run, [&] { return m_needsRedraw ? 0 : remaining(); }))
        return Wake::Outdated;
    return std::exchange(m_needsRedraw, false) ? Wake::Redraw : Wake::Due;
}

void Transport::EndPictures(Run run)
{
    Lock lock(m_mutex);
    EndStream(lock, run, m_picturesPlaying);
}

void Transport::EndStream(Lock& lock, Run run, bool& playing)
{
    if (!Await(lock, run, [this] { return m_paused ? kNever : 0; }))
        return;
    Change([&] { playing = false; });
    if (!m_soundPlaying && !m_picturesPlaying) {
        // Unlocked first, as the callback may call back into the transport, whose mutex is held
        // here.
        lock.unlock();
        m_onEnd();
    }
}

bool Transport::Await(Lock& lock, Run run, const std::function<Microseconds()>& remaining)
{
    while (run.number == m_run.number) {
        // Read under the lock, so that a change between unlocking and waiting is not missed.
        const DWORD seen = m_changed.Count();
        const Microseconds left = remaining();
        if (left <= 0)
            return true;
        // Rounds up: 500 microseconds wait 1 ms, where 0 would spin.
        const auto ms = static_cast<DWORD>(std::min<Microseconds>(left / kMillisecond + 1, INFINITE));
        const DWORD timeout = IsMoving() ? ms : INFINITE;
        lock.unlock();
        m_changed.Wait(seen, timeout);
        lock.lock();
    }
    return false;
}

void Transport::Change(const std::function<void()>& change)
{
    // Taken before the change, since Now depends on the state. When sound ends at 60 s, the
    // pictures go on from 60 s by the frame clock.
    m_mark = Now();
    m_markedAt = CurrentFrame();
    const bool wasMoving = IsMoving();
    change();
    if (IsMoving() && !wasMoving)
        m_voice.Write(std::exchange(m_held, {}));
    else if (wasMoving && !IsMoving())
        m_held = m_voice.TakeBack();
    m_changed.Notify();
}

bool Transport::IsMoving() const
{
    return !m_closed && !m_paused && !m_awaitsPicture && (m_soundPlaying || m_picturesPlaying);
}

FrameCount Transport::Unheard() const
{
    return m_voice.Queued() + std::ssize(m_held);
}

Microseconds Transport::Now() const
{
    // A run from 10 s with 3 s written and 1 s unheard is at 12 s.
    if (m_soundPlaying)
        return m_run.start + ToMicroseconds(m_written - Unheard());
    return m_mark + (IsMoving() ? ToMicroseconds(CurrentFrame() - m_markedAt) : 0);
}

} // namespace qv::playback
