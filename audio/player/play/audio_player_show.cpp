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

/// The extracted cover lies here under this name and the picture's own extension.
constexpr std::u16string_view kAlbumPicName = u"AudioPlayAlbumPic";
constexpr std::array<std::string_view, 5> kRepeatKeys = {"NONE", "SINGLE", "ALL", "ORDINAL", "RANDOM"};
/// Each repeat mode and A-B state has a normal and a lit picture.
constexpr UINT kPicturesPerState = 2;
/// The style that the equaliser dialog edits; the others are presets.
constexpr UINT kCustomEqStyle = 0;

} // namespace

void CQV_AudioPlayerDlg::DrawBackground()
{
    enum AREA : std::size_t { AREA_SCREEN, AREA_TAGS, AREA_LYRIC, AREA_WAVE, AREA_CONSOLE };
    const auto& styles = g_AdoPlyUI.ADOPLY.DLG_BKGND_STYLE;
    const RECT screen = g_AdoPlyUI.ADOPLY.CLIENT_RECT;
    const bool otherUi = !CQV_Pub::CurUiIsDefultUI();
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC);
    if (styles[AREA_SCREEN] == DLG_BKGND_APP_BITMAP) {
        CQV_Pub::DialogDrawAppABMP(m_bkgndDC, screen, u"AdoPly_Bkgnd", DLG_BKGND_APP_BITMAP, otherUi);
        return;
    }
    if (styles[AREA_SCREEN] == DLG_BKGND_APP_IMAGE) {
        CQV_Image::LoadImageFromRes(m_bkgndDC.GetHdc(), IDB_ADOPLY_BKGND, screen, g_hAppResDLL);
        return;
    }
    CQV_Pub::DialogDrawPubBkgnd(m_bkgndDC, &screen, styles[AREA_SCREEN]);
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
    if (TagsInBackground() && !parts.tagsInBackground && m_bkgndDC.IsValid()) {
        // What stands still is drawn once, into the background.
        if (g_AdoPlyUI.ID3_INFO.DRAW_TO_BKGND)
            DrawTags(m_bkgndDC.GetHdc());
        if (g_AdoPlyUI.ADOPLY.ALBUM_DRAW_TO_BKGND)
            DrawCover(m_bkgndDC.GetHdc());
        parts.tagsInBackground = true;
    }
    Screen::Draw(dc);
}

void CQV_AudioPlayerDlg::DrawContent(HDC dc)
{
    Parts& parts = *m_parts;
    if (!g_AdoPlyUI.ID3_INFO.DRAW_TO_BKGND)
        DrawTags(dc);
    if (!g_AdoPlyUI.ADOPLY.ALBUM_DRAW_TO_BKGND)
        DrawCover(dc);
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
    if (!TagsInBackground() || !m_bkgndDC.IsValid())
        return;
    (void)CreateBkgndHDC(); // the surface logs its failure; the controls draw without it
    m_parts->tagsInBackground = false;
    DrawControlsToBkgnd();
}

void CQV_AudioPlayerDlg::LoadID3AndAlbumPic()
{
    Parts& parts = *m_parts;
    const std::u16string& path = m_playback.CurFile();
    CQV_ID3Manage::CleanID3Info(parts.id3);
    if (!path.empty() && m_pID3Manage && !m_pID3Manage->GetID3InfoFromLibrary(path, parts.id3))
        m_pID3Manage->GetID3InfoFromFile(path, parts.id3);
    parts.scrollPos = {};
    parts.scrollMax = {};

    parts.albumPic.clear();
    if (!g_AdoPlyUI.ADOPLY.ALBUM_PIC_RECT.IsEmpty()) {
        const std::u16string base = CQV_Pub::GetAppDir(SYS_SET_DIR) + std::u16string(kAlbumPicName);
        // Only one cover lies there at a time.
        for (const qv::FileInfo& old : qv::FindFiles(base + u".*"))
            DeleteFile(CQV_Pub::GetAppDir(SYS_SET_DIR) + old.name);
        std::u16string extension;
        if (!path.empty() && CQV_ID3Manage::GetAlbumPicture(path, base, extension) && !extension.empty())
            parts.albumPic = base + extension;
    }
    RebuildBkgnd();
}

void CQV_AudioPlayerDlg::LoadLyrics()
{
    CQV_LyricShow& lyrics = m_parts->lyricShow;
    if (lyrics.Load(m_playback.CurFile()) && IsForeground() && g_AdoPlySetting.LYRIC_BKLIGHT_ON)
        KeepScreenOn(true);
}

std::u16string CQV_AudioPlayerDlg::TagLine(std::size_t line) const
{
    const MUSIC_ID3_INFO& id3 = m_parts->id3;
    const std::array<const std::u16string*, 4> values = {&id3.artist, &id3.album, &id3.genre, &id3.year};
    const std::u16string& value = *values[line];
    std::u16string shown =
        id3.flag && !value.empty() && value != kUnknownName ? value : g_pPubLangIni->ReadText("PUBLIC", "UNKNOWN");
    if (!g_AdoPlyUI.ID3_INFO.SHOW_ID3_NAME)
        return shown;
    // A single song's captions, as the browser's box shows them: the class names are plural.
    return CQV_FileManage::GetCaptionedText(g_AppLangIni.ReadText("ADOPLY", kTagCaptionKeys[line]), shown);
}

RECT CQV_AudioPlayerDlg::TagRect(std::size_t line) const
{
    const auto& layout = g_AdoPlyUI.ID3_INFO;
    const LONG top = layout.ITEM_POS.y + static_cast<LONG>(line) * layout.ITEM_SIZE.cy;
    return {layout.ITEM_POS.x, top, layout.ITEM_POS.x + layout.ITEM_SIZE.cx, top + layout.ITEM_SIZE.cy};
}

void CQV_AudioPlayerDlg::DrawTags(HDC dc)
{
    const auto& layout = g_AdoPlyUI.ID3_INFO;
    if (layout.ITEM_SIZE.cx <= 0)
        return;
    const qv::TextPen pen(dc, CQV_Pub::GetSysColor(layout.TXT_PARAM.color), layout.TXT_PARAM.fontSize);
    for (std::size_t line = 0; line < kTagCaptionKeys.size(); ++line) {
        const std::u16string text = TagLine(line);
        const std::u16string_view shown = std::u16string_view(text).substr(m_parts->scrollPos[line]);
        DrawText(dc, shown, TagRect(line), DT_SINGLELINE | DT_VCENTER);
        if (layout.ID3_SCROLL_TIME != 0 && !layout.DRAW_TO_BKGND && m_parts->scrollMax[line] == 0) {
            // The first character from which the rest fits: how far the line scrolls.
            std::size_t first = 0;
            RECT measured{};
            while (first < text.size()) {
                measured = RECT{0, 0, 0, 0};
                DrawText(dc, std::u16string_view(text).substr(first), &measured, DT_SINGLELINE | DT_CALCRECT);
                if (measured.Width() <= layout.ITEM_SIZE.cx)
                    break;
                ++first;
            }
            m_parts->scrollMax[line] = first;
        }
    }
}

void CQV_AudioPlayerDlg::ScrollTags()
{
    if (!m_bkgndDC.IsValid())
        return;
    for (std::size_t line = 0; line < kTagCaptionKeys.size(); ++line) {
        const std::size_t most = m_parts->scrollMax[line];
        if (most == 0)
            continue;
        m_parts->scrollPos[line] = (m_parts->scrollPos[line] + 1) % (most + 1);
        ComposeArea(m_parts->id3HDC, TagRect(line), "CQV_AudioPlayerDlg::DrawID3AndAlbumToHDC",
                    [&](HDC dc, const RECT& at) {
                        const auto& look = g_AdoPlyUI.ID3_INFO.TXT_PARAM;
                        const qv::TextPen pen(dc, CQV_Pub::GetSysColor(look.color), look.fontSize);
                        DrawText(dc, std::u16string_view(TagLine(line)).substr(m_parts->scrollPos[line]), at,
                                 DT_SINGLELINE | DT_VCENTER);
                    });
    }
}

void CQV_AudioPlayerDlg::ComposeArea(CQV_MemHDC& scratch, const RECT& area, std::string_view name,
                                     const std::function<void(HDC, const RECT&)>& draw)
{
    // Composed apart and shown in one copy, so that the area never shows its bare background.
    const SIZE size = area.Size();
    const bool fits = scratch.IsValid() && scratch.GetWidth() >= size.cx && scratch.GetHeight() >= size.cy;
    qv::WindowDC window(m_hWnd);
    if (!fits && !scratch.Create(size.cx, size.cy, name)) {
        BitBlt(window, area.left, area.top, size.cx, size.cy, m_bkgndDC.GetHdc(), area.left, area.top);
        draw(window, area);
        return;
    }
    BitBlt(scratch.GetHdc(), 0, 0, size.cx, size.cy, m_bkgndDC.GetHdc(), area.left, area.top);
    draw(scratch.GetHdc(), RECT::Of(size));
    BitBlt(window, area.left, area.top, size.cx, size.cy, scratch.GetHdc(), 0, 0);
}

void CQV_AudioPlayerDlg::DrawCover(HDC dc)
{
    DrawCover(dc, g_AdoPlyUI.ADOPLY.ALBUM_PIC_RECT.ToRect());
}

void CQV_AudioPlayerDlg::DrawCover(HDC dc, const RECT& area)
{
    if (area.IsEmpty())
        return;
    if (!m_parts->albumPic.empty() && CQV_Image::LoadImageFromFile(dc, area, m_parts->albumPic))
        return;
    m_parts->albumPic.clear();
    const BitmapData& frames = m_parts->coverFrames.Data();
    const int frameCount = g_AdoPlyUI.ADOPLY.ALBUM_ANI_PARAM[ADO_ALBUM_FRAMES];
    if (frames.IsValid() && frameCount > 0 && frames.Width >= area.Width() * frameCount) {
        const RECT source = RECT::At(area.Width() * m_parts->coverFrame, 0, area.Width(), area.Height());
        CQV_Image::DrawAlphaBitmap(dc, frames, area, &source);
        return;
    }
    CQV_Image::LoadImageFromRes(dc, IDB_ADOPLY_COVER, area, g_hAppResDLL);
}

void CQV_AudioPlayerDlg::AnimateCover()
{
    constexpr DWORD kTickMs = 100;
    const int frameCount = g_AdoPlyUI.ADOPLY.ALBUM_ANI_PARAM[ADO_ALBUM_FRAMES];
    Parts& parts = *m_parts;
    if (frameCount < 2 || !parts.albumPic.empty() || !parts.coverFrames.IsValid() || !m_bkgndDC.IsValid())
        return;
    if (!parts.coverFrameDelay.Tick(kTickMs))
        return;
    parts.coverFrame = (parts.coverFrame + 1) % frameCount;
    ComposeArea(parts.albumHDC, g_AdoPlyUI.ADOPLY.ALBUM_PIC_RECT.ToRect(), "CQV_AudioPlayerDlg::DrawAlbumPic",
                [this](HDC dc, const RECT& at) { DrawCover(dc, at); });
}

void CQV_AudioPlayerDlg::UpdateStateIcon(bool redraw, bool setImage)
{
    CQV_Icon& icon = m_parts->stateIcon;
    if (!icon.IsValid())
        return;
    const bool focusMode = g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE;
    const bool seeking = m_playback.Seeking();
    const bool back = m_playback.Seek().direction == MEDIA_SEEK_BACKWARD;
    const CQV_Button* repeat = m_parts->console[ADOPLY_BTN_REP_MODE].get();
    if (focusMode && seeking && !setImage) {
        icon.SetText(g_pPubLangIni->ReadText("MEDIA_STATE", back ? "SEEK_PREV" : "SEEK_NEXT"));
    } else if (focusMode && !seeking && repeat && repeat->IsFocused()) {
        // While the keys are on the repeat button, the state tells its mode.
        const std::u16string_view cap = g_PubUI.COM.REPEAT_MODE_CAP.view();
        const std::u16string mode =
            g_pPubLangIni->ReadText("REPEAT_MODE", kRepeatKeys[std::min<UINT>(m_playback.RepeatMode(), 4)]);
        // A television has a caption of its own, which may be none.
        std::u16string caption = CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD
                                     ? g_pPubLangIni->ReadText("REPEAT_MODE", "REPEAT_TV_MODE")
                                     : g_pPubLangIni->ReadText("REPEAT_MODE", std::string(cap.begin(), cap.end()));
        CQV_String::LTrim(caption);
        CQV_String::RTrim(caption);
        icon.SetText(caption.empty() ? mode : CQV_FileManage::GetCaptionedText(caption, mode));
    } else if (setImage) {
        struct StateLook {
            UINT image;
            std::string_view key;
        };
        const StateLook look = seeking && back ? StateLook{IDB_ADOPLY_SEEK_PREV, "SEEK_PREV"}
                               : seeking       ? StateLook{IDB_ADOPLY_SEEK_NEXT, "SEEK_NEXT"}
                               : m_playback.State() == MEDIA_PLAYER_PAUSED  ? StateLook{IDB_ADOPLY_PAUSE, "PAUSED"}
                               : m_playback.State() == MEDIA_PLAYER_PLAYING ? StateLook{IDB_ADOPLY_PLAY, "PLAYING"}
                                                                            : StateLook{IDB_ADOPLY_STOP, "STOPPED"};
        icon.SetNormalRes(look.image);
        icon.SetText(g_pPubLangIni->ReadText("MEDIA_STATE", look.key));
    }
    if (redraw && IsInFront())
        RedrawStateIcon();
}

void CQV_AudioPlayerDlg::ShowPassingState(UINT image, std::string_view key)
{
    CQV_Icon& icon = m_parts->stateIcon;
    if (!icon.IsValid())
        return;
    icon.SetNormalRes(image);
    icon.SetText(g_pPubLangIni->ReadText("MEDIA_STATE", key));
    UpdateStateIcon(/*redraw=*/true, /*setImage=*/false);
}

void CQV_AudioPlayerDlg::RedrawStateIcon()
{
    CQV_Icon& icon = m_parts->stateIcon;
    if (qv::play::StateIconInConsole()) {
        icon.Update();
        return;
    }
    // Its text may have grown shorter: what it covered comes from the background.
    RedrawArea(icon.GetRect());
}

void CQV_AudioPlayerDlg::RedrawArea(const RECT& area)
{
    qv::WindowDC dc(m_hWnd);
    qv::ScopedClip clip(dc, area);
    BitBlt(dc, area.left, area.top, area.Width(), area.Height(), m_bkgndDC.GetHdc(), area.left, area.top);
    DrawContent(dc);
}

void CQV_AudioPlayerDlg::UpdatePlayButtons(bool redraw)
{
    const bool playing = m_playback.State() == MEDIA_PLAYER_PLAYING;
    // With touch the button shows what a press does; with keys alone, what plays.
    const bool showsAction = g_AppConfig.SUPPORT_TOUCH || g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE;
    const bool pauseLook = playing == showsAction;
    redraw = redraw && IsInFront();
    if (CQV_Button* play = m_parts->console[ADOPLY_BTN_PLAY].get()) {
        play->SetResource(ConsoleLook(pauseLook ? IDB_ADOPLY_PAUSE : IDB_ADOPLY_PLAY));
        if (redraw)
            play->Update();
    }
    if (CQV_Button* stop = m_parts->console[ADOPLY_BTN_STOP].get()) {
        const bool stops = m_playback.IsActive();
        // A disabled button cannot keep the keys' focus.
        if (!stops && g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE && stop->IsFocused())
            m_parts->container.MoveFocus(1, true, redraw);
        stop->Disable(!stops, redraw);
    }
    UpdateStateIcon(redraw, true);
}

void CQV_AudioPlayerDlg::UpdateRepeatButton(bool redraw)
{
    if (CQV_Button* repeat = m_parts->console[ADOPLY_BTN_REP_MODE].get()) {
        repeat->SetResource(
            ConsoleLook(IDB_ADOPLY_REPEAT_NONE + kPicturesPerState * std::min<UINT>(m_playback.RepeatMode(), 4)));
        if (redraw && IsInFront())
            repeat->Update();
    }
}

void CQV_AudioPlayerDlg::UpdateABButton(bool redraw)
{
    if (CQV_Button* ab = m_parts->console[ADOPLY_BTN_ABRECITE].get()) {
        ab->SetResource(ConsoleLook(IDB_ADOPLY_AB_NONE + kPicturesPerState * m_playback.ABState()));
        if (redraw && IsInFront())
            ab->Update();
    }
}

void CQV_AudioPlayerDlg::UpdateEqButton(bool redraw)
{
    if (CQV_Button* eq = m_parts->console[ADOPLY_BTN_EQ_SET].get())
        eq->SetText(g_AppLangIni.ReadText("ADO_EQ", qv::Format("STYLE_%02d", g_AdoPlySetting.EQ_STYLE)),
                    redraw && IsInFront());
}

void CQV_AudioPlayerDlg::ShowSeekLook(MEDIA_SEEK_DIRECTION direction, bool seeking, bool fromHold)
{
    const bool back = direction == MEDIA_SEEK_BACKWARD;
    const bool redraw = IsInFront();
    if (CQV_Button* seek = m_parts->console[back ? ADOPLY_BTN_SEEK_PREV : ADOPLY_BTN_SEEK_NEXT].get()) {
        if (!fromHold || !seeking) {
            const UINT image = back ? IDB_ADOPLY_SEEK_PREV : IDB_ADOPLY_SEEK_NEXT;
            seek->SetResource(seeking ? ConsoleLook(image + 1) : ConsoleLook(image));
            if (redraw)
                seek->Update();
        }
        return;
    }
    if (CQV_Button* skip = m_parts->console[back ? ADOPLY_BTN_PREV_FILE : ADOPLY_BTN_NEXT_FILE].get()) {
        const UINT seekImage = back ? IDB_ADOPLY_SEEK_PREV : IDB_ADOPLY_SEEK_NEXT;
        const UINT ownImage = back ? IDB_ADOPLY_PREV : IDB_ADOPLY_NEXT;
        skip->SetResource(ConsoleLook(seeking ? seekImage : ownImage));
        if (redraw)
            skip->Update();
    }
}

void CQV_AudioPlayerDlg::UpdateTimeAndLyric(bool fromStart, bool draw)
{
    const DWORD duration = m_playback.Duration();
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
    const std::u16string number = qv::Format(u"%d / %d", m_playback.PlayIndex() + 1, m_playback.PlayCount());
    m_parts->fileId.SetText(number);
    if (g_pCoreUI->WINDOW.ICONBAR_FILEID_TXT_CX != 0)
        m_Window.SetIconBarInfoText(number);
    CQV_TimeProg& bar = m_parts->timeProg;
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
    const auto style = std::min<std::size_t>(g_AdoPlySetting.EQ_STYLE, kEqStyleNum - 1);
    NTDV_EQPARAM bands{.gains = g_AdoPlySetting.EQ[style]};
    const auto [highest, lowest] = g_AdoPlyUI.ADOEQSET.EQ_MAX_MIN;
    if (style == kCustomEqStyle && highest != lowest)
        for (LONG& band : bands.gains)
            band = std::clamp(band, std::min(lowest, highest), std::max(lowest, highest));
    m_playback.SetEqualizer(bands);
}
