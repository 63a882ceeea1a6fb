/*
 * Sums up a pen stroke while its points arrive, then reads its kind and final speed from what was
 * kept. Add updates the bounds and the enclosed area for every point, while the trail holds just
 * the latest 64. Classify works on those sums and the two ends, FinalSpeed on the trail. Add needs
 * a stroke built from a down point, since it continues from the newest point in the trail.
 */
#include "core/state/stroke.h"

#include "platform/kernel/clock.h"

#include <cstdlib>

namespace qv {
namespace {

/// The final speed is the mean over this time, which evens out the panel's jitter.
constexpr DWORD kSpeedWindowMs = 100;

} // namespace

Stroke::Stroke(TouchPoint down) : m_down(down), m_lowest(down.point), m_highest(down.point)
{
    m_trail.Add(down);
}

void Stroke::Add(TouchPoint next)
{
    // The cross product is twice the signed area of the triangle that two neighbouring points form
    // with the down point. With y running down, (0,0), (10,0), (10,10) gives 10*10 - 10*0 = 100,
    // so clockwise is positive. The previous point must be read before the new one joins the
    // trail.
    const POINT from = m_trail.Back().point - m_down.point;
    const POINT to = next.point - m_down.point;
    m_doubleArea += std::int64_t{from.x} * to.y - std::int64_t{to.x} * from.y;
    m_lowest = {std::min(m_lowest.x, next.point.x), std::min(m_lowest.y, next.point.y)};
    m_highest = {std::max(m_highest.x, next.point.x), std::max(m_highest.y, next.point.y)};
    m_trail.Add(next);
}

SIZE Stroke::MaxOffset() const
{
    const POINT before = m_down.point - m_lowest;
    const POINT after = m_highest - m_down.point;
    return {std::max(before.x, after.x), std::max(before.y, after.y)};
}

bool Stroke::StayedWithin(SIZE tolerance) const
{
    const SIZE offset = MaxOffset();
    return offset.cx <= tolerance.cx && offset.cy <= tolerance.cy;
}

bool Stroke::IsCircle(SIZE smallest) const
{
    const POINT extent = m_highest - m_lowest;
    if (extent.x < smallest.cx || extent.y < smallest.cy)
        return false;
    const std::int64_t area = std::abs(m_doubleArea) / 2;
    const std::int64_t box = std::int64_t{extent.x} * extent.y;
    const POINT gap = m_trail.Back().point - m_down.point;
    // A circle fills nearly four fifths of its box; a hook or a U may too, but their ends lie apart.
    const bool closes = std::abs(gap.x) <= extent.x * 2 / 3 && std::abs(gap.y) <= extent.y * 2 / 3;
    // The second test is for more than one turn with the ends apart: one and a half turns of an
    // ellipse 160 by 120 sweep about 22600, more than the box of 19200.
    return (closes && area > box / 2) || area > box;
}

GESTURE_TYPE Stroke::Classify(const CORE_UI::Gesture& limits, bool withCircles) const
{
    if (IsEmpty() || StayedWithin(limits.MOVE_MIN_OFFSET))
        return GESTURE_NO_STROKE;
    if (withCircles && IsCircle(limits.CIRCLE_MIN_SIZE))
        return m_doubleArea > 0 ? GESTURE_CLOCKWISE : GESTURE_ANTI_CLOCKWISE;

    const POINT way = m_trail.Back().point - m_down.point;
    if (std::abs(way.x) > std::abs(way.y)) {
        if (std::abs(way.x) >= limits.SLIDE_MIN_OFFSET.cx)
            return way.x < 0 ? GESTURE_LEFT : GESTURE_RIGHT;
    } else if (std::abs(way.y) >= limits.SLIDE_MIN_OFFSET.cy) {
        return way.y < 0 ? GESTURE_UP : GESTURE_DOWN;
    }
    return GESTURE_NONE;
}

std::optional<LONG> Stroke::FinalSpeed(bool vertical) const
{
    if (IsEmpty())
        return {};
    const TouchPoint last = m_trail.Back();
    TouchPoint first = last;
    for (std::size_t age = 1; age < m_trail.Size(); ++age) {
        const TouchPoint earlier = m_trail.Back(age);
        // The window ends the search only once a point with another time is found: after a move at
        // 10 ms and an up at 310 ms, the move still counts. The unsigned difference stays right
        // when the tick count wraps.
        if (first.time != last.time && last.time - earlier.time > kSpeedWindowMs)
            break;
        first = earlier;
    }

    const LONG distance = vertical ? last.point.y - first.point.y : last.point.x - first.point.x;
    // Comes before the time check, so an instant tap has speed 0 and not an unknown one.
    if (distance == 0)
        return 0;
    if (first.time == last.time)
        return {};
    return static_cast<LONG>(distance * std::int64_t{kMsPerSecond} / (last.time - first.time));
}

} // namespace qv
