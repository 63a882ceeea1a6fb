// The video player. Its command line is the path of a video to play (the camera's review of a
// recording), LAST_ACCESS for the video played last, or nothing for the list of videos.
#pragma once

#include "platform/types.h"

#include <string>

/// How the next play screen came about.
enum PLAY_LAST_PATH : WORD {
    PLAY_LAST_NONE,
    /// LAST_ACCESS asked for the last video: the list opens on it and plays it at once.
    PLAY_LAST_ASKED,
    /// The list has handed it on; the play screen resumes it without asking.
    PLAY_LAST_UNDER_WAY,
};

inline PLAY_LAST_PATH g_nPlayLastPath = PLAY_LAST_NONE;

class CQV_VideoPlayerApp {
public:
    /// Runs the whole program and gives its exit code.
    int InitInstance();

private:
    bool Begin();
    void Run();
    void RunFile();
    void RunList();

    std::u16string m_commandLine;
};
