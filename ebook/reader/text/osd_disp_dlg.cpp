/*
 * Shows text in a reading dialog whose console of buttons comes and goes over the page. Messages
 * reach the console first, then the text; what the text leaves may still hide the console. The
 * console is built on the first erase of the background while the dialog is in front, and its menu
 * height is then handed to the text. Page and file commands can block user input, and a repeating
 * timer lets it in again.
 */
#include "ebook/reader/text/osd_disp_dlg.h"

#include "apppub/dialogs/top_msg_box_dlg.h"
#include "core/state/gesture.h"
#include "core/util/log.h"
#include "ebook/reader/book_screen.h"
#include "ebook/reader/ebook_setting.h"
#include "ebook/reader/messages.h"
#include "platform/graphics/scoped.h"

using namespace qv::ebook;

CQV_EBookOsdDispDlg::CQV_EBookOsdDispDlg(const TextSource& source, HWND parent)
    : ReadingDlg("CQV_EBookOsdDispDlg", u"CQV_EBookOsdDispDlg", source, parent),
      m_console(m_EBookDisp.Frame(), Console::Book::Text)
{
    On(WM_LBUTTONUP, &CQV_EBookOsdDispDlg::OnTap);
    On(WM_EBK_MENU_CLOSED, [this](WPARAM hide) { hide ? m_console.Hide() : m_console.Show(); });
    OnClick(WM_PUB_BKGND_PLAY_TOGGLE, [this] { m_console.ToggleBackgroundPlay(); });

    // Taps that pile up while a page is turning are dropped.
    for (const int direction : {-1, 1}) {
        // A nonzero parameter leaves input open during the turn; otherwise it stays blocked until
        // the unlock timer next fires.
        OnClick(direction < 0 ? WM_EBK_PREV_PAGE : WM_EBK_NEXT_PAGE, [this, direction](LPARAM unlocked) {
            if (!unlocked)
                CQV_Pub::DisableUserOper(USER_OPER_ALL);
            TurnPage(direction);
        });
        OnClick(direction < 0 ? WM_EBK_PREV_FILE : WM_EBK_NEXT_FILE, [this, direction] {
            CQV_Pub::DisableUserOper(USER_OPER_ALL);
            m_EBookDisp.StepFile(direction > 0);
        });
    }
}

bool CQV_EBookOsdDispDlg::InitControls()
{
    // Without this timer nothing here would lift the block on input, so failing to start it fails
    // the whole dialog.
    return ReadingDlg::InitControls() && SetTimer(kUnlockTimer, kUnlockPeriodMs);
}

bool CQV_EBookOsdDispDlg::InitWindow()
{
    // With a console for the present orientation, the icon bar is reduced to its menu.
    const bool hasButtons = !(IsTurned() ? g_EBookUI.CONSOLE_V : g_EBookUI.CONSOLE).CONSOLE_RECT.IsEmpty();
    if (!m_EBookDisp.InitWindow(m_hWnd, nullptr, hasButtons ? ICON_BAR_MENU_ONLY : ICON_BAR_ALL))
        return false;
    m_console.Lend(m_EBookDisp.Frame());
    return true;
}

bool CQV_EBookOsdDispDlg::InitTextDisp()
{
    const auto [left, top, right, bottom] = g_PubUI.COM.DLG_BKGND_MARGIN;
    TXTDSP_ADVPM layout = TXTDSP_ADVPM::Default();
    layout.dwOrientation = IsTurned();
    // The layout has one margin for both sides, so the wider one counts: left 4 and right 10 add
    // 10.
    layout.wHMargin += std::max(left, right);
    layout.wVMargin += std::max(top, bottom);
    return m_EBookDisp.InitTextDisp({.hBkgndDC = m_bkgndDC.GetHdc(), .rect = m_bkgndDC.Bounds()}, layout);
}

void CQV_EBookOsdDispDlg::InitConsole()
{
    if (qv::Succeeded(m_console.InitConsoleOSD(m_hWnd, IsTurned()),
                      "CQV_EBookOsdDispDlg::OnEraseBkgnd: InitConsoleOSD() return FALSE!\r\n"))
        qv::Succeeded(m_console.InitContainer(m_traits.name),
                      "CQV_EBookOsdDispDlg::OnEraseBkgnd: InitContainer() return FALSE!\r\n");
    m_EBookDisp.SetMenuLines(m_console.MenuLines());
    m_console.Draw();
    PostMessage(WM_EBK_TEXT_NOTIFY, TXTDSP_NOTIFY_UPDATED);
}

void CQV_EBookOsdDispDlg::EraseBkgnd()
{
    ReadingDlg::EraseBkgnd();
    // An erase comes many times, so the test for a valid console keeps it from being built again.
    if (!m_console.IsValid() && IsForeground())
        InitConsole();
}

void CQV_EBookOsdDispDlg::DrawPageNumber()
{
    // Whether there is more than one page to mark is known only once the text is laid out.
    m_console.EnableBookmarks(m_EBookDisp.BookmarksAvailable());
    if (g_EBookUI.EBKDSP.PAGE_FLAG != 0)
        m_EBookDisp.DrawPageNumber(qv::WindowDC(m_hWnd));
    else
        m_EBookDisp.DrawPageNumber(m_console.Overlay().GetHDC());
}

void CQV_EBookOsdDispDlg::OnPubDlg(WPARAM param, LPARAM dialogId)
{
    // A top notice becomes an ordinary message box here; a message number outside the known range
    // is ignored.
    if (dialogId != PUB_DLG_TOP_NOTICE)
        ReadingDlg::OnPubDlg(param, dialogId);
    else if (const auto request = qv::TopMessageRequest::From(param); request.message < TOP_MSG_COUNT)
        CQV_MsgBoxDlg::MessageBox(CQV_TopMsgBoxDlg::GetText(request.message), request.style);
}

bool CQV_EBookOsdDispDlg::HandleMessage(MSG& msg)
{
    if (m_console.HandleFrameAndKeys(msg) || m_console.HandleButtons(msg))
        return true;
    const bool taken = m_EBookDisp.Text().PreTranslateMessage(msg);
    // The pen has every touch of the page, so a tap that writes nothing is the only way to the buttons.
    if (m_EBookDisp.Text().GetPostilState() && msg.message == WM_LBUTTONUP
        && CQV_Gesture::GetGestureDirection() == GESTURE_NO_STROKE) {
        m_console.IsShown() ? m_console.Hide() : m_console.Show();
        return true;
    }
    // A touch that the text has used does not hide the console as well.
    return taken || m_console.HideOnTapOutside(msg);
}

void CQV_EBookOsdDispDlg::OnTimer(UINT id)
{
    // Returns at once, so that the console ticks only on the other timers.
    if (id == kUnlockTimer) {
        CQV_Pub::DisableUserOper(USER_OPER_NONE);
        return;
    }
    m_console.Tick();
    ReadingDlg::OnTimer(id);
}

void CQV_EBookOsdDispDlg::OnTap(POINT point)
{
    if (m_console.IsShown())
        return;
    const bool curls = g_PubUI.TEXT_DISP.SUPPORT_PAGE_EFFECT && g_EBookSet.TURN_PAGE_ANI && g_EBookSet.SLIDE_TURN_PAGE;
    // Step 0 shows the console. Where pages curl under the finger or the pen is on, a tap never
    // turns the page; otherwise its height on the page decides the direction.
    const int step = curls || g_EBookSet.penMode ? 0 : PageStepOfTap(point.y, PageSize(IsTurned()).cy);
    step != 0 ? TurnPage(step) : m_console.Show();
}
