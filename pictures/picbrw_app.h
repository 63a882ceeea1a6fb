// The picture browser program. Its command line is the path of a picture to view, LAST_ACCESS for the
// picture viewed last, or nothing for the list of pictures. Started from the camera, it reviews what
// was just taken.
#pragma once

#include "platform/types.h"

#include <string>

enum PICBRW_LAST_ACCESS : WORD { LAST_ACCESS_NONE, LAST_ACCESS_ASKED, LAST_ACCESS_UNDER_WAY };

/// Whether the list is to open the last picture by itself.
inline PICBRW_LAST_ACCESS g_PicBrwLastAccess = LAST_ACCESS_NONE;
/// Started by the camera, to look at what it has just taken.
inline bool g_PicBrwReviewMode = false;

class CQV_PicBrowserApp {
public:
    /// Runs the whole program and gives its exit code.
    int InitInstance();

private:
    bool Begin();
    void Run();
    void RunViewer();
    void RunList();

    std::u16string m_commandLine;
};
