#include "apppub/savers/key_lock_arch_dlg.h"

#include "apppub/savers/saver_images.h"
#include "core/graphics/image.h"
#include "core/util/log.h"

#include <utility>

namespace {

constexpr std::u16string_view kTitle = u"CQV_KeyLockArchDlg";

RECT HandleRect(POINT center)
{
    return RECT::At(center, {}).Centered(g_PubUI.KEY_LOCK_ARCH.BAR_SIZE);
}

} // namespace

int CQV_KeyLockArchDlg::KeyLock(HWND owner, bool withScreenSaver)
{
    return qv::ActivateIfOpen(kTitle) ? kAlreadyOpen : CQV_KeyLockArchDlg(owner, withScreenSaver).DoModal();
}

CQV_KeyLockArchDlg::CQV_KeyLockArchDlg(HWND owner, bool withScreenSaver)
    : KeyLockDialog("CQV_KeyLockArchDlg", kTitle, owner, withScreenSaver)
{
}

void CQV_KeyLockArchDlg::DrawBackground()
{
    DrawDesktopPicture(g_PubUI.KEY_LOCK.DLG_BKGND_STYLE);
}

void CQV_KeyLockArchDlg::InitGesture()
{
    const auto& ui = g_PubUI.KEY_LOCK_ARCH;
    const POINT corner = ui.ARCH_RECT.Pos();
    m_archRect = ui.ARCH_RECT.ToRect();
    m_track = {.center = corner + ui.CENTER,
               .radius = static_cast<LONG>(ui.RANGE),
               .start = corner + ui.START_POS,
               .goal = corner + ui.UNLOCK_POS,
               .tolerance = ui.OFFSET};
    m_handle = m_track.start;
}

void CQV_KeyLockArchDlg::DrawGesture(HDC dc)
{
    const bool open = m_state == State::Open;
    CQV_Image::LoadImageFromRes(dc, open ? IDB_LOCK_ARCH_OPEN : IDB_LOCK_ARCH, m_archRect, g_hPubResDLL);
    if (!open)
        CQV_Image::LoadImageFromRes(dc, IDB_LOCK_ARCH_HANDLE, HandleRect(m_handle), g_hPubResDLL);
}

bool CQV_KeyLockArchDlg::HandleTouch(MSG& msg)
{
    const POINT finger = PointFromLParam(msg.lParam);
    if (m_state == State::Open)
        return true;
    if (msg.message == WM_LBUTTONDOWN && m_track.Hits(finger, m_handle)) {
        m_dragging = true;
        MoveHandle(m_track.start);
    } else if (msg.message == WM_MOUSEMOVE && m_dragging) {
        Drag(finger);
    } else if (msg.message == WM_LBUTTONUP && std::exchange(m_dragging, false)) {
        CancelGesture();
        if (!g_AppConfig.SUPPORT_TOUCH)
            PostClose();
    }
    return true;
}

void CQV_KeyLockArchDlg::Drag(POINT finger)
{
    if (m_state == State::Returning) {
        qv::Log("CQV_KeyLockDlg:: Auto sliding left...!\r\n");
        return;
    }
    RestartCancelCountdown();
    const auto onArch = m_track.Project(finger);
    if (!onArch)
        return;
    if (!m_track.Hits(finger, *onArch))
        CancelGesture();
    else if (m_track.Hits(*onArch, m_track.goal))
        Open();
    else if (m_archRect.Contains(*onArch)) // the rest of the circle is no part of the arc
        MoveHandle(*onArch);
}

void CQV_KeyLockArchDlg::MoveHandle(POINT to)
{
    if (to == m_track.start)
        m_state = State::Free;
    Refresh(HandleRect(std::exchange(m_handle, to)).Union(HandleRect(to)));
}

void CQV_KeyLockArchDlg::Open()
{
    m_state = State::Open;
    Refresh(m_archRect.Union(HandleRect(m_handle)));
    Sleep(g_PubUI.KEY_LOCK_ARCH.SHOW_UNLOCK_SLEEP_TIME);
    PostClose();
}

void CQV_KeyLockArchDlg::CancelGesture()
{
    if (m_state == State::Free && m_handle != m_track.start)
        m_state = State::Returning;
}

void CQV_KeyLockArchDlg::StepGesture()
{
    if (m_state == State::Returning)
        MoveHandle(m_track.StepBack(m_handle, g_PubUI.KEY_LOCK_ARCH.BAR_SLIDESPEED));
}
