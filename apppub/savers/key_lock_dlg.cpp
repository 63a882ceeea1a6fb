#include "apppub/savers/key_lock_dlg.h"

#include "apppub/savers/saver_images.h"
#include "core/util/log.h"

namespace {

constexpr std::u16string_view kTitle = u"CQV_KeyLockDlg";
constexpr UINT WM_KEYLOCK_SLIDER = 1285;
static_assert(WM_KEYLOCK_SLIDER == 0x505);
constexpr UINT WM_KEYLOCK_BUTTON = 1286;
static_assert(WM_KEYLOCK_BUTTON == 0x506); // the unlock button

std::u16string Hint()
{
    if (g_AppConfig.SUPPORT_TOUCH)
        return g_pPubLangIni->ReadText("KEYLOCK", "SLIDE_RIGHT_UNLOCK");

    constexpr std::u16string_view kKeyMark = u"%s";
    std::u16string hint = g_pPubLangIni->ReadText("KEYLOCK", "UNLOCK_MSG_FORMAT");
    if (const std::size_t mark = hint.find(kKeyMark); mark != hint.npos)
        hint.replace(mark, kKeyMark.size(), std::u16string_view(g_PubUI.KEY_LOCK.UNLOCK_KEY));
    return hint;
}

} // namespace

int CQV_KeyLockDlg::KeyLock(HWND owner, bool withScreenSaver)
{
    return qv::ActivateIfOpen(kTitle) ? kAlreadyOpen : CQV_KeyLockDlg(owner, withScreenSaver).DoModal();
}

CQV_KeyLockDlg::CQV_KeyLockDlg(HWND owner, bool withScreenSaver)
    : KeyLockDialog("CQV_KeyLockDlg", kTitle, owner, withScreenSaver)
{
    On(WM_KEYLOCK_SLIDER, &CQV_KeyLockDlg::OnSliderNotify);
    OnClick(WM_KEYLOCK_BUTTON, [this] { PostClose(); });
}

RECT CQV_KeyLockDlg::Placement() const
{
    return g_PubUI.KEY_LOCK.DLG_RECT.ToRect().Offset(g_PubUI.LCD.POS);
}

void CQV_KeyLockDlg::DrawBackground()
{
    const auto& ui = g_PubUI.KEY_LOCK;
    if (ui.USE_BKGND_PIC) {
        DrawDesktopPicture(ui.DLG_BKGND_STYLE);
    } else {
        CaptureScreen();
        CQV_Pub::DialogDrawPubBkgnd(m_background, nullptr, ui.DLG_BKGND_STYLE);
    }
}

void CQV_KeyLockDlg::InitGesture()
{
    if (!g_PubUI.KEY_LOCK.PROG_RECT.IsEmpty()) {
        if (qv::Succeeded(InitUnlockProg(), "CQV_KeyLockDlg::OnInitDialog: InitUnlockProg return FALSE!\r\n"))
            return;
    }
    qv::Succeeded(InitUnlockButton(), "CQV_KeyLockDlg::OnInitDialog: InitUnlockButton return FALSE!\r\n");
}

bool CQV_KeyLockDlg::InitUnlockProg()
{
    const auto& ui = g_PubUI.KEY_LOCK;
    const bool touch = g_AppConfig.SUPPORT_TOUCH;
    const auto [trackStart, trackEnd] = ui.PROG_BAR_MARGIN;
    const int steps = ui.PROG_RECT.cx - trackStart - trackEnd;
    const PRGBAR_PARAM param{
        .bkgndDC = m_background.GetHdc(), .rect = ui.PROG_RECT.ToRect(), .style = PRGBAR_THUMB_ONLY};
    const PRGBAR_ADVPM look{.module = g_hPubResDLL,
                            .track = IDB_LOCK_TRACK,
                            .thumb = touch ? IDB_LOCK_THUMB : 0,
                            .thumbSize = touch ? ui.PROG_BAR_SIZE : SIZE{},
                            .margin = ui.PROG_BAR_MARGIN};
    if (steps <= 0 || !m_slider.Create(m_hWnd, param, &look))
        return false;

    const COLORREF color = CQV_Pub::GetSysColor(ui.PROG_TXT_PARAM.color);
    m_slider.AttachMessage(WM_KEYLOCK_SLIDER);
    m_slider.SetTotalStep(steps);
    m_slider.SetText(Hint());
    m_slider.SetTextXBegin(touch ? ui.PROG_TXT_BEGIN : 0);
    m_slider.SetTextFontSize(ui.PROG_TXT_PARAM.fontSize);
    m_slider.SetTextWipedByThumb();
    m_slider.SetTextColor(color, color, color, color);
    return true;
}

bool CQV_KeyLockDlg::InitUnlockButton()
{
    const BUTTON_PARAM param{.bkgndDC = m_background.GetHdc(), .rect = g_PubUI.KEY_LOCK.UNLOCK_BTN_RECT.ToRect()};
    const BUTTON_RES pictures{.module = g_hPubResDLL, .normal = IDB_LOCK_BUTTON, .pressed = IDB_LOCK_BUTTON_PRESSED};
    if (!m_button.Create(m_hWnd, param, &pictures))
        return false;
    m_button.AttachMessage(WM_KEYLOCK_BUTTON);
    return true;
}

void CQV_KeyLockDlg::DrawGesture(HDC dc)
{
    if (m_slider.IsValid())
        m_slider.Update(dc);
    else if (m_button.IsValid())
        m_button.Update(dc);
}

bool CQV_KeyLockDlg::HandleTouch(MSG& msg)
{
    if (msg.message == WM_LBUTTONUP && !g_AppConfig.SUPPORT_TOUCH) {
        PostClose();
        return true;
    }
    return m_slider.IsValid() ? HandleSliderTouch(msg) : m_button.PreTranslateMessage(msg);
}

bool CQV_KeyLockDlg::HandleSliderTouch(MSG& msg)
{
    if (msg.message == WM_LBUTTONDOWN && m_slidingBack)
        MoveSlider(0);
    // The hint gives way to the thumb once a finger is on the slider, and comes back when the thumb is home.
    if (msg.message == WM_LBUTTONDOWN && m_slider.GetRect().Contains(PointFromLParam(msg.lParam)))
        m_slider.SetText({});

    if (msg.message == WM_MOUSEMOVE) {
        if (m_slidingBack) {
            qv::Log("CQV_KeyLockDlg:: Auto sliding left...!\r\n");
            return true;
        }
        RestartCancelCountdown();
        const RECT band = m_slider.GetRect();
        if (const LONG y = PointFromLParam(msg.lParam).y; y < band.top || y > band.bottom) {
            qv::Log("CQV_KeyLockDlg:: Out of range!\r\n");
            CancelGesture();
            return true;
        }
    }

    const bool taken = m_slider.PreTranslateMessage(msg);
    if (msg.message == WM_LBUTTONUP)
        CancelGesture();
    return taken;
}

void CQV_KeyLockDlg::OnSliderNotify(WPARAM code)
{
    // A slider that is let go need not have come quite as far.
    const auto [whileDragging, onRelease] = g_PubUI.KEY_LOCK.PROG_UNLOCK_CX_BUF;
    const DWORD step = m_slider.GetCurStep();
    if (step != 0 && step + (code == CTL_NOTIFY_DRAG_END ? onRelease : whileDragging) >= m_slider.GetTotalStep())
        PostClose();
}

void CQV_KeyLockDlg::CancelGesture()
{
    // The slider must let go of the finger, or lifting that would throw the thumb back under it.
    MSG cancel{.message = qv::kCancelTouchMessage};
    m_slider.PreTranslateMessage(cancel);
    m_slidingBack = m_slider.GetCurStep() != 0;
    if (!m_slidingBack)
        MoveSlider(0);
}

void CQV_KeyLockDlg::StepGesture()
{
    if (!m_slidingBack)
        return;
    const DWORD step = m_slider.GetCurStep();
    MoveSlider(step - std::max<DWORD>(1, step / std::max<DWORD>(1, g_PubUI.KEY_LOCK.PROG_BAR_SLIDESPEED)));
}

void CQV_KeyLockDlg::MoveSlider(DWORD step)
{
    m_slidingBack = step != 0;
    m_slider.SetCurStep(step);
    if (step == 0)
        m_slider.SetText(Hint());
    m_slider.Update();
}
