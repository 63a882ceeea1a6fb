#include "core/picture/picture_viewport.h"

#include "core/graphics/resample.h"

#include <algorithm>

namespace qv {
namespace {

/// A side that falls short of the box by no more than its hundredth is taken to the whole box.
constexpr LONG kNearlyFull = 100;

// Where a picture of a new length starts, if the same point of it is to lie mid-span.
LONG KeepMiddle(PictureViewport::Span span, LONG start, LONG length, LONG newLength)
{
    const LONG middle = (span.first + span.end) / 2;
    return length > 0 ? middle - (middle - start) * newLength / length : middle - newLength / 2;
}

// A picture that fits the span is centred in it; a longer one may move until an edge reaches the span's.
LONG Confine(PictureViewport::Span span, LONG start, LONG length)
{
    const LONG room = span.end - span.first;
    return length <= room ? span.first + (room - length) / 2 : std::clamp(start, span.end - length, span.first);
}

} // namespace

void PictureViewport::SetPicture(SIZE picture)
{
    m_picture = picture;
    const SIZE size = ZoomedSize();
    Place(RECT::At({KeepMiddle(Across(), m_rect.left, m_rect.Width(), size.cx), m_insets.top}, size));
}

void PictureViewport::SetZoom(int percent)
{
    m_percent = percent;
    const SIZE size = ZoomedSize();
    Place(RECT::At({KeepMiddle(Across(), m_rect.left, m_rect.Width(), size.cx),
                    KeepMiddle(Down(), m_rect.top, m_rect.Height(), size.cy)},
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
    m_rect = RECT::At({Confine(Across(), wanted.left, wanted.Width()), Confine(Down(), wanted.top, wanted.Height())},
                      wanted.Size());
}

PictureViewport::Span PictureViewport::Across() const
{
    return {0, m_display.cx};
}

PictureViewport::Span PictureViewport::Down() const
{
    return {m_insets.top, std::max(m_insets.top, m_display.cy - m_insets.bottom)};
}

} // namespace qv
