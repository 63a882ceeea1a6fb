#include "core/picture/picture_viewport.h"

#include "core/graphics/resample.h"

#include <algorithm>

namespace qv {
namespace {

/// A side that falls short of the box by no more than its hundredth is taken to the whole box.
constexpr LONG kNearlyFull = 100;

// Where a picture of a new length starts, if the same point of it is to lie mid-display.
LONG KeepMiddle(LONG display, LONG start, LONG length, LONG newLength)
{
    const LONG middle = display / 2;
    return length > 0 ? middle - (middle - start) * newLength / length : middle - newLength / 2;
}

LONG Confine(LONG display, LONG start, LONG length)
{
    return length <= display ? (display - length) / 2 : std::clamp(start, display - length, 0);
}

} // namespace

void PictureViewport::SetPicture(SIZE picture)
{
    m_picture = picture;
    const SIZE size = ZoomedSize();
    Place(RECT::At({KeepMiddle(m_display.cx, m_rect.left, m_rect.Width(), size.cx), 0}, size));
}

void PictureViewport::SetZoom(int percent)
{
    m_percent = percent;
    const SIZE size = ZoomedSize();
    Place(RECT::At({KeepMiddle(m_display.cx, m_rect.left, m_rect.Width(), size.cx),
                    KeepMiddle(m_display.cy, m_rect.top, m_rect.Height(), size.cy)},
                   size));
}

POINT PictureViewport::Pan(POINT by)
{
    const RECT wanted = m_rect.Offset(by);
    Place(wanted);
    return wanted.TopLeft() - m_rect.TopLeft();
}

SIZE PictureViewport::ZoomedSize() const
{
    const SIZE box{m_display.cx * m_percent / 100, m_display.cy * m_percent / 100};
    SIZE size = FittedSize(box, m_picture, true);
    // A picture whose sides were rounded to whole blocks misses the box by a pixel or two: it fills the box
    // rather than leave a line of the display bare at its edges.
    const auto fill = [](LONG side, LONG length) { return side - length <= side / kNearlyFull ? side : length; };
    return {fill(box.cx, size.cx), fill(box.cy, size.cy)};
}

void PictureViewport::Place(const RECT& wanted)
{
    m_rect = RECT::At(
        {Confine(m_display.cx, wanted.left, wanted.Width()), Confine(m_display.cy, wanted.top, wanted.Height())},
        wanted.Size());
}

} // namespace qv
