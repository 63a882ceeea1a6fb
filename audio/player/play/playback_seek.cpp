/*
 * Moves the play position: single jumps, the seek that runs while a key is held, and the marks of
 * the A-B loop. Engine moves go through SetCurrentPosition, which clamps, retries and restores a
 * pause. A held seek moves a target in m_Seek at each SeekTick, and the engine follows now and
 * then or when StopSeek applies it. The loop itself is kept by Tick, from the marks set here.
 */
#include "apppub/pub/app_shared_data.h"
#include "audio/player/play/playback.h"
#include "core/util/log.h"

#include <algorithm>

bool Playback::SetCurrentPosition(DWORD position)
{
    const DWORD duration = Duration();
    if (duration == 0)
        return false;
    // The last position allowed is one below the duration; the early return for 0 keeps this
    // subtraction from wrapping.
    position = std::min(position, duration - 1);

    DWORD now = 0;
    // A target within 99 ms of the current position counts as reached, and the engine is left
    // alone.
    if (m_engine.GetPosition(now) && (now > position ? now - position : position - now) <= kSeekTolerance) {
        qv::Log("Needn't to seek. (from %d to %d)\r\n", now, position);
        return true;
    }

    bool moved = false;
    // At most four tries, with a rest after each refusal. In a track of 300000 ms, a refused
    // 298000 is tried again at 294000; earlier targets are repeated unchanged.
    for (DWORD attempt = 0; attempt < kSeekTries && !moved; ++attempt) {
        qv::Log("CQV_AudioPlayerDlg::SetCurrentPosition to %d!\r\n", position);
        moved = m_engine.SetPosition(position);
        qv::Log("CQV_AudioPlayerDlg::SetCurrentPosition end!\r\n");
        if (moved)
            break;
        m_engine.Rest(kSeekRetryMs);
        // The engine may refuse the last seconds of a file, but not those before them.
        if (duration > kEndGuardMs && position + kEndGuardMs > duration)
            position = duration - kEndGuardMs;
    }
    if (!qv::Succeeded(moved, "Set current position as %d failed.\r\n", position))
        return false;
    if (m_nPlayState == MEDIA_PLAYER_PAUSED) {
        // Some engines play on after a seek; passing through the playing state pauses them again.
        m_nPlayState = MEDIA_PLAYER_PLAYING;
        Toggle();
    }
    return true;
}

// Targets below 1000 ms are raised to 1000. JumpDone also follows a failed move, so the time shown
// is where the engine really is.
bool Playback::JumpTo(DWORD position, bool fromStart)
{
    const bool moved = SetCurrentPosition(std::max(position, kStartGuardMs));
    JumpDone(fromStart);
    return moved;
}

bool Playback::StartSeek(MEDIA_SEEK_DIRECTION direction, bool fromHold)
{
    if (m_nPlayState != MEDIA_PLAYER_PLAYING || direction == MEDIA_SEEK_NONE || direction == m_Seek.direction)
        return false;
    const DWORD position = GetCurPos();
    const DWORD duration = Duration();
    // The room is required in both directions: in a track of 200000 ms no seek starts from 194000
    // on. Asking again for the running direction is refused above, so a repeated key does not
    // restart it.
    const bool roomAhead = position + kEndGuardMs < duration;
    if (!roomAhead || (direction == MEDIA_SEEK_BACKWARD && position <= kStartGuardMs))
        return false;

    StopSeek(true);
    m_Seek = {direction, position, 0};
    m_view.SeekStarted(direction, fromHold);
    qv::Log("StartSeek from %d\r\n", position);
    return true;
}

void Playback::StopSeek(bool apply)
{
    if (!Seeking())
        return;
    const MEDIA_SEEK_DIRECTION direction = m_Seek.direction;
    // Cleared before the move and the view calls, so that Seeking is already false for them; the
    // target in m_Seek.position stays readable.
    m_Seek.direction = MEDIA_SEEK_NONE;
    if (apply) {
        SetCurrentPosition(m_Seek.position);
        JumpDone(true);
    }
    m_view.SeekEnded(direction, apply);
}

void Playback::SeekTick()
{
    if (!Seeking())
        return;
    const LONG duration = static_cast<LONG>(Duration());
    LONG upper = std::max(duration - static_cast<LONG>(kEndGuardMs), LONG{0});
    LONG lower = kStartGuardMs;
    // A closed A-B section narrows the range where it lies inside the guards: with A at 30000 and
    // B at 50000 the seek stays between them, while an A below 1000 leaves the lower bound at
    // 1000.
    if (m_nABState == ABREC_B) {
        if (m_uPosA >= kStartGuardMs)
            lower = static_cast<LONG>(m_uPosA);
        if (static_cast<LONG>(m_uPosB) <= upper)
            upper = static_cast<LONG>(m_uPosB);
    }

    ++m_Seek.counter;
    const auto& steps = m_rules.SEEK_STEP;
    DWORD step = steps[PLAYBACK_RULES::kSeekStep];
    // For type 0 the setting divides the track: 100 steps over 200000 ms make 2000 ms each. The
    // test for 0 prevents a division by zero.
    if (m_rules.SEEK_TYPE == 0 && steps[PLAYBACK_RULES::kSeekStep] != 0)
        step = static_cast<DWORD>(duration) / steps[PLAYBACK_RULES::kSeekStep];
    MEDIA_SeekPos(m_Seek, step, steps[PLAYBACK_RULES::kTicksPerSpeed], steps[PLAYBACK_RULES::kLargestFactor]);

    // Below zero the target wraps, so it is compared as a signed number.
    const LONG target = static_cast<LONG>(m_Seek.position);
    const bool backward = m_Seek.direction == MEDIA_SEEK_BACKWARD;
    // From 1500, a step back of 2000 gives -500 as a signed number, below the lower bound of 1000.
    // The target is set to that bound, and the seek ends there and is applied.
    if ((backward && target < lower) || (!backward && target > upper)) {
        m_Seek.position = static_cast<DWORD>(backward ? lower : upper);
        m_view.SeekMoved(m_Seek.position);
        StopSeek(true);
        return;
    }
    g_AppSharedData.BKPLAY_POS = m_Seek.position;
    const DWORD follow = m_rules.SEEK_STEP[PLAYBACK_RULES::kFollowTicks];
    if (follow != 0 && m_Seek.counter % follow == 0)
        SetCurrentPosition(m_Seek.position);
    m_view.SeekMoved(m_Seek.position);
}

bool Playback::ABRepeat()
{
    const DWORD duration = Duration();
    if (m_nABState != ABREC_B && duration == 0)
        return false;
    const DWORD position = GetCurPos();
    switch (m_nABState) {
    case ABREC_NONE:
        // Not so late that the section could not be a few seconds long; a very short track starts it at 0.
        m_uPosA = duration > kEndGuardMs ? std::min(position, duration - kEndGuardMs) : 0;
        m_nABState = ABREC_A;
        break;
    case ABREC_A:
        // The second press may lie before the first: A at 50000 and a press at 30000 give a
        // section from 30000 to 50000. Closer than 200 ms to A, the press is ignored and B is
        // still awaited.
        if (position >= m_uPosA + kABMinimum) {
            m_uPosB = position;
        } else if (m_uPosA >= position + kABMinimum) {
            m_uPosB = m_uPosA;
            m_uPosA = position;
        } else {
            return true;
        }
        m_nABState = ABREC_B;
        SetCurrentPosition(m_uPosA);
        JumpDone(true);
        break;
    case ABREC_B:
        m_nABState = ABREC_NONE;
        break;
    }
    m_view.ABChanged();
    return true;
}

// The view is told only of a real change, so Start and Stop can both call this freely.
void Playback::CancelAB()
{
    if (m_nABState == ABREC_NONE)
        return;
    m_nABState = ABREC_NONE;
    m_view.ABChanged();
}
