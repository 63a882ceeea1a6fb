// Starting, pausing, stopping and moving through the list.
#pragma once

#include "apppub/media/media_api.h"
#include "core/frame/sys_busy.h"

#include <atomic>
#include <memory>

class CQV_VideoPlayerDlg;

namespace qv::video {

class Playback {
public:
    explicit Playback(CQV_VideoPlayerDlg& dialog) : m_dlg(dialog) {}

    /// Plays, pauses or resumes; `keepConsole` leaves the console as it stands.
    void To(LPARAM keepConsole = 0);
    /// Opens the list's current file and starts it, from the position to resume from where one is set.
    void PlayFromFile();
    bool OnStop(int nShowState);
    void OnPrevNextFile(bool next, WPARAM code, LPARAM automatic);
    bool MoveByRepeatMode(bool next, bool manual);
    void OnPlayerNotify();

private:
    /// The indicator that turns while a file opens, in an overlay of its own where one can be made.
    SYSBUSY_PARAM_EX PrepareBusy(SYSBUSY_ADVPM& look);
    void EndBusy();
    void ErrorFileMsg();

    CQV_VideoPlayerDlg& m_dlg;
    DWORD m_uErrorFileCount = 0;
    /// The film that the camera handed over has been shown with its console, and its first picture is
    /// still to leave the console in sight.
    bool m_reviewShown = false;
    bool m_keepsConsoleAtFirstPicture = false;
    /// Cleared by the engine's thread once it has decoded, and once the first picture shows.
    std::shared_ptr<std::atomic<bool>> m_decodePending = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> m_displayPending = std::make_shared<std::atomic<bool>>(false);
};

} // namespace qv::video
