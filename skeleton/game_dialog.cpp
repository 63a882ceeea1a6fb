/*
 * Keeps a game's timers and play clock standing while another window has the front, and puts a
 * question before the exit. The exit key is posted as m_exitMessage, whose handler from the
 * constructor asks and closes only on yes. InitContent comes after the background bitmap is
 * filled, and Draw copies that bitmap before the content. EraseBkgnd holds the screen saver off
 * and OnCloseWnd lets it come again.
 */
#include "skeleton/game_dialog.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "platform/kernel/clock.h"

namespace qv {
namespace {

/// The keys lock by themselves everywhere, unless the lock has a screen of its own there too.
bool KeyLockKeepsAway()
{
    constexpr BYTE kLocksByItself = 2;
    const auto& support = g_PubUI.KEY_LOCK.SUPPORT;
    return support[kKeyLockWhere] == kLocksByItself && support[kKeyLockScreenWhere] != kLocksByItself;
}

} // namespace

GameDialog::GameDialog(const DialogTraits& traits, UINT exitMessage, std::string_view logTag)
    : Dialog(traits, 0, logTag), m_exitMessage(exitMessage)
{
    On(m_exitMessage, [this](WPARAM wParam) {
        // A command with a nonzero wParam is dropped without asking.
        if (wParam == 0)
            ConfirmExit();
    });
}

void GameDialog::ConfirmExit()
{
    // Leaving ends the game that runs: as before any loss, No has the focus.
    if (CQV_MsgBoxDlg::MessageBox("MESSAGE", "EXIT_GAME", CQV_MsgBoxDlg::kDeleteAskStyle) == IDYES)
        PostClose();
}

bool GameDialog::IsInFront() const
{
    return m_hWnd != 0 && GetActiveWindow() == m_hWnd;
}

void GameDialog::OnTimer(UINT id)
{
    const DWORD now = GetTickCount();
    if (!IsInFront()) {
        if (!m_heldSince)
            m_heldSince = now;
        return;
    }
    if (m_heldSince) {
        // Unsigned subtraction stays right when the tick count wraps: held from 0xFFFFFF00 to
        // 0x100 adds 512 ms.
        m_heldMs += now - *m_heldSince;
        m_heldSince.reset();
    }
    OnPlayTimer(id);
}

DWORD GameDialog::PlayTime() const
{
    // Held since 5000 with 300 ms held before, it stays at 4700; when a tick at 6000 ends the
    // hold, m_heldMs becomes 1300 and the result is again 4700.
    return m_heldSince.value_or(GetTickCount()) - m_heldMs;
}

bool GameDialog::OnInitDialog()
{
    if (!Dialog::OnInitDialog())
        return false;
    WaitForDesktopAnimation();
    return true;
}

bool GameDialog::InitControls()
{
    const SIZE size = GetClientRect().Size();
    const bool created = m_bkgndDC.Create(m_hWnd, size.cx, size.cy, Format("%s::CreateBkgndHDC", m_traits.name));
    if (!Step("CreateBkgndHDC", created))
        return false;
    DrawBackground();
    return InitContent();
}

void GameDialog::DrawBackground()
{
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC);
}

void GameDialog::Draw(HDC dc)
{
    BitBlt(dc, 0, 0, m_bkgndDC.GetWidth(), m_bkgndDC.GetHeight(), m_bkgndDC.GetHdc(), 0, 0);
    DrawContent(dc);
}

bool GameDialog::Route(MSG& msg)
{
    if (Dialog::Route(msg))
        return true;
    if (PUB_IsKeyMessage(msg) && msg.wParam == APP_KEY_ESC)
        PostMessage(m_exitMessage);
    return false;
}

void GameDialog::EraseBkgnd()
{
    CQV_Pub::DisableAutoScrnSaver(true);
    if (KeyLockKeepsAway())
        CQV_Pub::DisableAutoKeyLock(true);
    Dialog::EraseBkgnd();
}

void GameDialog::OnCloseWnd(LPARAM lParam)
{
    CQV_Pub::DisableAutoScrnSaver(false);
    CQV_Pub::DisableAutoKeyLock(false);
    Dialog::OnCloseWnd(lParam);
}

} // namespace qv
