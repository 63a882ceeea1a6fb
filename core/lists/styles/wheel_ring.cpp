/*
 * Holds a ring of items as one slot offset plus a frame count within the current step, and turns
 * that into rectangles on an ellipse. Item i comes from slot m_firstSlot + i and glides to the
 * neighbour that the direction gives; Advance counts the frames and Snap commits the move when a
 * step is full. Places and Fitting both go through PlacesAt, so the overlap test sees the same
 * layout as the painter. Without slots there are no places.
 */
#include "core/lists/styles/wheel_ring.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace qv {
namespace {

constexpr int kFullTurn = 360;
constexpr int kHalfTurn = 180;
constexpr int kTop = 90;

int FramesPerStep(int framesPerTurn, int slots)
{
    // Rounds to the nearest whole number, so a turn may last a little longer or shorter than
    // asked: 100 frames on 8 slots give 104 / 8 = 13 a step, 104 in all. 3 frames on 8 slots give
    // 0, which the callers refuse.
    return (framesPerTurn + slots / 2) / slots;
}

/// 1 when both values lie above `middle`, -1 when both lie below, else 0.
int CommonSide(int first, int second, int middle)
{
    return (std::min(first, second) > middle) - (std::max(first, second) < middle);
}

/// The sign of a distance beyond the threshold, else 0.
int Movement(int distance, int threshold)
{
    return (distance > threshold) - (distance < -threshold);
}

} // namespace

bool WheelRing::SetSlots(std::span<const WORD> angles, int frontAngle)
{
    const int count = static_cast<int>(angles.size());
    if (count == 0 || FramesPerStep(m_framesPerTurn, count) <= 0)
        return false;

    m_angles.clear();
    for (const WORD angle : angles)
        m_angles.push_back(angle % kFullTurn);
    m_frontAngle = frontAngle;
    m_framesPerStep = FramesPerStep(m_framesPerTurn, count);
    Snap(0);
    return true;
}

void WheelRing::SetFramesPerTurn(int frames)
{
    if (Count() > 0) {
        const int framesPerStep = FramesPerStep(frames, Count());
        if (framesPerStep <= 0)
            return;
        // Keeps the share of the step already done: frame 30 of 45 becomes frame 10 of 15.
        // Rounding down keeps it below the new step length.
        m_frameInStep = m_frameInStep * framesPerStep / m_framesPerStep;
        m_framesPerStep = framesPerStep;
    }
    m_framesPerTurn = frames;
}

void WheelRing::SetDirection(WHEEL_DIRECTION direction)
{
    if (direction == m_direction)
        return;
    if (m_frameInStep > 0) {
        // The slot the items were heading for is now the one they come from.
        m_firstSlot = Wrap(m_firstSlot + Step(), Count());
        // The same place seen from the other end: 10 frames of 45 from slot 2 towards 3 are 35
        // frames from 3 towards 2. Step() above must still see the old direction.
        m_frameInStep = m_framesPerStep - m_frameInStep;
    }
    m_direction = direction;
}

void WheelRing::Advance()
{
    if (Count() > 0 && ++m_frameInStep >= m_framesPerStep)
        Snap(Step());
}

void WheelRing::Snap(int slots)
{
    m_firstSlot = Wrap(m_firstSlot + slots, Count());
    m_frameInStep = 0;
}

int WheelRing::ItemOnFirstSlot() const
{
    return Wrap(-m_firstSlot, Count());
}

double WheelRing::AngleOf(int item, int frameInStep) const
{
    const double from = m_angles[Wrap(m_firstSlot + item, Count())];
    double way = m_angles[Wrap(m_firstSlot + item + Step(), Count())] - from;
    // Takes the short way round: from 350 to 10 the difference is -340, which becomes 20. The full
    // turn added before fmod brings a sum below 0 into range, so -5 gives 355.
    if (std::abs(way) > kHalfTurn)
        way -= std::copysign(kFullTurn, way);
    return std::fmod(from + way * frameInStep / m_framesPerStep + kFullTurn, kFullTurn);
}

int WheelRing::FrameAt(double angle, int frames) const
{
    if (m_frontAngle != WHEEL_FRONT_AT_BOTTOM)
        return 0;
    const double fromTop = std::abs(std::remainder(angle - kTop, kFullTurn));
    // With five sizes the top gives 0, the sides 90 * 5 / 180 = 2 and the bottom 5, which the
    // minimum brings back to the last index, 4.
    return std::min(static_cast<int>(fromTop * frames) / kHalfTurn, frames - 1);
}

IconPlaces WheelRing::Places(SIZE wheel, FrameSizes sizes) const
{
    return PlacesAt(wheel, sizes, m_frameInStep);
}

FrameSizes WheelRing::Fitting(SIZE wheel, FrameSizes sizes) const
{
    while (sizes.size() > 1 && OverlapOnTheWay(wheel, sizes))
        sizes = sizes.first(sizes.size() - 1);
    return sizes;
}

bool WheelRing::OverlapOnTheWay(SIZE wheel, FrameSizes sizes) const
{
    // Every frame of one step, since each step of the turn passes through the same places.
    for (int frame = 0; frame < m_framesPerStep; ++frame) {
        if (Overlap(PlacesAt(wheel, sizes, frame)))
            return true;
    }
    return false;
}

IconPlaces WheelRing::PlacesAt(SIZE wheel, FrameSizes sizes, int frameInStep) const
{
    IconPlaces places;
    if (sizes.empty() || sizes.back().cx == 0)
        return places;

    // Leaves room for the largest icon: in a wheel 200 wide with icons up to 40 the radius is 80,
    // and 100 + 80 + 20 just reaches the edge. A size dropped by Fitting therefore changes the
    // radii too.
    const SIZE radii{(wheel.cx - sizes.back().cx) / 2, (wheel.cy - sizes.back().cy) / 2};
    for (int item = 0; item < Count(); ++item) {
        const double angle = AngleOf(item, frameInStep);
        const int frame = FrameAt(angle, static_cast<int>(sizes.size()));
        const SIZE size = sizes[frame];
        const POINT centred{wheel.cx / 2 - size.cx / 2, wheel.cy / 2 - size.cy / 2};
        places.push_back({item, frame, RECT::At(centred + PointOnEllipse(radii, angle), size)});
    }
    return places;
}

bool Overlap(const IconPlaces& places)
{
    for (auto place = places.begin(); place != places.end(); ++place) {
        for (auto other = std::next(place); other != places.end(); ++other) {
            if (!place->rect.Intersection(other->rect).IsEmpty())
                return true;
        }
    }
    return false;
}

IconPlaces BackToFront(IconPlaces places)
{
    std::ranges::stable_sort(places, [](const IconPlace& a, const IconPlace& b) {
        return std::tie(a.frame, a.rect.top) < std::tie(b.frame, b.rect.top);
    });
    return places;
}

int FrontItemAt(const IconPlaces& places, POINT point)
{
    const IconPlaces drawn = BackToFront(places);
    // Searches from the last one drawn, so a hit goes to the icon seen on top.
    const auto front = std::ranges::find_if(drawn.rbegin(), drawn.rend(),
                                            [&](const IconPlace& place) { return place.rect.Contains(point); });
    return front == drawn.rend() ? -1 : front->item;
}

POINT PointOnEllipse(SIZE radii, double angle)
{
    if (radii.cx <= 0 || radii.cy <= 0)
        return {0, 0};
    const double cosine = std::cos(angle * std::numbers::pi / kHalfTurn);
    const double sine = std::sin(angle * std::numbers::pi / kHalfTurn);
    // The polar form, so `angle` is the true direction from the centre: radii 80 and 40 at 45
    // degrees give a distance of 50.6 and the point (35, -35).
    const double distance = static_cast<double>(radii.cx) * radii.cy / std::hypot(radii.cy * cosine, radii.cx * sine);
    return {static_cast<LONG>(distance * cosine), static_cast<LONG>(-distance * sine)};
}

std::optional<WHEEL_DIRECTION> SwipeDirection(POINT from, POINT to, POINT centre, SIZE threshold)
{
    // Positive is clockwise: leftwards below the centre, or downwards to its right.
    int spin = -Movement(to.x - from.x, threshold.cx) * CommonSide(from.y, to.y, centre.y);
    if (spin == 0)
        spin = Movement(to.y - from.y, threshold.cy) * CommonSide(from.x, to.x, centre.x);
    if (spin == 0)
        return std::nullopt;
    return spin > 0 ? WHEEL_TO_NEXT_SLOT : WHEEL_TO_PREVIOUS_SLOT;
}

} // namespace qv
