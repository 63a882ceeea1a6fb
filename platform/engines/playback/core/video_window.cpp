/*
 * Puts a decoded picture on the display's video layer, with subtitle pictures and a text caption
 * drawn into it first. Show scales the picture into pixels that the scaler holds, draws onto them
 * through the scaler's device context, and passes them to Present. After the scaling all
 * coordinates are those of the scaled picture, and Mapped converts to them from the subtitle
 * canvas or the window. A caption is costly to render, so it is kept until its text, style or
 * available width changes.
 */
#include "platform/engines/playback/core/video_window.h"

#include "platform/graphics/display.h"
#include "platform/graphics/gdi.h"

#include <algorithm>

namespace qv::playback {
namespace {

constexpr int kOutline = 2;

// Maps the edges rather than the sizes, so rectangles that touch still touch afterwards. The
// products are taken in 64 bits before the division: x 960 of 1920 becomes 960 * 1280 / 1920 = 640
// of 1280. Neither side of `from` may be 0.
RECT Mapped(const RECT& rect, SIZE from, SIZE to)
{
    const auto x = [&](std::int64_t value) { return static_cast<LONG>(value * to.cx / from.cx); };
    const auto y = [&](std::int64_t value) { return static_cast<LONG>(value * to.cy / from.cy); };
    return {x(rect.left), y(rect.top), x(rect.right), y(rect.bottom)};
}

/// The pixels to compute for a window: the display enlarges what would be more than it could ever show.
SIZE PictureSize(SIZE window)
{
    return {std::min(window.cx, 2 * kLargestScreen.cx), std::min(window.cy, 2 * kLargestScreen.cx)};
}

/// White on black, centred, with room for the outline.
Surface DrawMask(std::u16string_view text, LONG fontHeight, SIZE room)
{
    constexpr UINT kFormat = DT_CENTER | DT_WORDBREAK;
    Surface ruler({1, 1});
    const OwnedFont font(CreateFontIndirect({.lfHeight = fontHeight, .lfWeight = FW_BOLD}));
    const Selection measuring(ruler.Dc(), font);
    RECT needed{0, 0, room.cx - 2 * kOutline, 0};
    // DT_CALCRECT draws nothing: it breaks the lines at the given width and stores the size they
    // need.
    DrawText(ruler.Dc(), text, &needed, kFormat | DT_CALCRECT);
    needed.bottom = std::min(needed.bottom, room.cy);

    Surface mask({needed.Width() + 2 * kOutline, needed.Height() + 2 * kOutline}, PixelFormat::Argb32);
    if (mask.IsValid()) {
        FillPixels(mask.Pixels(), RGB(0, 0, 0));
        const Selection drawing(mask.Dc(), font);
        SetTextColor(mask.Dc(), RGB(255, 255, 255));
        DrawText(mask.Dc(), text, needed.Offset({kOutline, kOutline}), kFormat);
    }
    return mask;
}

/// The most ink within the outline's reach of a pixel.
BYTE InkAround(const PixelView& mask, int x, int y)
{
    BYTE most = 0;
    for (int row = std::max(y - kOutline, 0); row <= std::min(y + kOutline, mask.height - 1); ++row) {
        // Rows at the full distance reach one pixel less to each side, which cuts the corners off
        // the 5 x 5 square and leaves 21 pixels, so the outline looks round.
        const int reach = std::abs(row - y) == kOutline ? kOutline - 1 : kOutline;
        for (int column = std::max(x - reach, 0); column <= std::min(x + reach, mask.width - 1); ++column)
            most = std::max(most, *mask.At(column, row));
    }
    return most;
}

/// The letters in their colour, with an outline that sets them off from any picture.
Surface Outlined(const PixelView& mask, COLORREF color)
{
    constexpr int kDarkestOutlinedInBlack = 100;
    // A colour of (30, 30, 30) sums to 90 and gets a white outline; (40, 40, 40) sums to 120 and
    // gets a black one.
    const bool isDark = GetRValue(color) + GetGValue(color) + GetBValue(color) < kDarkestOutlinedInBlack;
    const int outline = isDark ? 0xFF : 0;
    Surface caption(mask.Size(), PixelFormat::Argb32);
    const PixelView pixels = caption.Pixels();
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const auto inked = [&, ink = *mask.At(x, y)](int value) {
                // Blends from the outline's colour at no ink to the letter's at full ink: over
                // black, a value of 200 with ink 51 gives 200 * 51 / 255 = 40.
                return static_cast<BYTE>(outline + (value - outline) * ink / 0xFF);
            };
            pixels.Row<DWORD>(y)[x] = ToArgb(
                RGB(inked(GetRValue(color)), inked(GetGValue(color)), inked(GetBValue(color))), InkAround(mask, x, y));
        }
    }
    return caption;
}

} // namespace

void VideoWindow::Show(const AVFrame& picture, const Cue& cue, const Settings& settings)
{
    if (!settings.windowShown)
        return m_overlay.Hide();
    const RECT screen{0, 0, ScreenSize().cx, ScreenSize().cy};
    const RECT window = settings.window.IsEmpty() ? screen : settings.window;
    const PixelView pixels = m_scaler.Scale(picture, PictureSize(window.Size()));
    // Without pixels the overlay is left alone, so the previous picture stays up.
    if (pixels.IsEmpty())
        return;

    // A cue without a canvas gives its places in the picture's own pixels.
    const SIZE canvas = cue.canvas.cx > 0 && cue.canvas.cy > 0 ? cue.canvas : SIZE{picture.width, picture.height};
    for (const Cue::Picture& part : cue.pictures)
        DrawPixels(m_scaler.Dc(), Mapped(part.place, canvas, pixels.Size()), part.pixels->Pixels());
    // The caption is laid out in the part of the window that is on the screen. For a window from x
    // -200 to 1000 on a screen 800 wide, that is 200 to 1000 within the window, or 100 to 500 in a
    // picture 600 wide.
    const RECT visible = window.Intersection(screen);
    if (!cue.text.empty() && !visible.IsEmpty())
        DrawCaption(cue.text, settings.subtitles,
                    Mapped(visible.Offset(-window.TopLeft()), window.Size(), pixels.Size()));
    Present(pixels, settings);
}

void VideoWindow::DrawCaption(const std::u16string& text, const SubtitleStyle& style, const RECT& area)
{
    constexpr int kMargin = 16;
    const std::tuple key(text, style, area.Width());
    // Stores the new key and compares the old one in a single step. The first key has an empty
    // text, which Show never passes, so the first caption is always rendered.
    if (std::exchange(m_captionKey, key) != key) {
        const Surface mask = DrawMask(text, style.height, {area.Width() - 2 * kMargin, area.Height()});
        m_caption = Outlined(mask.Pixels(), style.color);
    }
    const SIZE size = m_caption.Size();
    const POINT at{area.left + (area.Width() - size.cx) / 2, area.bottom - kMargin - size.cy};
    DrawPixels(m_scaler.Dc(), m_caption.Pixels().Bounds().Offset(at), m_caption.Pixels());
}

void VideoWindow::Present(const PixelView& pixels, const Settings& settings)
{
    // An overlay of the old size stays up until the new one shows.
    Overlay old;
    if (m_overlay.Size() != pixels.Size())
        old = std::exchange(m_overlay, Overlay(pixels.Size(), pixels.format, Layer::Video));
    // The pixels go in before the overlay is shown, so a new one never appears empty.
    m_overlay.Present(pixels);
    m_overlay.Show({.destination = settings.window});
}

} // namespace qv::playback
