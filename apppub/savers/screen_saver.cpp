#include "apppub/savers/screen_saver.h"

#include "apppub/savers/key_lock.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"

#include <utility>

namespace qv {

SaverDialog::SaverDialog(std::string_view name, std::u16string_view title, WORD slideId, HWND parent)
    : CoverDialog({.name = name,
                   .title = title,
                   .slideId = slideId,
                   .filterFlags = PRETRANS_PASS_PUB_DLG | PRETRANS_PASS_HELD_KEY_UP,
                   .yieldsToMusic = true},
                  parent)
{
    // Unlike other dialogs, a saver gives way to every kind of close request.
    On(WM_PUB_CLOSE_WND, [this] { OnCloseWnd(0); });
}

bool SaverDialog::InitControls()
{
    if (Succeeded(CreateBkgndHDC(), "%s::OnInitDialog: CreateBkgndHDC return FALSE!\r\n", m_traits.name))
        InitContent();
    return true;
}

void SaverDialog::StartAnimation(DWORD periodMs)
{
    constexpr UINT kFrameTimer = 100;
    // With music playing the frames come a quarter slower, which leaves the player its time.
    constexpr DWORD kSlowerParts = 5, kParts = 4;
    if (periodMs != 0)
        SetTimer(kFrameTimer, CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING) ? periodMs * kSlowerParts / kParts : periodMs);
}

void SaverDialog::OnTimer(UINT)
{
    if (!m_alarmOnTop && CQV_Pub::GetSystemState() != SYS_STATE_STANDBY)
        NextFrame();
}

void SaverDialog::EraseBkgnd()
{
    CQV_Pub::DisableAutoScrnSaver(true);
    CoverDialog::EraseBkgnd();
}

bool SaverDialog::HandleMessage(MSG& msg)
{
    const bool ends = msg.message == WM_KEYUP || msg.message == WM_LBUTTONUP;
    if (ends)
        PostClose();
    return ends;
}

void SaverDialog::OnPopPubDlg(WPARAM param, LPARAM dialogId)
{
    if (dialogId == PUB_DLG_KEY_LOCK) {
        OnKeyLockRequest();
        return;
    }
    const bool wasOnTop = std::exchange(m_alarmOnTop, m_alarmOnTop || dialogId == PUB_DLG_ALARM);
    CQV_Pub::PopPubDlg(m_hWnd, param, dialogId);
    m_alarmOnTop = wasOnTop;
}

void SaverDialog::OnKeyLockRequest()
{
    const auto [locks, hasScreen, style] = g_PubUI.KEY_LOCK.SUPPORT;
    const bool onDesktop = GetParent() != 0 && GetParent() == g_AppSharedData.DSKTP_HWND;
    if (!KeyLockApplies(locks, onDesktop))
        CQV_Pub::DisableAutoKeyLock(true);
    else if (KeyLockApplies(hasScreen, onDesktop))
        m_keyLockPending = true;
    else
        LockKeysAfterwards();
}

void SaverDialog::LockKeysAfterwards() const
{
    CQV_Pub::PostMessageInEraseBkgnd(GetParent(), WM_PUB_POP_PUB_DLG, 0, PUB_DLG_KEY_LOCK);
}

void SaverDialog::OnCloseWnd(LPARAM)
{
    if (m_keyLockPending)
        LockKeysAfterwards();
    CQV_Pub::DisableAutoScrnSaver(false);
    EndDialog(IDOK);
    Log("%s::Close Window!\r\n", m_traits.name);
}

} // namespace qv
