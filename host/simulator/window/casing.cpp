/*
 * Paints the casing into a new picture, from back to front: ground, rim, bezel, status texts,
 * headings, then the strip's buttons. Places come from CasingLayout already in window pixels,
 * while corners and font heights are design units that Painter scales. Both shapes and texts
 * become a coverage mask first, which is then tinted with one colour. Buttons are told apart by
 * address, so the pointers in CasingState must point at the elements of StripButtons().
 */
#include "host/simulator/window/casing.h"

#include "platform/graphics/text.h"
#include "platform/graphics/text_layout.h"

#include <algorithm>
#include <cmath>

namespace qv::simulator {
namespace {

constexpr COLORREF kGround = RGB(0x22, 0x26, 0x2C);
constexpr COLORREF kBezel = RGB(0x08, 0x09, 0x0B);
constexpr COLORREF kRim = RGB(0x3C, 0x43, 0x4C);
constexpr COLORREF kKey = RGB(0x33, 0x39, 0x42);
constexpr COLORREF kMainKey = RGB(0x43, 0x4C, 0x58);
constexpr COLORREF kHoveredKey = RGB(0x53, 0x5E, 0x6C);
constexpr COLORREF kLitKey = RGB(0x4E, 0x42, 0x2E);
constexpr COLORREF kText = RGB(0xF0, 0xF4, 0xF8);
constexpr COLORREF kDimText = RGB(0x9C, 0xA8, 0xB6);
constexpr COLORREF kAccent = RGB(0xF8, 0xB0, 0x40);
constexpr COLORREF kInk = RGB(0x28, 0x20, 0x18);

constexpr int kBezelCorner = 16;
constexpr int kKeyCorner = 8;
constexpr LOGFONT kLabelFont{14, FW_MEDIUM};
constexpr LOGFONT kArrowFont{22};
constexpr LOGFONT kShortcutFont{11};
constexpr LOGFONT kHeadingFont{11, FW_MEDIUM};
constexpr LOGFONT kStatusFont{13};

/// The arrows and OK, which stand out as a pad.
constexpr UINT kLastPadKey = 4;

/// Paints without a device context, whose text would count as drawn by the device.
class Painter {
public:
    Painter(const PixelView& pixels, double scale) : m_pixels(pixels), m_scale(scale) {}

    // Never less than 1, so a thin rim or a small font does not vanish: at scale 0.3, a length of
    // 1 would round to 0.
    int Scaled(int length) const { return std::max(static_cast<int>(std::lround(length * m_scale)), 1); }

    void RoundedBox(const RECT& box, int corner, COLORREF color) const
    {
        // Limited to half the box, so a small box with a large corner becomes a circle: the 6 by 6
        // lamp with corner 8 gets radius 3 at scale 1.
        const double radius = std::min({corner * m_scale, box.Width() / 2.0, box.Height() / 2.0});
        // How far a pixel's centre lies past the straight part of a side, or 0 along it. From 0 to
        // 20 with radius 8, pixel 0 gives 7.5, pixel 10 gives 0 and pixel 19 gives 7.5.
        const auto pastStraight = [radius](int pixel, int from, int to) {
            return std::max({from + radius - (pixel + 0.5), pixel + 0.5 - (to - radius), 0.0});
        };
        // Only the mask is clipped to the picture; distances are still measured from the whole
        // box, so a box cut off at the edge keeps its shape.
        platform::Coverage coverage(box.Intersection(m_pixels.Bounds()));
        for (int y = coverage.Bounds().top; y < coverage.Bounds().bottom; ++y) {
            const double dy = pastStraight(y, box.top, box.bottom);
            for (int x = coverage.Bounds().left; x < coverage.Bounds().right; ++x) {
                // Fades over one pixel around the arc. With radius 8, pixel (2, 2) is 5.5 past on
                // both axes, so 8.5 - 7.78 = 0.72 and the coverage is 184; pixel (0, 0) comes out
                // negative and is clamped to 0.
                const double inside = dy == 0 ? 1 : radius + 0.5 - std::hypot(pastStraight(x, box.left, box.right), dy);
                *coverage.At(x, y) = static_cast<BYTE>(std::clamp(inside, 0.0, 1.0) * 255);
            }
        }
        Tint(coverage, color);
    }

    /// One line, centred from top to bottom.
    void Text(std::u16string_view text, const RECT& box, LOGFONT font, COLORREF color, UINT alignment) const
    {
        // The font is a copy, so the shared constants stay in design units.
        font.lfHeight = Scaled(font.lfHeight);
        const platform::Typeface typeface(font);
        const RECT line =
            platform::LayOutText(typeface, text, box, alignment | DT_VCENTER | DT_SINGLELINE).front().cell;
        // One pixel more on each side keeps glyph edges that reach out of the cell.
        platform::Coverage coverage(line.Inflated(1, 1).Intersection(m_pixels.Bounds()));
        typeface.Render(text, line.TopLeft(), coverage);
        Tint(coverage, color);
    }

private:
    void Tint(const platform::Coverage& coverage, COLORREF color) const
    {
        const RECT& area = coverage.Bounds();
        for (int y = area.top; y < area.bottom; ++y)
            platform::TintRow(m_pixels, {area.left, y}, {coverage.At(area.left, y), std::size_t(area.Width())}, color);
    }

    // A view of the caller's surface, which must outlive the painter; the const methods write
    // through it.
    PixelView m_pixels;
    double m_scale;
};

void PaintButton(const Painter& painter, const CasingState& state, const StripButton& button)
{
    const Key* const key = std::get_if<Key>(&button.action);
    const bool pressed = &button == state.pressed;
    const bool lit = std::ranges::count(state.lit, &button) > 0;
    const COLORREF resting = key && key->code <= kLastPadKey ? kMainKey : kKey;
    // The first match wins: pressed, then lit, then hovered. A lit button therefore does not
    // change under the mouse.
    const COLORREF face = pressed ? kAccent : lit ? kLitKey : &button == state.hovered ? kHoveredKey : resting;

    const RECT& place = button.place;
    // Takes a rectangle relative to the button's own corner.
    const auto part = [&](const RECT& rect) { return state.layout.FromStrip(rect.Offset(place.TopLeft())); };
    painter.RoundedBox(state.layout.FromStrip(place), kKeyCorner, face);
    // A label of a single UTF-16 unit is drawn as an arrow, in the larger font.
    const LOGFONT font = button.label.size() == 1 ? kArrowFont : kLabelFont;
    painter.Text(button.label, part({0, 3, place.Width(), 20}), font,
                 pressed ? kInk
                 : lit   ? kAccent
                         : kText,
                 DT_CENTER);
    painter.Text(button.shortcutLabel, part({0, 19, place.Width(), kStripKeyHeight - 3}), kShortcutFont,
                 pressed ? kInk : kDimText, DT_CENTER);
    if (!key) // A lamp.
        painter.RoundedBox(part(RECT::At(9, 23, 6, 6)), kKeyCorner, lit ? kAccent : kGround);
}

} // namespace

Surface PaintCasing(const CasingState& state)
{
    const CasingLayout& layout = state.layout;
    Surface picture(layout.Window(), PixelFormat::Argb32);
    FillPixels(picture.Pixels(), kGround);

    const Painter painter(picture.Pixels(), layout.Scale());
    // The rim is a box one unit larger, of which the bezel then leaves only the outline. The
    // corner grows by one as well, to keep both arcs concentric.
    painter.RoundedBox(layout.Bezel().Inflated(painter.Scaled(1), painter.Scaled(1)), kBezelCorner + 1, kRim);
    painter.RoundedBox(layout.Bezel(), kBezelCorner, kBezel);
    painter.Text(state.displayStatus, layout.StatusLine(), kStatusFont, kDimText, DT_LEFT);
    painter.Text(state.powerStatus, layout.StatusLine(), kStatusFont, kDimText, DT_RIGHT);
    for (const StripHeading& heading : StripHeadings())
        painter.Text(heading.text, layout.FromStrip(heading.place), kHeadingFont, kDimText, DT_LEFT);
    // Must stay a reference: the address of a copy would match none of the state's pointers.
    for (const StripButton& button : StripButtons())
        PaintButton(painter, state, button);
    return picture;
}

} // namespace qv::simulator
