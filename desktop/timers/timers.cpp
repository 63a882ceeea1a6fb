#include "desktop/timers/timers.h"

#include "apppub/pub/hardware/device_api.h"
#include "core/state/core_ui.h"
#include "core/state/gesture.h"
#include "core/state/top_bar.h"
#include "desktop/dsktp_dlg.h"
#include "desktop/home/drag.h"
#include "desktop/home/dsktp_tool.h"
#include "desktop/home/main_menu.h"
#include "desktop/home/player_bar.h"
#include "desktop/home/shelf_slide.h"
#include "desktop/home/view.h"
#include "desktop/messages.h"
#include "desktop/timers/battery_watch.h"
#include "desktop/timers/dialog_requests.h"
#include "desktop/timers/disk_watch.h"
#include "platform/kernel/clock.h"

#include <utility>

namespace qv::desktop {
namespace {

constexpr UINT kSecondTimer = 100;
constexpr UINT kTenthTimer = 101;
constexpr DWORD kTenthMs = 100;

constexpr DWORD kPowerStepSeconds = 2;
/// The clock and the schedule take turns within this many seconds.
constexpr DWORD kSlowRound = 5;
constexpr DWORD kClockTurn = 3;
constexpr DWORD kScheduleTurn = 4;

bool WidgetShowsSeconds()
{
    return g_MainUI.DSKTP_EXP_TOOL.TOOL_FLAG[TOOL_SHOWS_SECONDS];
}

void PostTime()
{
    CQV_Pub::PostTopBarMessage(TOPBAR_TIME, g_PubSetting.TIME_MODE, false);
}

} // namespace

Timers::Timers(CQV_DsktpDlg& desktop) : m_desktop(desktop), m_schedule(*desktop.requests)
{
    desktop.On(WM_TIMER, [this](WPARAM timer) {
        m_desktop.shelf->DropInterruptedSlide();
        if (!m_desktop.IsForeground())
            m_desktop.drag->CancelDrag({.message = WM_TIMER, .wParam = timer});
        // Whatever drew now would spoil the two screens that follow the pen.
        if (m_desktop.shelf->IsSlidePrepared())
            return;
        if (timer == kSecondTimer)
            OnSecond();
        else if (timer == kTenthTimer)
            OnTenth();
    });
}

void Timers::Start()
{
    m_lastTime = CQV_TopBar::GetSystemTime();
    Schedule::ProgramWakeUp();
    m_desktop.SetTimer(kSecondTimer, kMsPerSecond);
    m_desktop.SetTimer(kTenthTimer, kTenthMs);
}

void Timers::Stop()
{
    m_desktop.KillTimer(kSecondTimer);
    m_desktop.KillTimer(kTenthTimer);
}

void Timers::OnUserInput()
{
    m_unfocusCountdown = UnfocusWait(g_MainUI.DSKTP.UNFOCUS_COUNTDOWN);
}

qv::Countdown Timers::UnfocusWait(DWORD ms)
{
    qv::Countdown wait;
    wait.Start(ms);
    return wait;
}

void Timers::OnErase()
{
    CQV_TopBar::GetSystemTime();
    PostTime();
    m_cameraSwitchWasOn = false;
}

void Timers::OnSecond()
{
    ++m_seconds;
    const bool active = m_desktop.IsForeground();
    if (active) {
        CQV_Pub::DisableUserOper(USER_OPER_NONE);
        CountDownUnfocus();
        RotateWallpaper();
        if (g_PubUI.COM.EXIT_CAM_SWITCH_KEY && m_seconds % 2 == 1)
            PollCameraSwitch();
    }
    if (m_seconds % kPowerStepSeconds == 0)
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_SYS_STATE_STEP, kPowerStepSeconds);
    m_desktop.battery->OnSecond();
    if (WidgetShowsSeconds() ? !active : m_seconds % kSlowRound == kClockTurn)
        RefreshClock();
    if (m_seconds % kSlowRound == kScheduleTurn)
        m_schedule.Check(CQV_TopBar::GetSystemTime());
    m_desktop.requests->OnSecond();
    m_desktop.disks->CheckDiskList();
}

void Timers::OnTenth()
{
    ++m_tenths;
    const WORD longPressTenths = g_pCoreUI->GESTURE.LONGPRESS_CHECK_CS;
    if (CQV_Gesture::IsCheckingLongPress() && longPressTenths != 0 && m_tenths % longPressTenths == 0) {
        const HWND front = GetForegroundWindow();
        PostMessage(front, WM_PUB_LONGPRESS_CHECK, 0, front);
    }
    if (!m_desktop.IsForeground() || !m_desktop.view->IsDrawn())
        return;

    if (m_desktop.drag->Mode() == DragMode::Icon)
        m_desktop.mainMenu->OnDragPageFlipTimer(kTenthMs);
    if (WidgetShowsSeconds() && m_tenths % 2 == 0)
        RefreshClock();
    if (m_desktop.player->IsOutOfDate() && m_desktop.view->IsAtRest())
        m_desktop.view->Draw();
    m_desktop.player->OnTick(m_tenths);
    m_desktop.mainMenu->ShowNextFrame();
}

void Timers::CountDownUnfocus()
{
    if (m_unfocusCountdown.Tick(kMsPerSecond))
        m_desktop.mainMenu->UnfocusMainMenu(true);
}

void Timers::RotateWallpaper()
{
    const DWORD period = WallpaperPeriod();
    if (period != 0 && m_seconds % period == 0 && !m_desktop.tool->IsExpressToolBusy())
        m_desktop.view->ChangeWallpaper(true);
}

void Timers::PollCameraSwitch()
{
    DWORD position = 0;
    const bool on = CQV_DeviceAPI::GetSwitchKeyState(APP_KEY_CAMERA_SWITCH, position) && position != 0;
    const bool stayedOn = on && m_cameraSwitchWasOn;
    if (stayedOn)
        m_desktop.PostMessage(WM_DSKTP_RUN_APP, APP_ID_CAMERA);
    m_cameraSwitchWasOn = on && !stayedOn;
}

void Timers::RefreshClock()
{
    const SYSTEMTIME now = CQV_TopBar::GetSystemTime();
    const SYSTEMTIME last = std::exchange(m_lastTime, now);
    if (const Widget* widget = m_desktop.tool->Widget(); widget && widget->NeedsUpdate(now))
        m_desktop.view->OnTimeChanged(false);
    const bool newDay = now.wDay != last.wDay || now.wMonth != last.wMonth || now.wYear != last.wYear;
    if (newDay || now.wMinute != last.wMinute || now.wHour != last.wHour)
        PostTime();
}

} // namespace qv::desktop
