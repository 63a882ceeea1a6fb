// Seeking while a key or a button is held: the timer moves a target on the time bar, and the engine
// seeks at the release and, where the configuration asks for it, now and then from a short-lived worker.
#pragma once

#include "apppub/media/media_api.h"
#include "platform/kernel/handle.h"

#include <mutex>

class CQV_VideoPlayerDlg;

namespace qv::video {

class Seeking {
public:
    /// Where the focus goes when a seek starts: to the console's seek button, or nowhere new (the button is
    /// held, so it has the focus already).
    enum class Focus { ToSeekButton, Keep };
    /// What the end of a seek does with its target: seeks there, or drops it.
    enum class End { Apply, Drop };
    /// The picture of the previous and next file button: its own; the seek's, lit where the button is
    /// pressed, for a held button; or the seek's lit one at rest too, where no seek button shows the seek.
    enum class FileButtonLook { Own, Held, Seeking };
    /// Whether a changed button is drawn at once.
    enum class Draw { Now, Later };

    explicit Seeking(CQV_VideoPlayerDlg& dialog) : m_dlg(dialog) {}

    /// Whether a seek that way can start from where the clip is: only while it plays, a second from its
    /// start and eight from its end.
    bool CanStart(MEDIA_SEEK_DIRECTION direction) const;
    bool StartSeek(MEDIA_SEEK_DIRECTION direction, Focus focus);
    void EndSeek(End end);
    bool SeekTo(DWORD position);
    void OnSeekTimer();
    void OnSeekButton(MEDIA_SEEK_DIRECTION direction, WPARAM code);
    /// Waits until the seek worker, if any, has done: before the engine stops and before the screen goes.
    void JoinSeekWorker();
    void ShowSeekOnFileButton(MEDIA_SEEK_DIRECTION direction, FileButtonLook look, Draw draw);

    /// MEDIA_SEEK_NONE while no key or button is held.
    MEDIA_SEEK_DIRECTION Direction() const { return m_Seek.direction; }
    /// Where the held seek has got to on the time bar.
    DWORD Target() const { return m_Seek.position; }

private:
    CQV_VideoPlayerDlg& m_dlg;
    MEDIA_SEEK m_Seek;
    bool m_bMutedBySeek = false;
    /// The worker that seeks while a key is held; the lock keeps its seek and the screen's apart.
    qv::UniqueHandle m_SeekWorker;
    std::mutex m_SeekLock;
};

} // namespace qv::video
