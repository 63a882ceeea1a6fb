/*
 * Paints the paper behind a text, a rounded sample of it for previews, and a title page to go on
 * such a sample. The functions share no state and take colours and picture from the settings they
 * are given. DrawSheet copies what the area held before painting, so that RoundCorners can blend
 * it back. DrawTitlePage paints no background, so the sheet must be drawn first.
 */
#include "ebook/reader/paper.h"

#include "core/controls/gui_image.h"
#include "core/graphics/alpha_bitmap.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/graphics/ibitmap.h"
#include "ebook/reader/ebook_setting.h"
#include "ebook/reader/texts.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"

#include <algorithm>
#include <cmath>

namespace qv::ebook {

namespace {

constexpr int kCornerRadius = 14;

/// Lets `behind`, which has the size of `area`, show again outside the area's rounded corners.
void RoundCorners(CQV_DDrawHDC& target, const RECT& area, const CQV_DDrawHDC& behind)
{
    // With at most half of each side as radius, the four corner squares cannot overlap, and no
    // pixel is blended twice.
    const int width = area.Width(), height = area.Height();
    const int radius = std::min({kCornerRadius, width / 2, height / 2});
    for (int y = 0; y < radius; ++y) {
        for (int x = 0; x < radius; ++x) {
            // Distance of the pixel's centre from the arc, shifted by half a pixel so that the
            // edge fades over one pixel. With radius 14, (0, 0) gives 5.59, clamped to alpha 255;
            // (3, 4) gives 0.66, alpha 168; (4, 4) is negative, alpha 0.
            const double outside = std::hypot(radius - x - 0.5, radius - y - 0.5) - radius + 0.5;
            const auto alpha = static_cast<BYTE>(UINT8_MAX * std::clamp(outside, 0.0, 1.0));
            for (const POINT at :
                 {POINT{x, y}, {width - 1 - x, y}, {x, height - 1 - y}, {width - 1 - x, height - 1 - y}}) {
                const RECT pixel = RECT::At(area.TopLeft() + at, SIZE{1, 1});
                target.DrawMask(GetPixel(behind.GetHdc(), at.x, at.y), alpha, &pixel);
            }
        }
    }
}

} // namespace

bool DrawPaperPicture(CQV_DDrawHDC& target, const EBOOK_SETTING& settings, bool turned)
{
    constexpr double kQuarterTurn = 90;

    CQV_IBitmap picture;
    if (!AlphaBitmap_LoadFromBmpFile(picture.Receive(), settings.BkgndPicPath()))
        return false;
    const SIZE size = picture.Data().Bounds().Size(), room = target.Bounds().Size();
    // A picture with the target's sides swapped, such as 480 x 800 on 800 x 480, is turned
    // unasked. A square one that fits exactly is not, thanks to size != room.
    if (turned || (size != room && size == SIZE{room.cy, room.cx}))
        return target.RotateAlphaBitmap(picture.Data(), kQuarterTurn);
    return target.DrawAlphaBitmap(picture.Data(), target.Bounds());
}

void DrawSheet(CQV_DDrawHDC& target, const RECT& area, const EBOOK_SETTING& settings)
{
    CQV_DDrawHDC behind;
    if (area.IsEmpty() || !behind.Create(target.GetWindow(), area.Width(), area.Height()))
        return;
    behind.BitBlt(0, 0, area.Width(), area.Height(), target, area.left, area.top);

    // The area serves as source rectangle too, which gives the picture its place on the full page.
    // Without a picture the wash is still drawn.
    if (CQV_IBitmap picture; AlphaBitmap_LoadFromBmpFile(picture.Receive(), settings.BkgndPicPath()))
        target.DrawAlphaBitmap(picture.Data(), area, &area);
    target.DrawMask(settings.BkgndColor(), settings.BkgndAlpha(), &area);
    RoundCorners(target, area, behind);
}

void DrawTitlePage(HDC dc, const RECT& sheet, const TitlePageText& page, const EBOOK_SETTING& settings)
{
    constexpr LONG kTitleHeight = 28, kCaptionHeight = 20, kPictureHeight = 96;
    constexpr int kMargin = 32, kRuleGap = 20, kRuleWidth = 48, kRuleHeight = 2, kPictureGap = 16;
    // As on a printed page, the title stands above the middle: by a sixth of the sheet.
    constexpr int kLift = 6;

    RECT room = sheet;
    room.left += kMargin;
    room.right -= kMargin;
    if (room.IsEmpty())
        return;

    const qv::ScopedFont font(dc, CreateFontIndirect({.lfHeight = kTitleHeight, .lfWeight = FW_MEDIUM}));
    const COLORREF ink = settings.FontColor();
    RECT text = room;
    // Only measures; the rectangle is then rebuilt at full width, so that DT_CENTER centres in the
    // room and not in the measured width.
    DrawText(dc, page.title, &text, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    const LONG maxHeight = sheet.Height() / 2;
    const LONG height = std::min(text.Height(), maxHeight);
    const LONG below = kRuleGap + kRuleHeight + (page.caption.empty() ? 0 : kRuleGap + kCaptionHeight);
    const LONG above = page.picture != 0 ? kPictureHeight + kPictureGap : 0;
    // Centres picture, title, rule and caption as one block, then lifts it. On a sheet 480 high
    // with a 28 high title, caption and picture, below is 62 and above 112: (480 - 28 - 62 + 112)
    // / 2 - 80 = 171, with the picture starting at 59.
    const LONG top = sheet.top + (sheet.Height() - height - below + above) / 2 - sheet.Height() / kLift;
    text = {room.left, top, room.right, top + height};

    if (page.picture != 0)
        CenterImage(dc, {room.left, top - above, room.right, top - kPictureGap}, g_hEBookRes, page.picture);
    const COLORREF old = SetTextColor(dc, ink);
    // A title taller than half the sheet is cut: DT_EDITCONTROL leaves out a line that would show
    // only in part.
    DrawText(dc, page.title, text, DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS);

    // A short rule under the title, in the ink half washed into the paper; the caption in the same tone.
    const COLORREF paper = settings.BkgndColor();
    const auto half = [](BYTE a, BYTE b) { return static_cast<BYTE>((a + b) / 2); };
    const COLORREF rule = RGB(half(GetRValue(ink), GetRValue(paper)), half(GetGValue(ink), GetGValue(paper)),
                              half(GetBValue(ink), GetBValue(paper)));
    const LONG center = (sheet.left + sheet.right) / 2;
    FillRect(dc, RECT::At({center - kRuleWidth / 2, text.bottom + kRuleGap}, SIZE{kRuleWidth, kRuleHeight}), rule);
    if (!page.caption.empty()) {
        const qv::ScopedFont small(dc, CreateFontIndirect({.lfHeight = kCaptionHeight}));
        const LONG captionTop = text.bottom + kRuleGap + kRuleHeight + kRuleGap;
        SetTextColor(dc, rule);
        DrawText(dc, page.caption, RECT{room.left, captionTop, room.right, captionTop + kCaptionHeight + 8},
                 DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    SetTextColor(dc, old);
}

} // namespace qv::ebook
