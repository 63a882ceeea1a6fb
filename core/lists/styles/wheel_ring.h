// The turning ring of the wheel: which slot each item is on, how far it has glided towards the next,
// and where that is on the ellipse. Angles are in degrees: 0 right, 90 top, 180 left, 270 bottom.
#pragma once

#include "core/lists/styles/icon_place.h"

#include <optional>

enum WHEEL_DIRECTION {
    WHEEL_TO_PREVIOUS_SLOT = 0,
    WHEEL_TO_NEXT_SLOT = 1,
};

/// With the front here, icons grow as they come nearer; with any other, all are of the smallest size.
inline constexpr int WHEEL_FRONT_AT_BOTTOM = 270;

namespace qv {

class WheelRing {
public:
    /// False, and no change, when a turn has too few frames for so many slots.
    bool SetSlots(std::span<const WORD> angles, int frontAngle);
    /// Ignored when that is too few for the slots.
    void SetFramesPerTurn(int frames);
    int FramesPerTurn() const { return m_framesPerTurn; }

    /// Turns round where it stands.
    void SetDirection(WHEEL_DIRECTION direction);
    /// Glides on by one frame.
    void Advance();
    /// Moves every item by whole slots and brings it to rest there.
    void Snap(int slots);
    int ItemOnFirstSlot() const;

    IconPlaces Places(SIZE wheel, FrameSizes sizes) const;
    /// The sizes that a ring of so many slots can show: a crowded one does without its largest, as many as it
    /// must for no icon to cover another, at rest or while the ring turns (with the smallest alone, the slots
    /// decide).
    FrameSizes Fitting(SIZE wheel, FrameSizes sizes) const;
    /// Whether two icons of these sizes cover each other anywhere on the way from one slot to the next.
    bool OverlapOnTheWay(SIZE wheel, FrameSizes sizes) const;

private:
    int Count() const { return static_cast<int>(m_angles.size()); }
    int Step() const { return m_direction == WHEEL_TO_NEXT_SLOT ? 1 : -1; }
    IconPlaces PlacesAt(SIZE wheel, FrameSizes sizes, int frameInStep) const;
    double AngleOf(int item, int frameInStep) const;
    int FrameAt(double angle, int frames) const;

    std::vector<double> m_angles;
    int m_frontAngle = 0;
    int m_framesPerTurn = 360;
    int m_framesPerStep = 360;
    int m_frameInStep = 0;
    int m_firstSlot = 0; ///< the slot of item 0
    WHEEL_DIRECTION m_direction = WHEEL_TO_NEXT_SLOT;
};

/// The places in the order they are drawn: the back of the ring first, so that nearer icons cover those
/// behind them. Smaller frames are further back and, of equal ones, the higher on the screen.
IconPlaces BackToFront(IconPlaces places);
/// Whether any two of the icons cover each other.
bool Overlap(const IconPlaces& places);
/// The item of the icon in front at the point, or -1.
int FrontItemAt(const IconPlaces& places, POINT point);

/// The point of an ellipse around (0, 0) in the direction of `angle`; y grows downwards.
POINT PointOnEllipse(SIZE radii, double angle);

/// The way a swipe spins a wheel; nothing when it is too short or passes across the centre.
std::optional<WHEEL_DIRECTION> SwipeDirection(POINT from, POINT to, POINT centre, SIZE threshold);

} // namespace qv
