#include "apppub/dialogs/alarm_schedule.h"

#include "apppub/pub/app_config.h"
#include "apppub/pub/pub_setting.h"
#include "platform/kernel/clock.h"

namespace qv {

AlarmSchedule::Rules AlarmSchedule::CurrentRules()
{
    const auto seconds = ListValues(g_AppConfig.ALARM_SNOOZE_TIME_LIST);
    const DWORD chosen = g_PubSetting.ALARM_SNOOZE_ID;
    return {.ringMs = g_AppConfig.ALARM_TONE_TIME,
            .snoozeMs = chosen < seconds.size() ? static_cast<DWORD>(seconds[chosen]) * kMsPerSecond : 0,
            .mostSnoozes = g_AppConfig.ALARM_FLAG[ALARM_FLAG_MOST_SNOOZES]};
}

void AlarmSchedule::BeginRing()
{
    m_ringing = true;
    m_elapsedMs = 0;
}

AlarmSchedule::Event AlarmSchedule::Advance(DWORD ms)
{
    m_elapsedMs += ms;
    if (m_ringing) {
        m_ringing = m_rules.ringMs == 0 || m_elapsedMs <= m_rules.ringMs;
        return m_ringing ? Event::None : Event::FallSilent;
    }
    if (!HasSnoozeLeft() || m_elapsedMs < m_rules.snoozeMs)
        return Event::None;
    ++m_snoozes;
    m_elapsedMs = 0;
    return Event::RingAgain;
}

bool AlarmSchedule::RepeatsTone() const
{
    constexpr DWORD kShortestRepeatMs = 2000;
    return m_ringing && (m_rules.ringMs == 0 || m_elapsedMs + kShortestRepeatMs < m_rules.ringMs);
}

bool AlarmSchedule::HasSnoozeLeft() const
{
    return m_rules.snoozeMs != 0 && (m_rules.mostSnoozes == 0 || m_snoozes < m_rules.mostSnoozes);
}

} // namespace qv
