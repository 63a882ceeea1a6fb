#include "apppub/dialogs/alarm_sound.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "core/util/log.h"

namespace {

std::u16string DefaultTonePath()
{
    return CQV_FileManage::ReplaceDirMacroDef(g_PubUI.DEF_PUBPATH.ALARM_TONE_DEF_PATH);
}

} // namespace

std::u16string CQV_AlarmSound::GetTonePath()
{
    const std::u16string chosen = CQV_Pub::LoadPubPathSetting("ALARM_TONE_PATH").value_or(u"");
    return !chosen.empty() && CQV_FileManage::IsExist(chosen) ? chosen : DefaultTonePath();
}

bool CQV_AlarmSound::PlayTone(CQV_WavSoundPlay& player, HWND window, UINT message)
{
    return player.PlayFromFile(GetTonePath(), window, message)
           || player.PlayFromFile(DefaultTonePath(), window, message);
}

bool CQV_AlarmSound::StartPlay(HWND window)
{
    if (!g_AppConfig.ALARM_USE_WAV_SOUND || window == 0)
        return false;
    m_window = window;
    // The tone stops once the time it has rung exceeds the ring time.
    m_toneLeft.Start(g_AppConfig.ALARM_TONE_TIME, qv::Countdown::End::Exceeded);
    return Play();
}

bool CQV_AlarmSound::Play()
{
    m_running = PlayTone(m_player, m_window, WM_PUB_ALARM_TONE_NOTIFY);
    return m_running;
}

bool CQV_AlarmSound::StopPlay()
{
    if (!g_AppConfig.ALARM_USE_WAV_SOUND)
        return false;
    m_running = false;
    const bool stopped = m_player.Stop();
    qv::Succeeded(stopped, "CQV_AlarmSound::StopPlay  return FALSE!\r\n");
    return stopped;
}

bool CQV_AlarmSound::HandleMessage()
{
    if (!g_AppConfig.ALARM_USE_WAV_SOUND)
        return false;
    LONG event = 0;
    const bool ended = m_player.GetEventCode(event) && event == EC_COMPLETE;
    return !ended || !m_running || Play();
}

bool CQV_AlarmSound::CountDown(DWORD elapsedMs)
{
    if (!g_AppConfig.ALARM_USE_WAV_SOUND)
        return false;
    if (m_toneLeft.Tick(elapsedMs))
        StopPlay();
    return true;
}
