// What both key-lock screens do: they swallow all keys but those that unlock or set the volume, show
// a clock, and count down to standby. Each adds its own gesture for unlocking.
#pragma once

#include "apppub/savers/clock_bitmaps.h"
#include "apppub/savers/cover_dialog.h"
#include "core/controls/clock.h"
#include "core/frame/window.h"
#include "core/util/countdown.h"

namespace qv {

/// Reads one of the first two values of KEY_LOCK.SUPPORT: nowhere, only on the desktop, or everywhere.
constexpr bool KeyLockApplies(BYTE where, bool onDesktop)
{
    constexpr BYTE kDesktopOnly = 1;
    return where > kDesktopOnly || (where == kDesktopOnly && onDesktop);
}

class KeyLockDialog : public CoverDialog {
protected:
    KeyLockDialog(std::string_view name, std::u16string_view title, HWND parent, bool withScreenSaver);

    /// Without it only the unlock key is left.
    virtual void InitGesture() = 0;
    virtual void DrawGesture(HDC dc) = 0;
    virtual bool HandleTouch(MSG& msg) = 0;
    /// Gives up the gesture under way: the handle begins to return.
    virtual void CancelGesture() = 0;
    /// One tick of that return.
    virtual void StepGesture() = 0;

    /// The finger is active: a gesture that then rests for too long is cancelled.
    void RestartCancelCountdown() { m_cancel.Start(g_PubUI.KEY_LOCK.CANCEL_UNLOCK_TIMEOUT); }

    [[nodiscard]] bool InitControls() override;
    void DrawContent(HDC dc) override;
    bool Route(MSG& msg) override;
    bool HandleMessage(MSG& msg) override;
    void EraseBkgnd() override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM) override;
    void OnPopPubDlg(WPARAM param, LPARAM dialogId) override;

private:
    void InitWindow();
    void InitClock();
    void StartQuickStandby(DWORD ms);

    CQV_Window m_Window;
    SCRNSV_CLOCK_BITMAPS m_clockBitmaps;
    CQV_Clock m_Clock;
    Countdown m_standby;
    Countdown m_cancel;
    bool m_screenSaverFirst;
    bool m_wasCovered = false;
};

} // namespace qv
