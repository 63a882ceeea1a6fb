/*
 * Runs the video player and hands InitInstance's result back as the exit code.
 */
#include "video/video_app.h"

int main()
{
    return CQV_VideoPlayerApp().InitInstance();
}
