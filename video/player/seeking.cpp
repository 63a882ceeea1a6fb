// Seeking while a key or a button is held: the timer moves a target on the time bar, and the engine
// seeks at the release and, where the configuration asks for it, now and then from a short-lived worker.
#include "video/player/seeking.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/thread.h"
#include "video/images.h"
#include "video/messages.h"

#include "video/player/player_dlg.h"

namespace {

/// Seeks stay this far from either end, so that the file does not end under the finger.
constexpr DWORD kEarliestSeek = 1000;
constexpr DWORD kLatestBeforeEnd = 8000;
// A target this close to the present position is not worth a seek: from 5000, 5099 is left alone
// and 5100 is sought.
constexpr DWORD kSameSpot = 99;
// Four tries have three pauses of 300 ms between them, so a seek that keeps failing holds its
// caller for at least 900 ms.
constexpr int kSeekTries = 4;
constexpr DWORD kRetryMs = 300;

/// The elements of VDOPLY.SEEK_STEP.
enum { kStep, kTicksPerGrowth, kLargestFactor, kTicksPerWorker };

} // namespace

namespace qv::video {

// In a film of 60000, a seek either way starts only before 52000, and backward only after 1000.
// One of 8000 or less cannot be sought this way at all. The upper limit also keeps OnSeekTimer's
// duration - kLatestBeforeEnd from wrapping below zero.
bool Seeking::CanStart(MEDIA_SEEK_DIRECTION direction) const
{
    if (m_dlg.m_nPlayState != MEDIA_PLAYER_PLAYING)
        return false;
    const DWORD position = m_dlg.GetCurPos();
    return (direction != MEDIA_SEEK_BACKWARD || position > kEarliestSeek)
           && position + kLatestBeforeEnd < m_dlg.Duration();
}

bool Seeking::StartSeek(MEDIA_SEEK_DIRECTION direction, Focus focus)
{
    // A held key or button may call this again and again; a seek under way in the same direction
    // just goes on.
    if (m_Seek.direction == direction)
        return true;
    if (!CanStart(direction))
        return false;
    const DWORD position = m_dlg.GetCurPos();

    // Sound that is already muted is left so and not noted, so EndSeek gives back only what was
    // muted here.
    if ((CQV_DeviceAPI::GetVolume() & VOLUME_MUTE_BIT) == 0) {
        CQV_DeviceAPI::SetVolume(0, CQV_DeviceAPI::GetBalance(), false);
        m_bMutedBySeek = true;
    }
    m_dlg.SetTimer(kSeekTimer, g_AppConfig.VDOPLY.SEEK_TIME);
    m_Seek = {direction, position, 0};

    const VDO_CONSOLE_BTN seekButton = direction == MEDIA_SEEK_BACKWARD ? VDO_BTN_SEEK_PREV : VDO_BTN_SEEK_NEXT;
    // A layout without seek buttons borrows the previous and next file buttons, which show seek
    // images for as long as the seek lasts.
    if (CQV_Button* button = m_dlg.m_pConsoleBtn[seekButton].get()) {
        if (focus == Focus::ToSeekButton) {
            button->DisableFocus(false);
            m_dlg.m_Container.ChangeFocus(seekButton, true);
        }
    } else {
        ShowSeekOnFileButton(direction, FileButtonLook::Seeking, Draw::Now);
    }
    m_dlg.UpdateStateIcon(/*redraw=*/true, /*showState=*/true);
    qv::Log("StartSeek from %d\r\n", position);
    return true;
}

void Seeking::ShowSeekOnFileButton(MEDIA_SEEK_DIRECTION direction, FileButtonLook look, Draw draw)
{
    const bool backward = direction == MEDIA_SEEK_BACKWARD;
    const VDO_CONSOLE_BTN row = backward ? VDO_BTN_PREV_FILE : VDO_BTN_NEXT_FILE;
    const UINT seek = backward ? IDB_VDO_SEEK_PREV : IDB_VDO_SEEK_NEXT;
    const bool now = draw == Draw::Now;
    switch (look) {
    case FileButtonLook::Own:
        m_dlg.m_console.SetButtonImages(row, backward ? IDB_VDO_PREV_FILE : IDB_VDO_NEXT_FILE, now);
        break;
    case FileButtonLook::Held:
        m_dlg.m_console.SetButtonImages(row, seek, now);
        break;
    case FileButtonLook::Seeking:
        // The same image is given for both states, so the button's look does not change while the
        // seek runs.
        m_dlg.m_console.SetButtonImages(row, seek + 1, seek + 1, now);
        break;
    }
}

// Does nothing when no seek is under way, so callers need not check. Drop skips the jump and the
// drawing, for a screen that is closing, but still restores the sound and the buttons.
void Seeking::EndSeek(End end)
{
    const bool apply = end == End::Apply;
    if (m_Seek.direction == MEDIA_SEEK_NONE)
        return;
    m_dlg.KillTimer(kSeekTimer);
    if (m_bMutedBySeek) {
        CQV_DeviceAPI::SetVolume(g_PubSetting.VOLUME, CQV_DeviceAPI::GetBalance(), false);
        m_bMutedBySeek = false;
    }
    const MEDIA_SEEK_DIRECTION direction = m_Seek.direction;
    const DWORD target = m_Seek.position;
    // Cleared before the seek is applied, because UpdateTimeProg shows the target as long as a
    // direction is set. The direction and target are copied first for the steps below.
    m_Seek.direction = MEDIA_SEEK_NONE;
    if (apply) {
        SeekTo(target);
        m_dlg.UpdateTimeProg(true);
    }

    const VDO_CONSOLE_BTN seekButton = direction == MEDIA_SEEK_BACKWARD ? VDO_BTN_SEEK_PREV : VDO_BTN_SEEK_NEXT;
    if (CQV_Button* button = m_dlg.m_pConsoleBtn[seekButton].get()) {
        button->Focused(false, apply && m_dlg.m_ConsoleOSD.IsShown());
        // Where console items do not take the focus, this undoes what StartSeek allowed for the
        // length of the seek.
        if (!g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG) {
            m_dlg.m_Container.ChangeFocus(CQV_Container::kNoFocus, false);
            button->DisableFocus(true);
        }
    } else {
        ShowSeekOnFileButton(direction, FileButtonLook::Own, apply ? Draw::Now : Draw::Later);
    }
    m_dlg.UpdateStateIcon(apply, /*showState=*/true);
}

// True also when the film is already at the spot. It runs on the caller's thread and can block,
// both for a worker's seek and between tries.
bool Seeking::SeekTo(DWORD position)
{
    const DWORD duration = m_dlg.Duration();
    if (!m_dlg.IsActive() || duration == 0)
        return false;
    // In a film of 60000 the last position is 59999. The check for a duration of 0 above keeps the
    // subtraction from wrapping.
    position = std::min(position, duration - 1);
    const DWORD now = m_dlg.GetCurPos();
    if ((position > now ? position - now : now - position) <= kSameSpot) {
        qv::Log("Needn't to seek. (from %d to %d)\r\n", now, position);
        return true;
    }
    // Shared with the worker in OnSeekTimer, so that the two do not seek in the engine at the same
    // time.
    const std::lock_guard engine(m_SeekLock);
    for (int tries = 0; !CQV_VideoAPI::SetCurrentPosition(position); ++tries) {
        if (tries + 1 == kSeekTries)
            return false;
        Sleep(kRetryMs);
        // A target in the last 8000 is moved back for the next try: 58000 in a film of 60000
        // becomes 52000. Shorter films keep their target.
        if (position + kLatestBeforeEnd > duration && duration > kLatestBeforeEnd)
            position = duration - kLatestBeforeEnd;
    }
    if (m_dlg.m_nPlayState == MEDIA_PLAYER_PAUSED) {
        // The engine shows the new picture when it runs for a moment.
        m_dlg.m_nPlayState = MEDIA_PLAYER_PLAYING;
        CQV_VideoAPI::Resume();
        CQV_VideoAPI::Pause();
        m_dlg.m_nPlayState = MEDIA_PLAYER_PAUSED;
    }
    return true;
}

void Seeking::OnSeekTimer()
{
    const auto& config = g_AppConfig.VDOPLY;
    ++m_Seek.counter;
    DWORD step = config.SEEK_STEP[kStep];
    // With type 0 the setting is the number of parts the film is divided into: 100 in a film of
    // 600000 gives steps of 6000. With other types it is the step itself. A setting of 0 is not
    // divided by.
    if (config.SEEK_TYPE == 0 && step != 0)
        step = m_dlg.Duration() / step;
    MEDIA_SeekPos(m_Seek, step, config.SEEK_STEP[kTicksPerGrowth], config.SEEK_STEP[kLargestFactor]);

    // Read as signed because a step back past the start wraps the unsigned position: 2000 less
    // 5000 becomes a huge number, but as a LONG it is -3000 and is caught here.
    const auto target = static_cast<LONG>(m_Seek.position);
    if (m_Seek.direction == MEDIA_SEEK_BACKWARD && target < static_cast<LONG>(kEarliestSeek)) {
        m_Seek.position = kEarliestSeek;
        EndSeek(End::Apply);
        return;
    }
    // Reaching either limit ends the seek and applies it, even if the key is still held.
    if (m_Seek.direction == MEDIA_SEEK_FORWARD && m_Seek.position + kLatestBeforeEnd > m_dlg.Duration()) {
        m_Seek.position = m_dlg.Duration() - kLatestBeforeEnd;
        EndSeek(End::Apply);
        return;
    }
    // One worker at a time, and one still busy lets this turn pass: the next one takes the newer target.
    const bool workerBusy = m_SeekWorker && WaitForSingleObject(m_SeekWorker.get(), 0) == WAIT_TIMEOUT;
    // A setting of 0 leaves seeking to the release alone; with 5, a worker is due on turns 5, 10,
    // 15 and so on.
    if (const DWORD every = config.SEEK_STEP[kTicksPerWorker];
        every != 0 && m_Seek.counter % every == 0 && !workerBusy) {
        // The position is copied, since the timer goes on moving m_Seek while the worker runs. The
        // object itself is used through this, hence JoinSeekWorker before it goes.
        m_SeekWorker.reset(CreateThread([this, position = m_Seek.position] {
            qv::Log("CQV_VideoPlayerDlg::SeekInThread!\r\n");
            const std::lock_guard engine(m_SeekLock);
            CQV_VideoAPI::SetCurrentPosition(position);
        }));
        qv::Succeeded(static_cast<bool>(m_SeekWorker), "CQV_VideoPlayerDlg::OnTimer: CreateThread return NULL!\r\n");
    }
    m_dlg.UpdateTimeProg(true);
}

// Waits without a limit. A second call returns at once, as the handle is gone, so both the close
// and the destructor can call it.
void Seeking::JoinSeekWorker()
{
    if (m_SeekWorker)
        WaitForSingleObject(m_SeekWorker.get(), INFINITE);
    m_SeekWorker.reset();
}

void Seeking::OnSeekButton(MEDIA_SEEK_DIRECTION direction, WPARAM code)
{
    if (!m_dlg.IsActive() || m_dlg.Duration() == 0)
        return;
    // A cancelled press applies the target too, so the film goes to where the bar stood.
    if (code == CTL_NOTIFY_CLICK || code == CTL_NOTIFY_CANCEL)
        EndSeek(End::Apply);
    else if (code == CTL_NOTIFY_PRESS)
        StartSeek(direction, Focus::Keep);
}

} // namespace qv::video
