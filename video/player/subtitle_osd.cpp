// Subtitles in an overlay of their own, over the bottom of the picture, where the layout asks for
// that instead of the engine drawing them into the picture. The engine hands over the text that its
// chosen track says; the screen asks for it on every tick and draws a line anew when it changes.
#include "apppub/pub/hardware/device_api.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "video/messages.h"
#include "video/play_rules.h"
#include "video/player/player_dlg.h"
#include "video/screen_parts.h"
#include "video/video_setting.h"

using namespace qv::video;

namespace {

/// Around the lines of the text, inside the overlay.
constexpr int kSubtitleMargin = 8;
constexpr BYTE kOpaque = 255;

BYTE SubtitleFlag()
{
    return g_VdoPlyUI.VDOPLY.SUBTITLE_FLAG;
}

} // namespace

void CQV_VideoPlayerDlg::PollSubtitleText()
{
    if (SubtitleFlag() == VDO_SUBTITLE_NONE || !IsActive())
        return;
    std::u16string text;
    if (!CQV_VideoAPI::GetSubtitleText(text))
        return;
    // A line that a change of the picture's place has taken away comes back once the console allows.
    const bool lost = !text.empty() && !m_SubtitleOSD.IsShown() && !m_ConsoleOSD.IsShown();
    if (text == m_szSubtitleText && !lost)
        return;
    m_szSubtitleText = std::move(text);
    PostMessage(WM_VDOPLY_DRAW_SUBTITLE);
}

void CQV_VideoPlayerDlg::RedrawSubtitle()
{
    if (m_SubtitleOSD.IsValid() && !m_szSubtitleText.empty())
        PostMessage(WM_VDOPLY_DRAW_SUBTITLE);
}

bool CQV_VideoPlayerDlg::PrepareSubtitleOSD()
{
    const auto& font = g_pCoreUI->FONT;
    const std::size_t size = std::min<std::size_t>(SubtitleFontSizeIndex(), font.CY_LIST.size() - 1);
    const int lines = g_VdoPlyUI.VDOPLY.SUBTITLE_UI_PARAM[0];
    const RECT screen{0, 0, m_nScreenCx, m_nScreenCy};
    const RECT picture = RECT::At({m_info.window.x, m_info.window.y}, {m_info.window.width, m_info.window.height});
    const int width = picture.Intersection(screen).IsEmpty() ? m_nScreenCx : picture.Intersection(screen).Width();
    const int height = lines * font.CY_LIST[size] + 2 * kSubtitleMargin;
    if (!m_SubtitleOSD.Init(m_hWnd, width, height, SURFACE_RGB565))
        return false;
    // Black is the key: only the band behind the text lies over the picture.
    m_SubtitleOSD.SetTrans(true, RGB(0, 0, 0), RGB(0, 0, 0), kOpaque);
    const RECT textRect = RECT::Of({width, height}).Inflated(-kSubtitleMargin, -kSubtitleMargin);
    if (m_SubtitleBtn.GetRect() != textRect || !m_SubtitleBtn.IsValid()) {
        m_SubtitleBtn.Destroy();
        if (!m_SubtitleBtn.Create(m_hWnd, {.rect = textRect, .style = BUTTON_STYLE_LABEL}))
            return false;
        m_SubtitleBtn.SetTextFormat(DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    }
    m_SubtitleBtn.SetTextFontSize(static_cast<int>(size));
    const SubtitleColor color = s_SubtitleColorList[g_VdoPlySetting.EXT_ST_FONT_COLOR_ID % s_SubtitleColorList.size()];
    // Pure black would be the key; the darkest ink that shows stands in for it.
    constexpr BYTE kDarkestInk = 8;
    m_SubtitleBtn.SetTextColor(RGB(std::max(color.red, kDarkestInk), color.green, color.blue));
    return true;
}

void CQV_VideoPlayerDlg::OnDrawSubtitle()
{
    if (SubtitleFlag() == VDO_SUBTITLE_NONE)
        return;
    if (m_szSubtitleText.empty() || !m_bSubtitleOn) {
        if (m_SubtitleOSD.IsValid()) {
            m_SubtitleOSD.Hide();
            m_SubtitleOSD.Clean();
        }
        return;
    }
    if (!PrepareSubtitleOSD())
        return;
    m_SubtitleOSD.Clean();
    m_SubtitleOSD.FillRect(m_SubtitleOSD.Bounds(), g_VdoPlyUI.VDOPLY.BKGND_CL);
    // The label is drawn only here, into the overlay.
    m_SubtitleBtn.SetText(m_szSubtitleText);
    m_SubtitleBtn.PaintOver(m_SubtitleOSD.GetHDC(), {});
    // Over a shown console the line waits for the console to go, rather than sending it away.
    if (!m_ConsoleOSD.IsShown() || m_SubtitleOSD.IsShown())
        ShowExtSubtitleOSD(true);
}

bool CQV_VideoPlayerDlg::ShowExtSubtitleOSD(bool show)
{
    const BYTE flag = SubtitleFlag();
    if (flag == VDO_SUBTITLE_NONE || !m_SubtitleOSD.IsValid())
        return true;
    if (!show) {
        m_SubtitleOSD.Hide();
        return true;
    }
    if (!m_bSubtitleOn || m_SubtitleOSD.IsShown())
        return true;
    if (m_ConsoleOSD.IsShown() && !IsBoxShown())
        FadeConsoleAway();
    if (flag == VDO_SUBTITLE_GIVES_WAY && m_ConsoleOSD.IsShown()) {
        qv::Log("CQV_VideoPlayerDlg::ShowExtSubtitleOSD: Console OSD is shown, can't show Subtitle OSD!\r\n");
        return false;
    }

    const int height = m_SubtitleOSD.GetHeight();
    const int width = m_SubtitleOSD.GetWidth();
    const auto& window = m_info.window;
    int bottom = window.y + window.height
                 - static_cast<int>(g_VdoPlyUI.VDOPLY.SUBTITLE_UI_PARAM[1]) * height / std::max(m_nScreenCy, 1);
    const bool tvHandled = HandlesTv();
    if (tvHandled && CQV_DeviceAPI::IsInHdmiMode()) {
        // The overlay is laid out for the panel; the television's picture is larger.
        const SIZE tv = g_PubUI.LCD.TVOUT_SIZE;
        const int lines = static_cast<int>(static_cast<unsigned>(m_nScreenCy * height) / std::max<unsigned>(tv.cy, 1));
        const RECT place{
            window.x, bottom - lines,
            window.x + static_cast<int>(static_cast<unsigned>(m_nScreenCx * width) / std::max<unsigned>(tv.cx, 1)),
            bottom};
        CQV_DeviceAPI::SetOsdParam(kOsdStretched);
        qv::Log("CQV_VideoPlayerDlg::ShowExtSubtitleOSD in HDMI: l: %d, t: %d, w: %d, h: %d!\r\n", place.left,
                place.top, place.Width(), place.Height());
        return m_SubtitleOSD.Show(place);
    }
    if (!tvHandled && IsOnTv())
        bottom = std::min(bottom, m_nScreenCy - static_cast<int>(g_PubUI.COM.DLG_BKGND_MARGIN[3]));
    const int top = bottom - height;
    const WORD mode = g_VdoPlyUI.VDOPLY.ROTATE_MODE[1];
    if (mode == LCD_ROTATE_BY_APP || (mode == LCD_ROTATE_BY_HW_SW && !IsOnTv())) {
        CQV_DeviceAPI::SetOsdParam(kOsdStretched);
        return m_SubtitleOSD.Show(RECT{window.x, top, window.x + height, top + m_nScreenCy});
    }
    return m_SubtitleOSD.Show(true, window.x, top);
}

void CQV_VideoPlayerDlg::DropExtSubtitleOSD()
{
    m_szSubtitleText.clear();
    if (!m_SubtitleOSD.IsValid())
        return;
    m_SubtitleOSD.Clean();
    if (SubtitleFlag() != VDO_SUBTITLE_NONE)
        m_SubtitleOSD.Hide();
    m_SubtitleOSD.UnInit();
}
