// The overlay of an external subtitle line, over the bottom of the picture: how it is shown, placed,
// drawn and dropped. The engine draws the subtitles of the file's own tracks into the picture itself.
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

BYTE SubtitleFlag()
{
    return g_VdoPlyUI.VDOPLY.SUBTITLE_FLAG;
}

} // namespace

void CQV_VideoPlayerDlg::OnDrawSubtitle()
{
    // Nothing in the program makes the overlay or gives it a line yet; the message is kept for whoever will.
    if (!m_SubtitleOSD.IsValid() || !m_SubtitleBtn.IsValid())
        return;
    m_SubtitleBtn.SetText(m_szSubtitleText);
    m_SubtitleBtn.PaintOver(m_SubtitleOSD.GetHDC(), {});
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
    if (m_ConsoleOSD.IsShown() && !m_console.IsBoxShown())
        m_console.FadeConsoleAway();
    if (flag == VDO_SUBTITLE_GIVES_WAY && m_ConsoleOSD.IsShown()) {
        qv::Log("CQV_VideoPlayerDlg::ShowExtSubtitleOSD: Console OSD is shown, can't show Subtitle OSD!\r\n");
        return false;
    }

    const int height = m_SubtitleOSD.GetHeight();
    const int width = m_SubtitleOSD.GetWidth();
    const auto& window = m_info.window;
    int bottom =
        window.y + window.height
        - static_cast<int>(g_VdoPlyUI.VDOPLY.SUBTITLE_UI_PARAM[VDO_SUBTITLE_LIFT]) * height / std::max(m_nScreenCy, 1);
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
        bottom = std::min(bottom, m_nScreenCy - static_cast<int>(g_PubUI.COM.DLG_BKGND_MARGIN[kDialogBottom]));
    const int top = bottom - height;
    const WORD mode = g_VdoPlyUI.VDOPLY.ROTATE_MODE[kRotateMode];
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
