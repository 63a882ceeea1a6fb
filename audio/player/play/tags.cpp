/*
 * Loads and draws the song's tag lines and its cover, and moves both on with the animation timer.
 * Load fills the shared screen parts and resets the scrolling; DrawTags then measures how far each
 * line can scroll, and Scroll advances only lines measured as too wide. The cover falls back from
 * the song's picture to animated frames and then to a still resource, and an empty albumPic is
 * what lets Animate run.
 */
#include "audio/player/play/tags.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub_resources.h"
#include "apppub/pub/upgrade.h"
#include "audio/lib/id3_manage.h"
#include "audio/player/play/audio_player_parts.h"
#include "audio/player/play/images.h"
#include "audio/player/player_state.h"
#include "core/graphics/image.h"
#include "core/util/log.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/text.h"
#include "platform/storage/file_system.h"
#include "skeleton/main_dialog.h"
#include "skeleton/program.h"

namespace qv::play {

namespace {

/// The extracted cover lies here under this name and the picture's own extension.
constexpr std::u16string_view kAlbumPicName = u"AudioPlayAlbumPic";
constexpr UINT kLineFormat = DT_SINGLELINE | DT_VCENTER;

// DT_CALCRECT measures without drawing. The width depends on the font selected in the DC, so the
// text pen must be in place before this is called.
int WidthOf(HDC dc, std::u16string_view text)
{
    RECT measured{};
    DrawText(dc, text, &measured, DT_SINGLELINE | DT_CALCRECT);
    return measured.Width();
}

} // namespace

void Tags::InitCover()
{
    if (g_AdoPlyUI.ADOPLY.ALBUM_PIC_RECT.IsEmpty())
        return;
    constexpr std::u16string_view kFrames = u"AdoPly_Album_IconList";
    const std::u16string alpha = CQV_Pub::GetUiDir(ALPHABMP_DIR) + std::u16string(kFrames) + u".abm";
    // The plain bitmap is loaded only when the one with alpha cannot be.
    const std::u16string plain = CQV_Pub::GetUiDir(BMP_DIR) + std::u16string(kFrames) + u".bmp";
    CQV_IBitmap& frames = m_screen.m_parts->coverFrames;
    // The cover's still picture stands in without them.
    qv::Succeeded(CQV_Upgrade::LoadAlphaBitmapFromFile(frames.Receive(), alpha)
                      || frames.CreateBitmapDataFromFile(plain),
                  "CQV_AudioPlayerDlg::InitAlbumPic return FALSE!\r\n");
}

void Tags::Load()
{
    auto& parts = *m_screen.m_parts;
    const std::u16string& path = m_screen.m_playback.CurFile();
    // Emptied first, so that nothing of the previous song remains when neither the library nor the
    // file gives tags. The file is read only when the library does not know the path.
    CQV_ID3Manage::CleanID3Info(parts.id3);
    CQV_ID3Manage* library = m_screen.m_pID3Manage;
    if (!path.empty() && library && !library->GetID3InfoFromLibrary(path, parts.id3))
        library->GetID3InfoFromFile(path, parts.id3);
    // A scrollMax of 0 makes DrawTags measure the line again, which the new texts need.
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
    // Comes last, when the tags, the scroll state and the cover path all belong to the new song.
    m_screen.RebuildBkgnd();
}

Tags::Line Tags::LineOf(std::size_t line) const
{
    const MUSIC_ID3_INFO& id3 = m_screen.m_parts->id3;
    // The order must match kTagCaptionKeys, as one index picks both the value and its caption. The
    // index is not checked here and must be 0 to 3.
    const std::array<const std::u16string*, 4> values = {&id3.artist, &id3.album, &id3.genre, &id3.year};
    const std::u16string& value = *values[line];
    std::u16string shown =
        id3.flag && !value.empty() && value != kUnknownName ? value : g_pPubLangIni->ReadText("PUBLIC", "UNKNOWN");
    if (!g_AdoPlyUI.ID3_INFO.SHOW_ID3_NAME)
        return {{}, std::move(shown)};
    // A single song's captions, as the browser's box shows them: the class names are plural.
    return {CQV_FileManage::GetCaptionedText(g_AppLangIni.ReadText("ADOPLY", kTagCaptionKeys[line]), u""),
            std::move(shown)};
}

RECT Tags::RectOf(std::size_t line) const
{
    const auto& layout = g_AdoPlyUI.ID3_INFO;
    const LONG top = layout.ITEM_POS.y + static_cast<LONG>(line) * layout.ITEM_SIZE.cy;
    return {layout.ITEM_POS.x, top, layout.ITEM_POS.x + layout.ITEM_SIZE.cx, top + layout.ITEM_SIZE.cy};
}

void Tags::DrawLine(HDC dc, std::size_t line, const RECT& at) const
{
    const auto& parts = *m_screen.m_parts;
    const Line text = LineOf(line);
    // A line that does not scroll is drawn as one string, so a single ellipsis cuts caption and
    // value together.
    if (parts.scrollMax[line] == 0) {
        DrawText(dc, text.caption + text.value, at, kLineFormat | DT_END_ELLIPSIS);
        return;
    }
    // Only the value moves: its caption keeps its place.
    DrawText(dc, text.caption, at, kLineFormat);
    RECT value = at;
    value.left += WidthOf(dc, text.caption);
    DrawText(dc, std::u16string_view(text.value).substr(parts.scrollPos[line]), value, kLineFormat | DT_END_ELLIPSIS);
}

// Drops characters from the front of the value until the rest fits beside the caption. If the rest
// first fits from index 7, the result is 7; at least the last character is kept, even when the
// caption leaves no room. 0 means that the line need not scroll.
std::size_t Tags::ScrollRange(HDC dc, std::size_t line) const
{
    const Line text = LineOf(line);
    const int width = g_AdoPlyUI.ID3_INFO.ITEM_SIZE.cx;
    if (WidthOf(dc, text.caption + text.value) <= width)
        return 0;
    const int room = width - WidthOf(dc, text.caption);
    std::size_t first = 0;
    while (first + 1 < text.value.size() && WidthOf(dc, std::u16string_view(text.value).substr(first)) > room)
        ++first;
    return first;
}

void Tags::DrawTags(HDC dc)
{
    const auto& layout = g_AdoPlyUI.ID3_INFO;
    if (layout.ITEM_SIZE.cx <= 0)
        return;
    auto& parts = *m_screen.m_parts;
    const qv::TextPen pen(dc, CQV_Pub::GetSysColor(layout.TXT_PARAM.color), layout.TXT_PARAM.fontSize);
    const bool scrolls = layout.ID3_SCROLL_TIME != 0 && !layout.DRAW_TO_BKGND;
    for (std::size_t line = 0; line < kTagCaptionKeys.size(); ++line) {
        // Measured here because this is where the right font is selected. A line that fits stays
        // at 0 and is measured again at each draw; a line drawn into the background never scrolls.
        if (scrolls && parts.scrollMax[line] == 0)
            parts.scrollMax[line] = ScrollRange(dc, line);
        DrawLine(dc, line, RectOf(line));
    }
}

void Tags::Scroll()
{
    auto& parts = *m_screen.m_parts;
    if (!m_screen.m_bkgndDC.IsValid())
        return;
    for (std::size_t line = 0; line < kTagCaptionKeys.size(); ++line) {
        const std::size_t most = parts.scrollMax[line];
        if (most == 0)
            continue;
        // The range includes its end: with a most of 7 the positions run from 0 to 7 and then
        // return to 0, eight in all.
        parts.scrollPos[line] = (parts.scrollPos[line] + 1) % (most + 1);
        m_screen.ComposeArea(parts.id3HDC, RectOf(line), "CQV_AudioPlayerDlg::DrawID3AndAlbumToHDC",
                             [&](HDC dc, const RECT& at) {
                                 const auto& look = g_AdoPlyUI.ID3_INFO.TXT_PARAM;
                                 // The drawing runs on the DC handed to the callback, so font and
                                 // colour are selected again for it.
                                 const qv::TextPen pen(dc, CQV_Pub::GetSysColor(look.color), look.fontSize);
                                 DrawLine(dc, line, at);
                             });
    }
}

void Tags::DrawCover(HDC dc)
{
    DrawCover(dc, g_AdoPlyUI.ADOPLY.ALBUM_PIC_RECT.ToRect());
}

void Tags::DrawCover(HDC dc, const RECT& area)
{
    auto& parts = *m_screen.m_parts;
    if (area.IsEmpty())
        return;
    if (!parts.albumPic.empty() && CQV_Image::LoadImageFromFile(dc, area, parts.albumPic))
        return;
    // Reached without a picture or when it could not be loaded. Clearing the path avoids another
    // attempt at each redraw and lets Animate move the default cover.
    parts.albumPic.clear();
    const BitmapData& frames = parts.coverFrames.Data();
    const int frameCount = g_AdoPlyUI.ADOPLY.ALBUM_ANI_PARAM[ADO_ALBUM_FRAMES];
    // The frames lie side by side, each as wide as the area, and the strip must hold them all: 8
    // frames of 120 need 960 pixels. Frame 3 is then taken from x = 360.
    if (frames.IsValid() && frameCount > 0 && frames.Width >= area.Width() * frameCount) {
        const RECT source = RECT::At(area.Width() * parts.coverFrame, 0, area.Width(), area.Height());
        CQV_Image::DrawAlphaBitmap(dc, frames, area, &source);
        return;
    }
    CQV_Image::LoadImageFromRes(dc, IDB_ADOPLY_COVER, area, g_hAppResDLL);
}

qv::Countdown TagScrollTimer(DWORD scrollMs)
{
    qv::Countdown timer;
    timer.Repeat(scrollMs);
    return timer;
}

qv::Countdown CoverFrameTimer(DWORD delayMs)
{
    qv::Countdown timer;
    // Differs from the tag timer in how a delay of 0 is treated: here it runs out at every tick
    // instead of standing still.
    timer.Repeat(delayMs, qv::Countdown::Zero::RunsOutAtNextTick);
    return timer;
}

// Must be called once per animation tick, since the delay is counted down by kAnimationTickMs. It
// does not count while the song's own picture is shown, with fewer than two frames, or before the
// frames and the background exist.
void Tags::Animate()
{
    const int frameCount = g_AdoPlyUI.ADOPLY.ALBUM_ANI_PARAM[ADO_ALBUM_FRAMES];
    auto& parts = *m_screen.m_parts;
    if (frameCount < 2 || !parts.albumPic.empty() || !parts.coverFrames.IsValid() || !m_screen.m_bkgndDC.IsValid())
        return;
    if (!parts.coverFrameDelay.Tick(kAnimationTickMs))
        return;
    // Wraps to the first frame: with 8 frames, 7 is followed by 0.
    parts.coverFrame = (parts.coverFrame + 1) % frameCount;
    m_screen.ComposeArea(parts.albumHDC, g_AdoPlyUI.ADOPLY.ALBUM_PIC_RECT.ToRect(), "CQV_AudioPlayerDlg::DrawAlbumPic",
                         [this](HDC dc, const RECT& at) { DrawCover(dc, at); });
}

} // namespace qv::play
