/*
 * Plays a sound file through a qv::SoundPlayer and reports the time it holds the output with
 * ShortSoundStarted and ShortSoundEnded. Both ways to play go through Start: one returns while the
 * sound runs, the other waits on a local object until it ends. m_holdsOutput records a start whose
 * end is still to be reported, and the destructor settles it.
 */
#include "apppub/media/wav_sound_play.h"

#include "apppub/media/media_state.h"
#include "apppub/pub/files/file_manage.h"
#include "core/util/log.h"

CQV_WavSoundPlay::~CQV_WavSoundPlay()
{
    // False after Stop or a finished wait, so the end is not reported a second time here.
    if (m_holdsOutput)
        ReleaseOutput();
}

bool CQV_WavSoundPlay::PlayFromFile(std::u16string_view path, HWND notify, UINT message)
{
    if (!CQV_FileManage::IsExist(path)
        || !Start(path, notify, message, "CQV_WavSoundPlay::PlayFromFile: RenderFile failed, hr=%08x\r\n",
                  "CQV_WavSoundPlay::PlayFromFile: pMediaControl Run failed, hr=%08x\r\n"))
        return false;
    qv::Log("CQV_WavSoundPlay::PlayFromFile: finish\r\n");
    return true;
}

bool CQV_WavSoundPlay::PlayAndWaitForStop(std::u16string_view path)
{
    CQV_WavSoundPlay sound;
    if (!sound.Start(path, 0, 0, "CQV_CameraAPI::PlayMedia: RenderFile RenderFile failed, hr=%08x\r\n",
                     "CQV_CameraAPI::PlayMedia: pMediaControl Run failed, hr=%08x\r\n"))
        return false;
    sound.WaitForStopAndDestroy();
    qv::Log("CQV_CameraAPI::PlayMedia: finish\r\n");
    return true;
}

bool CQV_WavSoundPlay::Start(std::u16string_view path, HWND notify, UINT message, std::string_view renderFailure,
                             std::string_view runFailure)
{
    m_player = std::make_unique<qv::SoundPlayer>(notify, message);
    if (!m_player->Open(path)) {
        qv::Log(renderFailure, GetLastError());
        return false;
    }
    if (!m_player->Run()) {
        qv::Log(runFailure, GetLastError());
        return false;
    }
    // Comes after Run has succeeded, so a file that fails to open or run is not counted as
    // started.
    qv::media::ShortSoundStarted();
    m_holdsOutput = true;
    return true;
}

bool CQV_WavSoundPlay::GetEventCode(LONG& code)
{
    // Without a player or a pending event, the caller's code keeps its old value.
    const std::optional<LONG> event = m_player ? m_player->GetEvent(0) : std::nullopt;
    if (!event)
        return false;
    code = *event;
    qv::Log("CQV_WavSoundPlay::GetEventCode: evCode = %0x\r\n", code);
    return true;
}

bool CQV_WavSoundPlay::Stop()
{
    if (!m_player)
        return false;
    // The player itself is kept, so IsValid stays true after Stop.
    ReleaseOutput();
    m_player->Stop();
    return true;
}

bool CQV_WavSoundPlay::WaitForStopAndDestroy()
{
    if (!m_player)
        return false;
    // The wait has no time limit, so it is entered only when an event is due.
    if (m_player->HasEventComing())
        m_player->GetEvent(INFINITE);
    ReleaseOutput();
    m_player.reset();
    return true;
}

void CQV_WavSoundPlay::ReleaseOutput()
{
    m_holdsOutput = false;
    qv::media::ShortSoundEnded();
}

bool WavSound_IsPlaying()
{
    return qv::media::SharedFlags().g_bWavSoundPlaying;
}
