#include "pictures/settings/wallpaper.h"

#include "core/graphics/image.h"
#include "core/graphics/mem_hdc.h"
#include "core/graphics/picture.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"

namespace qv::pictures {

namespace {

/// A picture is refused when its long side would be more than this many times the screen's short side.
constexpr LONG kLongestStretch = 3;

/// While music plays, each step leaves the processor to the player for a while.
void YieldToMusic()
{
    if (CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING))
        Sleep(g_pCoreUI->COM.BKPLAY_SLEEP_MS[CORE_UI::Common::kPauseAfterTransfer]);
}

} // namespace

SIZE CoveringSize(SIZE picture, SIZE screen)
{
    if (picture.cx <= 0 || picture.cy <= 0 || screen.cx <= 0 || screen.cy <= 0)
        return {};
    const std::int64_t w = picture.cx, h = picture.cy;
    if (w * screen.cy < h * screen.cx)
        return {screen.cx, static_cast<LONG>((h * screen.cx + w / 2) / w)};
    return {static_cast<LONG>((w * screen.cy + h / 2) / h), screen.cy};
}

std::optional<SIZE> CoverSize(SIZE picture, SIZE screen)
{
    const SIZE size = CoveringSize(picture, screen);
    if (size.cx == 0)
        return std::nullopt;
    // The side that sticks out, against the screen's other side.
    const bool tall = std::int64_t{picture.cx} * screen.cy < std::int64_t{picture.cy} * screen.cx;
    const bool tooLong = tall ? size.cy > kLongestStretch * screen.cx : size.cx > kLongestStretch * screen.cy;
    return tooLong ? std::nullopt : std::optional(size);
}

bool SaveWallpaper(std::u16string_view picture, std::u16string_view bitmap, WALLPAPER_MODE mode, SIZE screen,
                   COLORREF background)
{
    qv::Log("CQV_PicOsdBrowserDlg::SaveWallpaper: %d\r\n", mode);
    auto source = qv::Picture::FromFile(picture);
    if (!source)
        return false;
    CQV_MemHDC target;
    if (!target.Create(screen.cx, screen.cy, "CQV_PicOsdBrowserDlg::SaveWallpaper"))
        return false;
    target.Clean(background);

    const SIZE size = source->Size();
    SIZE scaled = screen;
    if (mode == WALLPAPER_FULL_RATIO) {
        // A JPEG is decoded at the size it is cut from, which for a very long one would not fit in memory;
        // the other formats are drawn into the screen at once.
        const auto cover = source->Info().Format == ImageFormat::Jpeg ? CoverSize(size, screen)
                                                                      : std::optional(CoveringSize(size, screen));
        if (!cover)
            return false;
        scaled = *cover;
    } else if (mode == WALLPAPER_RAW_RATIO) {
        scaled = CQV_Image::GetFittedSize(screen, size, true);
    }
    const qv::Surface drawn = source->Decode(scaled, qv::PixelFormat::Rgb565);
    YieldToMusic();
    if (!qv::Succeeded(drawn.IsValid(),
                       "CQV_PicOsdBrowserDlg::SaveWallpaper: CQV_Image::LoadImageFromFile failed!\r\n"))
        return false;
    // Centred; a picture larger than the screen loses the same on both sides.
    const RECT place = RECT::Of(screen).Centered(scaled);
    BitBlt(target.GetHdc(), place.left, place.top, scaled.cx, scaled.cy, const_cast<qv::Surface&>(drawn).Dc(), 0, 0);
    YieldToMusic();
    return qv::Succeeded(CQV_Image::SaveHBmpToBmpFile(target.Pixels(), bitmap, 24),
                         "CQV_PicOsdBrowserDlg::SaveWallpaper: SaveHBmpToBmpFile failed!\r\n");
}

} // namespace qv::pictures
