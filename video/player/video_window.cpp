// Where the picture goes, how subtitles look, and the overlay that the console draws into.
#include "apppub/pub/hardware/device_api.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "video/play_rules.h"
#include "video/player/player_dlg.h"
#include "video/screen_parts.h"
#include "video/video_setting.h"

using namespace qv::video;

namespace {

// Sizes and places the picture, sets the look of subtitles, and makes, detaches and reattaches the
// console overlay. SetVideoWindow fits the clip to the screen, zooms it for a television, centres
// it and stores the result in m_info.window, from which ShowExtSubtitleOSD places its line.
// DetachConsole and AttachConsole form a pair around m_bConsoleDetached, which also keeps
// RedrawStateIcon off the surface. The fit and the font size come from indices in the settings,
// which are checked against their lists before use.
constexpr DWORD kSubtitleUnits = 800;

} // namespace

bool CQV_VideoPlayerDlg::InitConsoleOSD()
{
    if (!InitConsoleOverlay(m_ConsoleOSD, m_hWnd, "CQV_VideoPlayerDlg"))
        return false;
    const auto& osd = g_PubUI.OSD;

    // Zero means not worked out yet, so an overlay made anew keeps the first result.
    if (m_uPopMenuMaxLine == 0) {
        const auto& menu = g_PubUI.POPMENU;
        const QV_RECT& console = g_VdoPlyUI.CONSOLE.CONSOLE_RECT;
        const int bottom = console.IsEmpty() ? m_nScreenCy : console.y;
        // With the console at y = 400, margins of 10 and 10, the menu at y = 20 and items 40 high,
        // (400 - 10 - 10 - 20) / 40 gives 9 lines. An item height of 0 is taken as 1 to avoid
        // dividing by zero.
        const int lines = (bottom - menu.YMARGIN[kMarginBelow] - menu.YMARGIN[kMarginAbove] - osd.POPMENU_POS.y)
                          / std::max<int>(menu.ITEM_CY, 1);
        m_uPopMenuMaxLine = static_cast<WORD>(std::max(lines, 1));
    }
    return true;
}

void CQV_VideoPlayerDlg::DetachConsole()
{
    m_ConsoleOSD.Clean();
    // Without these callbacks the frame and the controls no longer get the overlay's DC. The state
    // icon keeps its own callback, which is why RedrawStateIcon tests the flag.
    m_Window.RegisterHdcCBFunc({}, {});
    m_Container.RegisterHdcCBFunc({}, {});
    m_bConsoleDetached = true;
}

void CQV_VideoPlayerDlg::AttachConsole()
{
    if (!m_bConsoleDetached)
        return;
    m_bConsoleDetached = false;
    m_ConsoleOSD.Clean();
    const auto lend = [this] { return m_ConsoleOSD.GetHDC(); };
    // The frame is drawn before the controls, which lie on top of it.
    if (DrawsFrameInConsole()) {
        m_Window.RegisterHdcCBFunc(lend, [](HDC) {});
        m_Window.Update(m_ConsoleOSD.GetHDC());
    }
    if (m_Container.IsValid()) {
        m_Container.RegisterHdcCBFunc(lend, [](HDC) {});
        m_Container.Update(m_ConsoleOSD.GetHDC());
    }
    // A negative ID means the icon is not in the container, so the update above has not drawn it.
    if (m_StateIcon.IsValid() && !m_StateIcon.IsHidden() && m_nStateIconCtnID < 0)
        m_StateIcon.Update();
}

UINT CQV_VideoPlayerDlg::CurrentFitValue() const
{
    const auto fits = qv::ListValues(g_AppConfig.VDOPLY.FIT_MODE_LIST);
    // An index beyond the list, or an empty list, falls back to stretching.
    return g_VdoPlySetting.FIT_MODE_ID < fits.size() ? fits[g_VdoPlySetting.FIT_MODE_ID] : UINT{WIN_FIT_STRETCH};
}

bool CQV_VideoPlayerDlg::SetVideoWindow(UINT mode, bool hideControls)
{
    const bool onTv = CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD;
    // The configured value is the fit mode plus one, so that 0 can mean none: 3 forces mode 2,
    // whatever the caller asked for.
    if (g_VdoPlyUI.VDOPLY.VDO_TVOUT_FIT_MODE != 0 && onTv && g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING])
        mode = g_VdoPlyUI.VDOPLY.VDO_TVOUT_FIT_MODE - 1;
    const SIZE screen{m_nScreenCx, m_nScreenCy};
    const SIZE picture{static_cast<LONG>(m_info.width), static_cast<LONG>(m_info.height)};
    const auto fitted = CQV_Pub::GetWinSizeByFitMode(screen, picture, g_AppConfig.VDOPLY.MIN_MARGIN_PERCENT,
                                                     static_cast<WIN_FIT_MODE>(mode));
    // Nothing has been hidden or moved yet, so a failed fit leaves the old window in place.
    if (!fitted)
        return false;

    SIZE size = *fitted;
    const auto& zoom = g_PubUI.COM.TVOUT_SCREEN_ZOOM_PER;
    if (CQV_DeviceAPI::IsInHdmiMode())
        size = ZoomForTv(size, zoom[kHdmiZoom]);
    else if (CQV_DeviceAPI::IsInTvOutMode())
        size = ZoomForTv(size, zoom[kTvOutZoom]);
    if (hideControls && !m_console.IsBoxShown())
        m_console.HideConsole();
    // The line moves with the picture: it shows again at its new place.
    if (m_SubtitleOSD.IsValid() && g_VdoPlyUI.VDOPLY.SUBTITLE_FLAG != VDO_SUBTITLE_NONE)
        m_SubtitleOSD.Hide();

    const VideoWindow window = CentreVideoWindow(screen, size);
    m_info.window = {window.x, window.y, window.width, window.height};
    qv::Log("CQV_VideoPlayerDlg::SetVideoWindow: As(%d): %d, %d, %d, %d \r\n", mode, window.x, window.y, window.width,
            window.height);
    CQV_VideoAPI::SetPlayWindowPos(window.x, window.y, window.width, window.height);
    return true;
}

UINT CQV_VideoPlayerDlg::SubtitleFontSizeIndex() const
{
    const auto divisors = g_VdoPlyUI.VDOPLY.FontDivisors();
    if (divisors.empty())
        return SubtitleFontIndex(0);
    // The saved index is held to the last divisor: 5 with three divisors becomes 2. The test for
    // an empty list must come first, or size() - 1 would wrap around.
    const DWORD id = std::min<DWORD>(g_VdoPlySetting.EXT_SUBTITLE_FONT_ID, static_cast<DWORD>(divisors.size()) - 1);
    return SubtitleFontIndex(divisors[id]);
}

void CQV_VideoPlayerDlg::SetSubtitleFontSize()
{
    const UINT index = SubtitleFontSizeIndex();
    qv::Log("CQV_VideoPlayerDlg::SetSubtitleFontSize: %ld %ld !\r\n", kSubtitleUnits, index);

    const auto& font = g_pCoreUI->FONT;
    const LONG height = font.CY_LIST[std::min<std::size_t>(index, font.CY_LIST.size() - 1)];
    // The percentage applies to half the height: 100 percent at a height of 40 gives a width of
    // 20.
    const LONG width = font.WIDTH_PERCENT * height / 200;
    CQV_VideoAPI::SetSubtitleFontSize(width, height);
    // A colour index past the end wraps round to the start of the list.
    const SubtitleColor color = s_SubtitleColorList[g_VdoPlySetting.EXT_ST_FONT_COLOR_ID % s_SubtitleColorList.size()];
    CQV_VideoAPI::SetSubtitleFontColor(color.red, color.green, color.blue);
}
