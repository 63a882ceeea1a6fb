#include "audio/player/play/play_engine.h"

#include "apppub/pub/pub.h"
#include "platform/kernel/clock.h"

namespace {

/// Opening a large file may take the engine a while; the launcher must not take that for a hang.
constexpr DWORD kOpenWatchdogSeconds = 30;
constexpr DWORD kConfiguredWatchdog = 0;

} // namespace

MEDIA_ERROR_TYPE AudioApiEngine::Open(std::u16string_view path, NTDV_FILEINFO& info)
{
    CQV_Pub::SetWatchDogCount(kOpenWatchdogSeconds);
    const MEDIA_ERROR_TYPE result = CQV_AudioAPI::PlayFromFile(m_window, m_message, path, info);
    CQV_Pub::SetWatchDogCount(kConfiguredWatchdog);
    return result;
}

void AudioApiEngine::Rest(DWORD ms)
{
    Sleep(ms);
}
