/*
 * Carries a dialog from opening to closing. OnInitDialog takes the keys from the owner, shows the
 * window and builds the controls; until m_ready is set, messages and erases do not reach the
 * derived class through Route or EraseBkgnd. Painting goes through a slide or an off-screen
 * buffer, both begun with a copy of the window's pixels.
 */
#include "apppub/frame/dialog.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/screen/slides.h"
#include "core/controls/control.h"
#include "core/controls/focus_mark.h"
#include "core/controls/input.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/process.h"
#include "platform/kernel/thread.h"
#include "platform/window/focus_marks.h"

namespace qv {

void YieldToBackgroundMusic()
{
    constexpr int kBelowMusic = 253;
    constexpr DWORD kPauseMs = 100;
    if (CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING)) {
        // Nothing here raises the priority again, so the thread keeps it after the pause.
        CeSetThreadPriority(kBelowMusic);
        Sleep(kPauseMs);
    }
}

RECT ApplicationArea()
{
    const SIZE size = g_PubUI.LCD.SIZE;
    // Width and height change places on a turned screen; the position stays.
    return RECT::At(g_PubUI.LCD.POS, CQV_DeviceAPI::IsLcdVerticalRotated() ? SIZE{size.cy, size.cx} : size);
}

bool ActivateIfOpen(std::u16string_view title)
{
    const HWND open = FindWindow(title);
    if (open != 0)
        SetForegroundWindow(open);
    // Tells whether the window was found, not whether it came to the front.
    return open != 0;
}

Dialog::Dialog(const DialogTraits& traits, HWND parent, std::string_view logTag)
    : CDialog(parent, traits.topmost), m_traits(traits), m_logTag(logTag)
{
    On(WM_PUB_CLOSE_WND, [this](WPARAM wParam, LPARAM lParam) {
        if (wParam == 0)
            OnCloseWnd(lParam);
        return wParam != 0;
    });
    // Splits one value into two flags: kKeysGivenBack gives false and false, kKeysTaken true and
    // false, kKeysTakenAndDrawn true and true.
    On(WM_PUB_KEYS_TAKEN, [this](WPARAM taken) { OnKeysTaken(taken != kKeysGivenBack, taken == kKeysTakenAndDrawn); });
}

bool Dialog::OnInitDialog()
{
    if (m_traits.yieldsToMusic)
        YieldToBackgroundMusic();
    TakeKeysFromOwner();
    if (m_traits.showsScreenBeneath)
        ShowsScreenBeneath(m_hWnd);
    SetWindowPos(Placement());
    SetWindowText(m_traits.title);
    ShowWindow(SW_SHOW);

    // Still false while InitControls runs, so an erase that arrives meanwhile does not draw
    // controls that are half built.
    m_ready = InitControls();
    CoverOpened(m_hWnd);
    if (m_ready)
        CQV_Pub::BlockInputUntilDrawn(m_hWnd);
    else
        PostClose();
    return m_ready;
}

void Dialog::TakeKeysFromOwner()
{
    const HWND owner = GetParent();
    // An owner in another process is neither covered nor told.
    if (owner == 0 || GetWindowProcessId(owner) != GetCurrentProcessId())
        return;
    CoverWindow(owner, m_hWnd);
    // Before this window shows, so that what it copies of the screen has no focus of the owner's. The owner
    // draws itself whole only where a mark cannot be drawn away alone.
    const bool redrawn = GetActiveWindow() == owner && qv::Control::RedrawFocusMarks(owner);
    ::SendMessage(owner, WM_PUB_KEYS_TAKEN, redrawn ? kKeysTakenAndDrawn : kKeysTaken);
    // Captures the two handles by value and uses nothing of the dialog object. The cover is lifted
    // before the owner hears that it has the keys back, and an owner that has itself gone is not
    // told.
    OnDestroyWindow(m_hWnd, this, [owner, self = m_hWnd] {
        UncoverWindow(owner, self);
        if (IsWindow(owner))
            ::PostMessage(owner, WM_PUB_KEYS_TAKEN, kKeysGivenBack);
    });
}

void Dialog::OnKeysTaken(bool taken, bool drawn)
{
    // Only the loss of the keys redraws; when they come back, this default does nothing.
    if (taken && !drawn && m_ready && IsWindowVisible())
        Redraw();
}

// Hands the result back unchanged, so that steps can be joined with && and the first failure ends
// the chain.
bool Dialog::Step(std::string_view step, bool succeeded) const
{
    if (!succeeded)
        LogTagged(m_logTag, "%s::OnInitDialog: %s() return FALSE!\r\n", {m_traits.name, step});
    return succeeded;
}

bool Dialog::PreTranslateMessage(MSG& msg)
{
    // The order matters: the global filter comes first, then the volume keys, then the dialog. The
    // last test consumes any key that is left, even before the dialog is ready.
    return CQV_Pub::PreTranslateMessage(m_hWnd, msg, FilterFlags()) || (m_ready && (TakeVolumeKey(msg) || Route(msg)))
           || PUB_IsKeyMessage(msg);
}

bool Dialog::TakeVolumeKey(const MSG& msg)
{
    // The wParam alone proves nothing, as other messages use it for other values; hence the test
    // for a key message below.
    const bool volumeKey = msg.wParam == APP_KEY_VOLUME_UP || msg.wParam == APP_KEY_VOLUME_DOWN;
    if (m_traits.ownsVolumeKeys || !PUB_IsKeyMessage(msg) || !volumeKey)
        return false;
    // Once per press: the pop-up is in front by the time the key repeats, and takes it from there.
    if (!BeginsKeyPress(msg))
        return true;
    const bool released = msg.message == WM_KEYUP;
    CQV_DeviceAPI::ChangeVolumeByKey(static_cast<UINT>(msg.wParam), g_AppConfig.VOL_USER_CHG_STEP[released ? 0 : 1]);
    // Posted, so that it is handled after this key message and not within it.
    PostMessage(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_VOLUME);
    return true;
}

bool Dialog::Route(MSG& msg)
{
    if (msg.message != WM_PUB_TOPBAR_UPDATE)
        return HandleMessage(msg);

    // The update climbs from parent to parent. Without a parent it is posted to two targets,
    // except by the desktop, which would otherwise pass on its own; it is consumed in each case,
    // and HandleMessage never gets it from here.
    if (const HWND parent = GetParent()) {
        ::PostMessage(parent, msg.message, msg.wParam, msg.lParam);
    } else if (m_hWnd != g_AppSharedData.DSKTP_HWND) {
        CQV_Pub::PostMessageToWindow(msg.message, u"CQV_AppListDlg", msg.wParam, msg.lParam);
        CQV_Pub::PostMessageToWindow(msg.message, {}, msg.wParam, msg.lParam);
    }
    return true;
}

void Dialog::GiveWayToPubDlg(WPARAM param, LPARAM dialogId)
{
    // Only posts the request, so the window still exists when its parent is asked for below.
    PostClose();
    CQV_Pub::PostMessageInEraseBkgnd(GetParent(), WM_PUB_POP_PUB_DLG, param, dialogId);
}

void Dialog::OnEraseBkgnd()
{
    if (!CQV_Pub::EraseBkgnd(m_hWnd) && m_ready)
        EraseBkgnd();
}

void Dialog::EraseBkgnd()
{
    const RECT area = GetWindowRect();
    // A slide that cannot be set up falls back to a plain redraw, so the dialog appears either
    // way.
    if (m_traits.slideId == 0 || !CQV_DialogSlide::Init(m_hWnd, m_traits.slideId, &area)) {
        Redraw();
        return;
    }
    // Draw paints over what is shown now, so the slide's picture must hold those pixels first.
    BitBlt(CQV_DialogSlide::GetHDC(), 0, 0, area.Width(), area.Height(), WindowDC(m_hWnd), 0, 0);
    Draw(CQV_DialogSlide::GetHDC());
    CQV_DialogSlide::ReleaseHdcAndPlay();
}

void Dialog::Redraw()
{
    const SIZE size = GetClientRect().Size();
    const WindowDC window(m_hWnd);
    CQV_DDrawHDC buffer;
    // Without memory for the buffer the dialog is drawn straight into the window.
    if (!buffer.Create(m_hWnd, size.cx, size.cy, Format("%s::EraseBkgnd", m_traits.name))) {
        Draw(window);
        return;
    }
    BitBlt(buffer.GetHdc(), 0, 0, size.cx, size.cy, window, 0, 0);
    Draw(buffer.GetHdc());
    buffer.Show(0, 0, size.cx, size.cy);
}

} // namespace qv
