/*
 * Draws the play screen and keeps what it shows in step with the playback. The picture has two
 * layers: a background surface, which can also hold the tags and the cover, and the content drawn
 * over it. Partial updates first copy the matching piece of background and then draw on top, so
 * they rely on that surface being current. The update methods set texts, times and the shared play
 * position even while the screen is not in front, and stop before drawing in that case.
 */
#include "apppub/media/media_lib.h"
#include "apppub/pub/app_config.h"
#include "apppub/pub/app_shared_data.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub_resources.h"
#include "apppub/pub/pub_ui.h"
#include "audio/lib/id3_manage.h"
#include "audio/player/adoply_setting.h"
#include "audio/player/play/audio_player_parts.h"
#include "audio/player/play/audio_player_view.h"
#include "audio/player/play/images.h"
#include "audio/player/player_state.h"
#include "core/graphics/image.h"
#include "core/state/core_ui.h"
#include "core/util/string_util.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/text.h"
#include "platform/storage/file_system.h"
#include "platform/text/format.h"
#include "skeleton/main_dialog.h"
#include "skeleton/program.h"

#include <algorithm>

namespace {

/// The style that the equaliser dialog edits; the others are presets.
constexpr UINT kCustomEqStyle = 0;

} // namespace

void CQV_AudioPlayerDlg::DrawBackground()
{
    // The order is that of the entries in DLG_BKGND_STYLE, which these values index.
    enum AREA : std::size_t { AREA_SCREEN, AREA_TAGS, AREA_LYRIC, AREA_WAVE, AREA_CONSOLE };
    const auto& styles = g_AdoPlyUI.ADOPLY.DLG_BKGND_STYLE;
    const RECT screen = g_AdoPlyUI.ADOPLY.CLIENT_RECT;
    const bool otherUi = !CQV_Pub::CurUiIsDefultUI();
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC);
    // A bitmap or image for the whole screen replaces the separate panels, so both cases return
    // before any panel is drawn.
    if (styles[AREA_SCREEN] == DLG_BKGND_APP_BITMAP) {
        CQV_Pub::DialogDrawAppABMP(m_bkgndDC, screen, u"AdoPly_Bkgnd", DLG_BKGND_APP_BITMAP, otherUi);
        return;
    }
    if (styles[AREA_SCREEN] == DLG_BKGND_APP_IMAGE) {
        CQV_Image::LoadImageFromRes(m_bkgndDC.GetHdc(), IDB_ADOPLY_BKGND, screen, g_hAppResDLL);
        return;
    }
    CQV_Pub::DialogDrawPubBkgnd(m_bkgndDC, &screen, styles[AREA_SCREEN]);
    // An area with an empty rectangle gets no panel of its own and keeps the screen's background.
    const auto panel = [this, otherUi](const QV_RECT& rect, std::u16string_view bitmap, auto style) {
        if (!rect.IsEmpty())
            CQV_Pub::DialogDrawAppABMP(m_bkgndDC, rect.ToRect(), bitmap, style, otherUi);
    };
    panel(g_AdoPlyUI.ID3_INFO.BKGND_RECT, u"AdoPly_ID3Info_Bkgnd", styles[AREA_TAGS]);
    panel(g_AdoPlyUI.LYRIC.BKGND_RECT, u"AdoPly_Lyric_Bkgnd", styles[AREA_LYRIC]);
    panel(g_AdoPlyUI.CONSOLE.BKGND_RECT, u"AdoPly_Console_Bkgnd", styles[AREA_CONSOLE]);
    const QV_RECT& wave = g_AdoPlyUI.WAVEFORM.BKGND_RECT;
    if (!wave.IsEmpty() && styles[AREA_WAVE] == DLG_BKGND_APP_IMAGE)
        CQV_Image::LoadImageFromRes(m_bkgndDC.GetHdc(), IDB_ADOPLY_WAVE_BKGND, wave.ToRect(), g_hAppResDLL);
    else
        panel(wave, u"AdoPly_Wave_Bkgnd", styles[AREA_WAVE]);
}

void CQV_AudioPlayerDlg::Draw(HDC dc)
{
    Parts& parts = *m_parts;
    // Must come before Screen::Draw, so that the tags are already in the background when the
    // screen is drawn from it. The flag stops later draws from painting them a second time;
    // without a valid surface it stays false, and the next draw tries again.
    if (TagsInBackground() && !parts.tagsInBackground && m_bkgndDC.IsValid()) {
        // What stands still is drawn once, into the background.
        if (g_AdoPlyUI.ID3_INFO.DRAW_TO_BKGND)
            m_tags.DrawTags(m_bkgndDC.GetHdc());
        if (g_AdoPlyUI.ADOPLY.ALBUM_DRAW_TO_BKGND)
            m_tags.DrawCover(m_bkgndDC.GetHdc());
        parts.tagsInBackground = true;
    }
    Screen::Draw(dc);
}

void CQV_AudioPlayerDlg::DrawContent(HDC dc)
{
    Parts& parts = *m_parts;
    // Tags and cover are decided separately: if only the cover goes into the background, the tags
    // are still drawn here each time.
    if (!g_AdoPlyUI.ID3_INFO.DRAW_TO_BKGND)
        m_tags.DrawTags(dc);
    if (!g_AdoPlyUI.ADOPLY.ALBUM_DRAW_TO_BKGND)
        m_tags.DrawCover(dc);
    parts.lyricShow.Update(dc, m_bkgndDC.GetHdc(), m_playback.GetCurPos(), true);
    if (parts.container.IsValid())
        parts.container.Update(dc);
    for (qv::Control* control : OwnControls())
        control->Update(dc);
}

bool CQV_AudioPlayerDlg::TagsInBackground() const
{
    return g_AdoPlyUI.ID3_INFO.DRAW_TO_BKGND || g_AdoPlyUI.ADOPLY.ALBUM_DRAW_TO_BKGND;
}

void CQV_AudioPlayerDlg::RebuildBkgnd()
{
    // With neither tags nor cover in the background, a new track changes nothing there.
    if (!TagsInBackground() || !m_bkgndDC.IsValid())
        return;
    (void)CreateBkgndHDC(); // the surface logs its failure; the controls draw without it
    // The new surface holds no tags yet; clearing the flag makes the next Draw put the current
    // track's into it. The controls then need the new background too, or they would go on drawing
    // over the previous one.
    m_parts->tagsInBackground = false;
    DrawControlsToBkgnd();
}

void CQV_AudioPlayerDlg::LoadLyrics()
{
    CQV_LyricShow& lyrics = m_parts->lyricShow;
    // The screen is kept on only if lyrics were loaded, the screen is in the foreground and the
    // user's setting asks for it. This method never turns that off again.
    if (lyrics.Load(m_playback.CurFile()) && IsForeground() && g_AdoPlySetting.LYRIC_BKLIGHT_ON)
        KeepScreenOn(true);
}

void CQV_AudioPlayerDlg::ComposeArea(CQV_MemHDC& scratch, const RECT& area, std::string_view name,
                                     const std::function<void(HDC, const RECT&)>& draw)
{
    // Composed apart and shown in one copy, so that the area never shows its bare background.
    const SIZE size = area.Size();
    // A scratch surface at least as large is reused: one of 200 x 40 serves an area of 150 x 30,
    // but 150 x 50 has it created anew.
    const bool fits = scratch.IsValid() && scratch.GetWidth() >= size.cx && scratch.GetHeight() >= size.cy;
    qv::WindowDC window(m_hWnd);
    if (!fits && !scratch.Create(size.cx, size.cy, name)) {
        // Without a scratch surface the area is drawn straight into the window, which may flicker.
        // Here `draw` gets the area in window coordinates, below one that starts at the scratch
        // surface's origin, so it must place everything by the rectangle it is given.
        BitBlt(window, area.left, area.top, size.cx, size.cy, m_bkgndDC.GetHdc(), area.left, area.top);
        draw(window, area);
        return;
    }
    BitBlt(scratch.GetHdc(), 0, 0, size.cx, size.cy, m_bkgndDC.GetHdc(), area.left, area.top);
    draw(scratch.GetHdc(), RECT::Of(size));
    BitBlt(window, area.left, area.top, size.cx, size.cy, scratch.GetHdc(), 0, 0);
}

void CQV_AudioPlayerDlg::RedrawArea(const RECT& area)
{
    qv::WindowDC dc(m_hWnd);
    // DrawContent draws the whole content; the clip keeps it inside the area, the only part whose
    // background was just restored.
    qv::ScopedClip clip(dc, area);
    BitBlt(dc, area.left, area.top, area.Width(), area.Height(), m_bkgndDC.GetHdc(), area.left, area.top);
    DrawContent(dc);
}

void CQV_AudioPlayerDlg::UpdateTimeAndLyric(bool fromStart, bool draw)
{
    const DWORD duration = m_playback.Duration();
    // A track of unknown length counts as standing at 0, and its time bar is not moved.
    const DWORD position = duration != 0 ? m_playback.GetCurPos() : 0;
    g_AppSharedData.BKPLAY_POS = position;
    if (duration != 0)
        m_parts->timeProg.SetCurPos(position);
    if (!draw || !IsInFront())
        return;
    m_parts->timeProg.Update();
    qv::WindowDC dc(m_hWnd);
    m_parts->lyricShow.Update(dc, m_bkgndDC.GetHdc(), position, fromStart);
}

void CQV_AudioPlayerDlg::UpdateFileInfo(bool redrawAll)
{
    m_Window.SetIconBarText(FileNameOf(m_playback.CurFile()));
    // The index counts from 0: index 0 in a list of 12 gives "1 / 12".
    const std::u16string number = qv::Format(u"%d / %d", m_playback.PlayIndex() + 1, m_playback.PlayCount());
    m_parts->fileId.SetText(number);
    if (g_pCoreUI->WINDOW.ICONBAR_FILEID_TXT_CX != 0)
        m_Window.SetIconBarInfoText(number);
    CQV_TimeProg& bar = m_parts->timeProg;
    // The length is taken over only while something plays; otherwise the bar and the shared values
    // stay as they were. A duration of 0 clears and disables the bar, and a later track with a
    // length enables it again.
    if (MediaLib_IsPlaying()) {
        const DWORD duration = m_playback.Duration();
        g_AppSharedData.BKPLAY_LEN = duration;
        g_AppSharedData.BKPLAY_POS = 0;
        bar.SetDuration(duration);
        bar.SetCurPos(0);
        if (duration == 0)
            bar.Clean();
        bar.Disable(duration == 0);
    }
    if (!IsInFront())
        return;
    if (redrawAll) {
        Redraw();
        return;
    }
    m_Window.Update(nullptr, true, WINDOW_AREA_ALL);
    m_parts->fileId.Update();
    bar.Update();
    qv::WindowDC dc(m_hWnd);
    m_parts->lyricShow.Update(dc, m_bkgndDC.GetHdc(), m_playback.GetCurPos(), true);
}

void CQV_AudioPlayerDlg::ApplyEqStyle()
{
    // A stored style beyond the last one falls back to the last, so the table is never read past
    // its end.
    const auto style = std::min<std::size_t>(g_AdoPlySetting.EQ_STYLE, kEqStyleNum - 1);
    NTDV_EQPARAM bands{.gains = g_AdoPlySetting.EQ[style]};
    const auto [highest, lowest] = g_AdoPlyUI.ADOEQSET.EQ_MAX_MIN;
    // Only the custom style is held to the layout's limits. They may stand in either order, and
    // std::clamp needs the lower one first: with 12 and -12, a gain of 15 becomes 12. Equal limits
    // count as none, since clamping to them would set every band to the same value.
    if (style == kCustomEqStyle && highest != lowest)
        for (LONG& band : bands.gains)
            band = std::clamp(band, std::min(lowest, highest), std::max(lowest, highest));
    m_playback.SetEqualizer(bands);
}
