/*
 * Fits the casing into a window by one scale and one offset. The constructor places screen and
 * strip in design units; the accessors convert those rectangles to window pixels, and mouse points
 * take the opposite way through ToDesign.
 */
#include "host/simulator/window/casing_layout.h"

#include "host/simulator/window/strip.h"

#include <algorithm>
#include <cmath>

namespace qv::simulator {
namespace {

constexpr int kMargin = 16;
constexpr int kBezel = 12;
constexpr int kStatusHeight = 24;

int FramedHeight(SIZE screen)
{
    return screen.cy + 2 * kBezel + kStatusHeight;
}

} // namespace

// At least 1 by 1, so that the scale stays above 0 and ToDesign can divide by it.
CasingLayout::CasingLayout(SIZE screen, SIZE window) : m_window{std::max(window.cx, 1), std::max(window.cy, 1)}
{
    const SIZE natural = NaturalSize(screen);
    // The smaller ratio lets both directions fit; the offset centres what is left over.
    m_scale = std::min(double(m_window.cx) / natural.cx, double(m_window.cy) / natural.cy);
    m_offset = {static_cast<LONG>((m_window.cx - natural.cx * m_scale) / 2),
                static_cast<LONG>((m_window.cy - natural.cy * m_scale) / 2)};
    m_screen = RECT::At({kMargin + kBezel, (natural.cy - FramedHeight(screen)) / 2 + kBezel}, screen);
    m_strip = {m_screen.right + kBezel + kMargin, (natural.cy - kStripSize.cy) / 2};
}

SIZE CasingLayout::NaturalSize(SIZE screen)
{
    // Three margins: left, between bezel and strip, and right.
    return {screen.cx + 2 * kBezel + kStripSize.cx + 3 * kMargin,
            std::max(FramedHeight(screen), kStripSize.cy) + 2 * kMargin};
}

RECT CasingLayout::Screen() const
{
    return ToWindow(m_screen);
}

RECT CasingLayout::Bezel() const
{
    return ToWindow(m_screen.Inflated(kBezel, kBezel));
}

RECT CasingLayout::StatusLine() const
{
    return ToWindow(RECT::At(m_screen.left, m_screen.bottom + kBezel + kMargin / 2, m_screen.Width(), kStatusHeight));
}

RECT CasingLayout::FromStrip(const RECT& inStrip) const
{
    return ToWindow(inStrip.Offset(m_strip));
}

POINT CasingLayout::ToStrip(POINT inWindow) const
{
    return ToDesign(inWindow) - m_strip;
}

POINT CasingLayout::ToScreen(POINT inWindow) const
{
    const POINT at = ToDesign(inWindow) - m_screen.TopLeft();
    // A point off the screen lands on its edge: with a width of 800, x 900 becomes 799.
    return {std::clamp(at.x, 0, m_screen.Width() - 1), std::clamp(at.y, 0, m_screen.Height() - 1)};
}

RECT CasingLayout::ToWindow(const RECT& design) const
{
    // Rounds edges, not sizes, so rectangles that touch in the design still touch.
    const auto scaled = [this](LONG length) { return static_cast<LONG>(std::lround(length * m_scale)); };
    return RECT{scaled(design.left), scaled(design.top), scaled(design.right), scaled(design.bottom)}.Offset(m_offset);
}

POINT CasingLayout::ToDesign(POINT inWindow) const
{
    // Takes the pixel's centre: at scale 2, pixels 0 and 1 give 0. Floor keeps -1 outside, where a
    // plain cast would give 0.
    const auto unscaled = [this](LONG pixel) { return static_cast<LONG>(std::floor((pixel + 0.5) / m_scale)); };
    return {unscaled(inWindow.x - m_offset.x), unscaled(inWindow.y - m_offset.y)};
}

} // namespace qv::simulator
