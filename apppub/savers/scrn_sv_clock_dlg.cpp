#include "apppub/savers/scrn_sv_clock_dlg.h"

#include "apppub/pub/hardware/device_api.h"
#include "core/graphics/gdi_obj.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"

#include <utility>

namespace {

constexpr std::u16string_view kTitle = u"CQV_ScrnSvClockDlg";

} // namespace

int CQV_ScrnSvClockDlg::ScreenSaver(WORD style, HWND owner)
{
    return qv::ActivateIfOpen(kTitle) ? kAlreadyOpen : CQV_ScrnSvClockDlg(style, owner).DoModal();
}

CQV_ScrnSvClockDlg::CQV_ScrnSvClockDlg(WORD style, HWND owner)
    : SaverDialog("CQV_ScrnSvClockDlg", kTitle, style == CLOCK_DIGITAL ? WORD{PUB_DLG_SCREEN_SAVER} : 0, owner),
      m_style(style)
{
}

void CQV_ScrnSvClockDlg::DrawBackground()
{
    // The named colours are counted from 1 here.
    if (const DWORD chosen = g_PubSetting.CLK_SCRN_SAVER_BK; chosen >= 1 && chosen <= COLOR_ID_COUNT) {
        m_background.Clean(CQV_GdiObj::GetColor(static_cast<int>(chosen) - 1));
        return;
    }
    DrawDesktopPicture(g_PubUI.COM.DLG_BKGND_STYLE);
}

void CQV_ScrnSvClockDlg::InitContent()
{
    if (m_style == CLOCK_DIGITAL)
        qv::Succeeded(StartDigitalClock(), "CQV_ScrnSvClockDlg::OnInitDialog: InitDigitalClock return FALSE!\r\n");
    else if (m_style == CLOCK_HAND)
        qv::Succeeded(StartHandClock(), "CQV_ScrnSvClockDlg::OnInitDialog: InitHandClock return FALSE!\r\n");
    else if (m_style == CLOCK_BALL)
        qv::Succeeded(InitBallClock(m_Clock, m_hWnd, m_bitmaps, {}),
                      "CQV_ScrnSvClockDlg::OnInitDialog: InitBallClock return FALSE!\r\n");
}

bool CQV_ScrnSvClockDlg::StartDigitalClock()
{
    const auto& ui = g_PubUI.SCRNSV_DGTCLK;
    const RECT screen = GetClientRect();
    const POINT middle = screen.Centered(ui.SIZE).TopLeft();
    if (!InitDigitalClock(m_Clock, m_hWnd, m_bitmaps, middle))
        return false;
    m_drift.emplace(middle, POINT{screen.right - ui.SIZE.cx, screen.bottom - ui.SIZE.cy}, ui.STEP_LEN,
                    qv::Drifter::kClock);
    StartAnimation(ui.TIME_OUT);
    return true;
}

bool CQV_ScrnSvClockDlg::StartHandClock()
{
    const auto& ui = g_PubUI.SCRNSV_HANDCLK;
    // The layout's place is one on the upright screen.
    const POINT place = CQV_DeviceAPI::IsLcdVerticalRotated() ? POINT{ui.RECT.y, ui.RECT.x} : ui.RECT.Pos();
    if (!InitHandClock(m_Clock, m_hWnd, m_bitmaps, place))
        return false;
    m_dropPending = true;
    StartAnimation(ui.TIME_OUT);
    return true;
}

void CQV_ScrnSvClockDlg::DrawContent(HDC dc)
{
    if (m_Clock.IsValid() && !m_dropPending)
        m_Clock.Update(dc);
}

void CQV_ScrnSvClockDlg::EraseBkgnd()
{
    SaverDialog::EraseBkgnd();
    if (std::exchange(m_dropPending, false))
        DispCartoon();
}

void CQV_ScrnSvClockDlg::NextFrame()
{
    const SYSTEMTIME now = CQV_TopBar::GetSystemTime();
    if (m_drift) {
        m_drift->Step();
        MoveClock(m_drift->Position());
    } else if (m_Clock.CheckNeedUpdate(now)) {
        Refresh(m_Clock.GetRect());
    }
}

void CQV_ScrnSvClockDlg::MoveClock(POINT to)
{
    const RECT before = m_Clock.GetRect();
    m_Clock.MoveTo(to.x, to.y);
    Refresh(before.Union(m_Clock.GetRect()));
}

void CQV_ScrnSvClockDlg::DispCartoon()
{
    constexpr DWORD kFrameMs = 16;
    const auto& ui = g_PubUI.SCRNSV_HANDCLK;
    const auto heights = qv::ListValues(ui.ANI_Y_LIST);
    const auto onScreen = [this](int y) { return std::min(y, m_background.GetHeight()); };
    const POINT place = m_Clock.GetRect().TopLeft();

    for (std::size_t i = 0; i + 1 < heights.size(); ++i) {
        const auto tops = qv::GetTopPosList(onScreen(heights[i]), onScreen(heights[i + 1]), ui.ANI_FRAME_LIST[i]);
        qv::Succeeded(!tops.empty(), "QV_ScreensaverDlg::DispCartoon: GetTopPosList failed!\r\n");
        for (const int top : tops) {
            MoveClock({place.x, place.y - ui.RECT.y + top});
            Sleep(kFrameMs
                  + (CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING)
                         ? g_pCoreUI->COM.BKPLAY_SLEEP_MS[CORE_UI::Common::kPauseEachStep]
                         : 0));
        }
    }
    MoveClock(place);
}
