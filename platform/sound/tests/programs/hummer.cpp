// Plays the file on its command line, and never ends by itself.
#include "platform/kernel/clock.h"
#include "platform/kernel/process.h"
#include "platform/sound/play_sound.h"

int main()
{
    qv::SoundPlayer player;
    if (player.Open(GetCommandLine()) && player.Run())
        Sleep(INFINITE);
}
