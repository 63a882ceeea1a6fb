#include "desktop/events/return_home.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/hardware/fm_api.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "desktop/dsktp_dlg.h"
#include "desktop/events/tv_output.h"
#include "desktop/home/shelf_slide.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/process.h"

namespace qv::desktop {
namespace {

constexpr LPARAM kMostAttempts = 20;
constexpr DWORD kPollMs = 100;

/// How long a window may take to close.
DWORD ClosingTime(std::u16string_view title)
{
    const bool transmitting = CQV_FmAPI::IsTransfering();
    const bool music = CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING);
    const std::pair<std::u16string_view, DWORD> slowWindows[] = {
        {kVideoPlayerTitle, transmitting ? 3000 : 1000},
        {u"CQV_AudioListDlg", transmitting ? 2400 : 400},
        {u"CQV_DTVPlayerDlg", transmitting ? 3500 : 1500},
        {u"CQV_CameraDlg", 1500},
        {u"CQV_AvInDlg", 1500},
        {u"CQV_PdfReaderDlg", music ? 2000 : 1000},
    };
    for (const auto& [slow, ms] : slowWindows) {
        if (slow == title)
            return ms;
    }
    return music ? 2 * kPollMs : kPollMs;
}

void TerminateApplications()
{
    Log("CQV_DsktpDlg::Begin to Terminate Applications!\r\n");
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        const HWND front = GetForegroundWindow();
        if (!front) {
            Log("TerminateApplications: GetForegroundWindow() return NULL!\r\n");
            return;
        }
        const DWORD id = GetWindowProcessId(front);
        if (id == GetCurrentProcessId()) {
            Log("TerminateApplications: Do not terminate QV_Main process: %d!\r\n", id);
            return;
        }
        const UniqueHandle process(OpenProcess(id));
        if (!process) {
            Log("TerminateApplications: OpenProcess() return NULL!\r\n");
            return;
        }
        if (Succeeded(TerminateProcess(process.get()),
                      "TerminateApplications: Terminate process(%d)(hWnd: 0x%x) failed!\r\n", id, front))
            Log("TerminateApplications: Terminate process(%d)(hWnd: 0x%x) OK!\r\n", id, front);
    }
}

} // namespace

ReturnHome::ReturnHome(CQV_DsktpDlg& desktop) : m_desktop(desktop)
{
    desktop.On(WM_PUB_RETURN_HOME, this, &ReturnHome::OnReturnHome);
}

bool ReturnHome::IsShelfInFront() const
{
    // The reader's list has the same title.
    const HWND front = GetForegroundWindow();
    return GetWindowProcessId(front) == GetCurrentProcessId() && GetWindowText(front) == u"CQV_EBookListDlg";
}

void ReturnHome::OnReturnHome(WPARAM reason, LPARAM attempt)
{
    Log("CQV_DsktpDlg::OnReturnHome: %d %d!\r\n", reason, attempt);
    const HWND front = GetForegroundWindow();
    if (!front || m_desktop.IsForeground() || attempt > kMostAttempts) {
        Arrive(reason, attempt);
        return;
    }

    const std::u16string title = GetWindowText(front);
    if (IsShelfInFront()) {
        m_desktop.shelf->SlideScreen();
    } else if (IsOnTvWithoutSkin() && (title == kVideoPlayerTitle || title == kPictureViewerTitle)) {
        PostMessage(front, WM_PUB_TVOUT_EXIT);
        // The home key only leaves the TV. A request that waits for the desktop still needs its way.
        if (!m_desktop.HasRequestWaiting()) {
            g_AppSharedData.RETURNING_HOME = false;
            CQV_Pub::DisableUserOper(USER_OPER_NONE);
            return;
        }
        Sleep(ClosingTime(title));
    } else {
        CloseWindow(front, title);
    }
    m_desktop.PostMessage(WM_PUB_RETURN_HOME, reason, attempt + 1);
}

void ReturnHome::CloseWindow(HWND window, std::u16string_view title)
{
    constexpr int kRotationPolls = 50;
    const bool mayPlayOn =
        !m_desktop.HasRequestWaiting() && (title == u"CQV_AudioListDlg" || title == u"CQV_FMPlayerDlg");
    PostMessage(window, WM_PUB_CLOSE_WND, 0, mayPlayOn);
    Sleep(kPollMs);
    // The desktop's own dialogs close only when this has returned.
    if (GetWindowProcessId(window) == GetCurrentProcessId())
        return;

    for (DWORD waited = kPollMs; waited < ClosingTime(title) && GetForegroundWindow() == window; waited += kPollMs)
        Sleep(kPollMs);
    for (int poll = 0; poll < kRotationPolls && !IsShelfInFront(); ++poll) {
        if (CQV_DeviceAPI::GetLcdOrientation() == g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation])
            break;
        Log("CQV_DsktpDlg::OnReturnHome: Waiting AP to roate LCD: %d!\r\n", poll);
        Sleep(kPollMs);
    }
}

void ReturnHome::Arrive(WPARAM reason, LPARAM attempt)
{
    constexpr DWORD kGraceMs = 1000;
    Log("CQV_DsktpDlg::OnReturnHome: returned home now!\r\n");
    if (attempt > kMostAttempts) {
        Log("CQV_DsktpDlg::OnReturnHome: WARNING: lParam > %d!\r\n", kMostAttempts);
        Sleep(kGraceMs);
        TerminateApplications();
        Sleep(kGraceMs);
    }
    if (m_desktop.shelf->GetCurScreen() == Side::Shelf)
        m_desktop.shelf->SlideScreen();
    // Only an erase lets input through again, and none is due when no window had to close.
    if (CQV_Pub::IsReturningHome())
        m_desktop.Invalidate();
    if (reason == APP_KEY_HOME_OR_STANDBY)
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_ENTER_STANDBY);
}

} // namespace qv::desktop
