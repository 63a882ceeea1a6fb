#include "apppub/savers/key_lock.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/input/power.h"
#include "apppub/savers/scrn_sv_clock_dlg.h"
#include "core/state/gesture.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"

#include <utility>

namespace qv {
namespace {

constexpr UINT kTickTimer = 10;
constexpr DWORD kTickMs = 50;

/// The elements of KEY_LOCK.QUICK_STANDBY_TIME.
enum QuickStandby { kAfterLocking, kAfterInput };

bool ChangesVolume(const MSG& key)
{
    constexpr BYTE kOnKeyDown = 1;
    constexpr BYTE kOnKeyUp = 2;
    constexpr BYTE kEvenInSilence = 1;
    const auto [moments, when] = g_PubUI.KEY_LOCK.VOLUME_FLAG;
    return (moments & (key.message == WM_KEYDOWN ? kOnKeyDown : kOnKeyUp))
           && (when == kEvenInSilence || g_AppSharedData.BKPLAY_STATE == APP_SHARED_DATA::kPlaying)
           && CQV_DeviceAPI::ChangeVolumeByKey(static_cast<UINT>(key.wParam));
}

bool Unlocks(const MSG& key)
{
    const auto& keys = g_AppConfig.KEY_MAPPING;
    const auto [unlockKey, onKeyUp] = keys.KEY_UNLOCK_KEY;
    if (key.message == WM_KEYDOWN)
        return key.wParam == unlockKey && !onKeyUp;
    // The filter turns a held POPMENU_LONGKEY into a press of the menu key.
    const bool arrivesAsMenuKey = keys.POPMENU_LONGKEY != APP_KEY_NONE && keys.POPMENU_LONGKEY == unlockKey;
    return (key.wParam == unlockKey && onKeyUp) || key.wParam == APP_KEY_HOLD_SWITCH
           || (key.wParam == keys.POPMENU_KEY && arrivesAsMenuKey);
}

} // namespace

KeyLockDialog::KeyLockDialog(std::string_view name, std::u16string_view title, HWND parent, bool withScreenSaver)
    : CoverDialog({.name = name,
                   .title = title,
                   .filterFlags = PRETRANS_PASS_PUB_DLG | PRETRANS_PASS_WAKE_UP,
                   .yieldsToMusic = true,
                   .ownsVolumeKeys = true},
                  parent),
      m_screenSaverFirst(withScreenSaver)
{
}

bool KeyLockDialog::InitControls()
{
    if (!qv::Succeeded(CreateBkgndHDC(), "%s::OnInitDialog: CreateBkgndHDC return FALSE!\r\n", m_traits.name))
        return false;
    InitWindow();
    InitGesture();
    InitClock();

    StartQuickStandby(g_PubUI.KEY_LOCK.QUICK_STANDBY_TIME[kAfterLocking]);
    SetTimer(kTickTimer, kTickMs);
    if (!g_PubUI.KEY_LOCK.ENABLE_CAMERA)
        CQV_Pub::SetPubPreTranslateFlag(PRETRANS_NO_CAMERA_KEYS);
    CQV_Pub::PostMessageToWindow(WM_PUB_CLOSE_WND, u"CQV_PopMenuDlg");
    CQV_Pub::PostTopBarMessage(TOPBAR_KEY_LOCK, 1, false);
    CQV_Pub::SetKeyLockDlgFlag(true);
    if (m_screenSaverFirst)
        PostAfterErase(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_SCREEN_SAVER);
    return true;
}

void KeyLockDialog::InitWindow()
{
    // A lock that begins lower down leaves the program's own title bar in sight.
    if (GetWindowRect().top == g_PubUI.LCD.POS.y)
        Step("m_Window.Create",
             m_Window.Create(m_hWnd, m_background.GetHdc(), WINDOW_NO_EXIT_BTN | WINDOW_NO_HOME_BTN));
}

void KeyLockDialog::InitClock()
{
    using Clocks = CQV_ScrnSvClockDlg;
    constexpr std::array kBuilders{Clocks::InitDigitalClock, Clocks::InitHandClock, Clocks::InitBallClock};
    const BYTE type = g_PubUI.KEY_LOCK.CLOCK_TYPE;
    if (type < kBuilders.size())
        Succeeded(kBuilders[type](m_Clock, m_hWnd, m_clockBitmaps, g_PubUI.KEY_LOCK.CLOCK_POS),
                  "%s::InitClock: %s return FALSE!\r\n", m_traits.name,
                  type == CLOCK_DIGITAL ? "InitDigitalClock" : "InitHandClock");
}

void KeyLockDialog::StartQuickStandby(DWORD ms)
{
    constexpr DWORD kAtOnce = 1;
    if (ms == 0)
        return;
    if (BackLightOffSeconds() == 0) {
        m_standby.Stop();
    } else if (ms == kAtOnce) {
        m_standby.Stop();
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_ENTER_STANDBY);
    } else {
        m_standby.Start(ms);
    }
}

void KeyLockDialog::DrawContent(HDC dc)
{
    if (m_Window.IsValid())
        m_Window.Update(dc, true, WINDOW_AREA_ALL);
    DrawGesture(dc);
    if (m_Clock.IsValid())
        m_Clock.Update(dc);
}

void KeyLockDialog::EraseBkgnd()
{
    CQV_Pub::DisableAutoKeyLock(true);
    if (!std::exchange(m_screenSaverFirst, false))
        Redraw();
    // The lock may have been lifted while another dialog lay over it.
    if (std::exchange(m_wasCovered, false) && !CQV_TopBar::GetValue(TOPBAR_KEY_LOCK))
        PostClose();
}

void KeyLockDialog::OnPopPubDlg(WPARAM param, LPARAM dialogId)
{
    m_wasCovered = true;
    CQV_Pub::PopPubDlg(m_hWnd, param, dialogId);
}

bool KeyLockDialog::Route(MSG& msg)
{
    if (msg.message == WM_PUB_TOPBAR_UPDATE && m_Window.IsValid())
        return m_Window.PreTranslateMessage(msg);
    return CoverDialog::Route(msg);
}

bool KeyLockDialog::HandleMessage(MSG& msg)
{
    if (!PUB_IsUserMessage(msg))
        return false;
    StartQuickStandby(g_PubUI.KEY_LOCK.QUICK_STANDBY_TIME[kAfterInput]);
    if (CQV_Pub::GetSystemState() == SYS_STATE_STANDBY)
        return true;
    if (!PUB_IsKeyMessage(msg))
        return HandleTouch(msg);
    if (!ChangesVolume(msg) && Unlocks(msg))
        PostClose();
    return true;
}

void KeyLockDialog::OnTimer(UINT)
{
    if (m_standby.Tick(kTickMs))
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_ENTER_STANDBY);
    if (m_cancel.Tick(kTickMs)) {
        Log("CQV_KeyLockDlg:: Auto cancel unlock!\r\n");
        CancelGesture();
    }
    StepGesture();
    if (m_Clock.CheckNeedUpdate(CQV_TopBar::GetSystemTime()))
        Refresh(m_Clock.GetRect());
}

void KeyLockDialog::OnCloseWnd(LPARAM)
{
    CQV_Pub::SetPubPreTranslateFlag(0);
    CQV_Pub::DisableAutoKeyLock(false);
    CQV_Pub::SetKeyLockDlgFlag(false);
    CQV_TopBar::SetValue(TOPBAR_KEY_LOCK, 0);
    ::PostMessage(GetParent(), WM_PUB_TOPBAR_UPDATE, TOPBAR_KEY_LOCK, 0);
    CQV_Gesture::CleanTouchPoints();
    EndDialog(IDOK);
}

} // namespace qv
