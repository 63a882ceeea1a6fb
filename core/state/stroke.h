// One stroke of the pen, and what its shape says. It is plain data, so it can lie in shared memory.
#pragma once

#include "core/state/core_ui.h"
#include "core/state/gesture.h"
#include "core/state/ring.h"

#include <optional>

namespace qv {

struct TouchPoint {
    POINT point;
    DWORD time = 0;
};

class Stroke {
public:
    using Trail = Ring<TouchPoint, 64>;

    Stroke() = default;
    explicit Stroke(TouchPoint down);

    void Add(TouchPoint next);

    bool IsEmpty() const { return m_trail.Size() == 0; }
    TouchPoint Down() const { return m_down; }
    /// The latest points, among them those of the down and the up.
    const Trail& Points() const { return m_trail; }
    SIZE MaxOffset() const;
    bool StayedWithin(SIZE tolerance) const;

    GESTURE_TYPE Classify(const CORE_UI::Gesture& limits, bool withCircles) const;
    /// In pixels a second; nothing when it cannot be told.
    std::optional<LONG> FinalSpeed(bool vertical) const;

private:
    bool IsCircle(SIZE smallest) const;

    TouchPoint m_down;
    Trail m_trail;
    // The shape is summed up point by point, since a long stroke outgrows the trail.
    POINT m_lowest;
    POINT m_highest;
    /// Twice the area that the stroke encloses, positive when it runs clockwise.
    std::int64_t m_doubleArea = 0;
};

} // namespace qv
