/*
 * Keeps the playback flags in shared memory and switches the earphone output along with them. A
 * start or resume switches it on; a pause, stop or end updates its own flag and then switches off
 * only if no other source needs the output.
 */
#include "apppub/media/media_state.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/hardware/fm_api.h"
#include "platform/kernel/shared_memory.h"

namespace qv::media {
namespace {

void SwitchOffUnless(bool needed)
{
    if (!needed && !CQV_FmAPI::IsReceiving())
        CQV_DeviceAPI::SwitchEarphone(0);
}

} // namespace

Flags& SharedFlags()
{
    static auto& flags = Shared<Flags>("QV_AppPub.media", SharedLifetime::WhileHeld);
    return flags;
}

void PlaybackStarted()
{
    SharedFlags().g_bMediaPlaying = true;
    PlaybackResumed();
}

void PlaybackPaused()
{
    SharedFlags().g_bMediaPaused = true;
    SwitchOffUnless(SharedFlags().g_bWavSoundPlaying);
}

void PlaybackResumed()
{
    SharedFlags().g_bMediaPaused = false;
    CQV_DeviceAPI::SwitchEarphone(1);
}

void PlaybackStopped()
{
    SharedFlags().g_bMediaPlaying = false;
    SharedFlags().g_bMediaPaused = false;
    SwitchOffUnless(SharedFlags().g_bWavSoundPlaying);
}

void ShortSoundStarted()
{
    CQV_DeviceAPI::SwitchEarphone(1);
    SharedFlags().g_bWavSoundPlaying = true;
}

void ShortSoundEnded()
{
    SharedFlags().g_bWavSoundPlaying = false;
    // Pausing leaves g_bMediaPlaying set, so a short sound that ends during a pause leaves the
    // output on.
    SwitchOffUnless(SharedFlags().g_bMediaPlaying);
}

} // namespace qv::media
