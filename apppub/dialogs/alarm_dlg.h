// The box that shows while an alarm rings. With a snooze it rings again and again until it is closed.
#pragma once

#include "apppub/dialogs/alarm_schedule.h"
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/media/wav_sound_play.h"

class CQV_AlarmDlg : public CQV_MsgBoxDlg {
public:
    /// The box shows the alarm word's time above the public text; it keeps nothing else of the word.
    static int Alarm(DWORD alarm, HWND owner);
    /// The alarm's time as hh:mm, then the public text of the key (by default what a program that keeps the
    /// screen shows in a box of its own when an alarm rings).
    static std::u16string ArrivedText(DWORD alarm, std::string_view key = "ALARM_ARRIVED");

private:
    CQV_AlarmDlg(DWORD alarm, const qv::AlarmSchedule::Rules& rules, HWND owner);

    [[nodiscard]] bool InitControls() override;
    void OnTimer(UINT id) override;
    void Answer(int result) override;
    void OnPlayAlarmTone();
    void OnToneNotify();
    void PlayTone();
    void StopAlarmTone();

    qv::AlarmSchedule m_schedule;
    CQV_WavSoundPlay m_wavPlayer;
    bool m_usesEngine = false;
};
