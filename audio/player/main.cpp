/*
 * Runs the audio player; InitInstance's result becomes the exit code.
 */
#include "audio/player/audio_player_app.h"

int main()
{
    return CQV_AudioPlayerApp().InitInstance();
}
