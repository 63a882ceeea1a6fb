// The desktop's two timers. It is the one program that always runs, so they also drive the whole
// system's long presses, power countdowns, alarms and status items.
#pragma once

#include "core/util/countdown.h"
#include "desktop/timers/schedule.h"

class CQV_DsktpDlg;

namespace qv::desktop {

class Timers {
public:
    explicit Timers(CQV_DsktpDlg& desktop);

    void Start();
    void Stop();

    /// A key or a touch: the menu keeps its focus for another while.
    void OnUserInput();
    /// That while as it starts, counted down each second: the focus goes at the second that reaches it, and
    /// with 0 never.
    static qv::Countdown UnfocusWait(DWORD ms);
    /// The desktop has come back to the front.
    void OnErase();

private:
    void OnSecond();
    void OnTenth();
    void CountDownUnfocus();
    void RotateWallpaper();
    void PollCameraSwitch();
    void RefreshClock();

    CQV_DsktpDlg& m_desktop;
    Schedule m_schedule;
    DWORD m_seconds = 0;
    DWORD m_tenths = 0;
    qv::Countdown m_unfocusCountdown;
    bool m_cameraSwitchWasOn = false;
    SYSTEMTIME m_lastTime{};
};

} // namespace qv::desktop
