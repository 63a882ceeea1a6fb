#include "desktop/events/charge_dlg.h"

#include "apppub/pub/hardware/device_api.h"
#include "core/util/log.h"
#include "desktop/texts.h"
#include "platform/kernel/clock.h"

namespace {

constexpr UINT kFrameTimer = 256;

} // namespace

CQV_ChargeDlg::CQV_ChargeDlg(HWND parent)
    : Dialog({.name = "CQV_ChargeDlg", .title = kTitle, .filterFlags = PRETRANS_PASS_HELD_KEY_UP}, parent),
      m_painter(g_MainUI.CHARGE, g_MainUI.CHARGE.IMAGE_TOP)
{
}

bool CQV_ChargeDlg::InitControls()
{
    const auto [chargingFrames, fullFrames] = g_MainUI.CHARGE.IMAGE_FRAME;
    m_painter.LoadImage(u"BatteryCharge.png", chargingFrames + fullFrames);
    m_painter.CreateBkgndHDC(m_hWnd, "CQV_ChargeDlg::OnInitDialog");
    return SetTimer(kFrameTimer, g_MainUI.CHARGE.FRAME_DELAY);
}

std::optional<int> CQV_ChargeDlg::NextFrame(bool full)
{
    const auto [chargingFrames, fullFrames] = g_MainUI.CHARGE.IMAGE_FRAME;
    if (full)
        m_frame = 0;
    if (full && fullFrames != 0)
        return chargingFrames;
    if (chargingFrames == 0)
        return {};
    return full ? chargingFrames - 1 : std::exchange(m_frame, (m_frame + 1) % chargingFrames);
}

void CQV_ChargeDlg::Draw(HDC dc)
{
    const bool full = CQV_DeviceAPI::GetBatteryState() == BATTERY_FULL;
    m_painter.Draw(dc, NextFrame(full), qv::desktop::MainText("CHARGE", full ? "FINISHED" : "IN_CHARGDING"));
}

bool CQV_ChargeDlg::HandleMessage(MSG& msg)
{
    if (msg.message == WM_KEYUP || msg.message == WM_LBUTTONUP)
        PostClose();
    return false;
}

void CQV_ChargeDlg::EraseBkgnd()
{
    CQV_Pub::DisableAutoScrnSaver(true);
    Redraw();
    qv::Log("Tick ChargeDlg/EraseBkgnd: %d\r\n", GetTickCount());
}

void CQV_ChargeDlg::OnCloseWnd(LPARAM lParam)
{
    CQV_Pub::DisableAutoScrnSaver(false);
    Dialog::OnCloseWnd(lParam);
}
