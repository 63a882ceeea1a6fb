// Handing the last picture to the picture browser, or the last video to the video player.
#pragma once

#include "platform/types.h"

class CQV_CameraDlg;

namespace qv::camera {

class Review {
public:
    explicit Review(CQV_CameraDlg& dialog) : m_dlg(dialog) {}

    /// The review key: shows what was taken last in the mode the camera is in.
    void OnBrowser();
    /// Gives up the screen and the engine to the viewer; the camera takes them back when it has gone.
    bool SwitchToPictureBrowser(DWORD mode);

private:
    CQV_CameraDlg& m_dlg;
};

} // namespace qv::camera
