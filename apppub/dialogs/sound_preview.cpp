#include "apppub/dialogs/sound_preview.h"

#include "apppub/media/media_api.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "platform/text/case.h"

namespace qv {

SoundPreview::SoundPreview(HWND window, std::u16string_view pattern)
    : m_window(window), m_onlyWav(EndsWithNoCase(pattern, u".wav"))
{
    PauseBackgroundPlay();
}

SoundPreview::~SoundPreview()
{
    Stop();
    if (!m_onlyWav)
        CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_RESUME);
}

void SoundPreview::PauseBackgroundPlay() const
{
    if (!m_onlyWav)
        CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_PAUSE);
}

void SoundPreview::Play(std::u16string_view path)
{
    const bool audio = CQV_FileManage::CheckFileTypeFromPath(nullptr, path, FILE_TYPE_AUDIO) == FILE_TYPE_AUDIO;
    if (audio && m_onlyWav) {
        m_wavPlayer.PlayFromFile(path);
        return;
    }
    // Whatever cannot be played leaves no earlier sound playing.
    if (NTDV_FILEINFO info{}; !audio || CQV_AudioAPI::PlayFromFile(m_window, 0, path, info) != MEDIA_ERROR_NONE)
        Stop();
}

void SoundPreview::Stop()
{
    if (m_onlyWav)
        m_wavPlayer.Stop();
    else
        CQV_AudioAPI::Stop();
}

} // namespace qv
