#include "apppub/dialogs/alarm_dlg.h"

#include "apppub/dialogs/alarm_sound.h"
#include "apppub/media/media_api.h"
#include "apppub/pub/hardware/device_api.h"
#include "platform/text/case.h"
#include "platform/text/format.h"

namespace {

constexpr UINT WM_ALARM_PLAY_TONE = 1236;
static_assert(WM_ALARM_PLAY_TONE == 1236); // OnPlayAlarmTone
constexpr UINT kRingTimer = 100;
constexpr UINT kRingStepMs = 500;

bool HasOwnVolume()
{
    return g_AppConfig.ALARM_FLAG[ALARM_FLAG_VOLUME_LEVELS] != 0;
}

/// The media engine serves one player at a time.
bool IsEngineFree()
{
    return CQV_Pub::GetCurBkgndPlay() == BKGND_PLAYER_NONE && FindWindow(u"CQV_AudioRecDlg") == 0;
}

bool CanRing()
{
    const DWORD volume = HasOwnVolume() ? g_PubSetting.ALARM_VOLUME : g_PubSetting.VOLUME;
    if (volume == 0 || CQV_DeviceAPI::GetUsbState() == USB_STATE_CONNECTED)
        return false;
    return g_AppConfig.ALARM_USE_WAV_SOUND || IsEngineFree();
}

} // namespace

int CQV_AlarmDlg::Alarm(DWORD alarm, HWND owner)
{
    const bool changesVolume = HasOwnVolume() && g_PubSetting.ALARM_VOLUME != 0;
    if (changesVolume)
        CQV_DeviceAPI::SetVolume(g_PubSetting.ALARM_VOLUME, VOLUME_BALANCE_BOTH, false);
    const int result = CQV_AlarmDlg(alarm, qv::AlarmSchedule::CurrentRules(), owner).DoModal();
    if (changesVolume)
        CQV_DeviceAPI::SetVolume(g_PubSetting.VOLUME);
    return result;
}

std::u16string CQV_AlarmDlg::ArrivedText(DWORD alarm, std::string_view key)
{
    constexpr int kHours = 24;
    constexpr int kMinutes = 60;
    return qv::Format(u"%02d:%02d\r\n%s", HIBYTE(alarm) % kHours, LOBYTE(alarm) % kMinutes,
                      g_pPubLangIni->ReadText("MESSAGE", key));
}

CQV_AlarmDlg::CQV_AlarmDlg(DWORD alarm, const qv::AlarmSchedule::Rules& rules, HWND owner)
    : CQV_MsgBoxDlg({.name = "CQV_AlarmDlg"},
                    ArrivedText(alarm, rules.snoozeMs != 0 ? "ALARM_ARRIVED_SNOOZE" : "ALARM_ARRIVED"),
                    rules.snoozeMs != 0 ? MSGBOX_ICON_QUESTION : MSGBOX_OK, owner),
      m_schedule(rules)
{
    On(WM_ALARM_PLAY_TONE, &CQV_AlarmDlg::OnPlayAlarmTone);
    On(MediaLib_NotifyMessage(), &CQV_AlarmDlg::OnToneNotify);
}

bool CQV_AlarmDlg::InitControls()
{
    if (!CQV_MsgBoxDlg::InitControls())
        return false;
    SetTimer(kRingTimer, kRingStepMs);
    PostMessage(WM_ALARM_PLAY_TONE);
    return true;
}

void CQV_AlarmDlg::OnPlayAlarmTone()
{
    if (m_schedule.IsRinging() || !CanRing())
        return;
    m_schedule.BeginRing();
    PlayTone();
}

void CQV_AlarmDlg::PlayTone()
{
    // The user's own music may be in a format that only the engine plays.
    const std::u16string path = CQV_AlarmSound::GetTonePath();
    const bool needsEngine = !g_AppConfig.ALARM_USE_WAV_SOUND || !qv::EndsWithNoCase(path, u".wav");
    NTDV_FILEINFO info{};
    m_usesEngine = needsEngine && IsEngineFree()
                   && CQV_AudioAPI::PlayFromFile(m_hWnd, MediaLib_NotifyMessage(), path, info) == MEDIA_ERROR_NONE;
    if (!m_usesEngine)
        CQV_AlarmSound::PlayTone(m_wavPlayer, m_hWnd, MediaLib_NotifyMessage());
}

void CQV_AlarmDlg::StopAlarmTone()
{
    if (m_usesEngine)
        CQV_AudioAPI::Stop();
    m_wavPlayer.Stop();
}

void CQV_AlarmDlg::OnToneNotify()
{
    LONG event = 0;
    const bool ended = m_usesEngine ? CQV_AudioAPI::GetNotify() == NTDV_NOTIFY_PLAY_COMPLETE
                                    : m_wavPlayer.GetEventCode(event) && event == EC_COMPLETE;
    if (ended && m_schedule.RepeatsTone())
        PlayTone();
}

void CQV_AlarmDlg::OnTimer(UINT)
{
    using Event = qv::AlarmSchedule::Event;
    const Event event = m_schedule.Advance(kRingStepMs);
    if (event == Event::FallSilent) {
        StopAlarmTone();
    } else if (event == Event::RingAgain) {
        PostMessage(WM_ALARM_PLAY_TONE);
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
    }
    if (m_schedule.HasSnoozeLeft())
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RELOAD_POWEROFF_TIMER);
}

void CQV_AlarmDlg::Answer(int result)
{
    KillTimer(kRingTimer);
    if (m_schedule.IsRinging())
        StopAlarmTone();
    Close(result);
}
