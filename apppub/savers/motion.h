// How things move on the screen savers: drifting between the edges, and dropping into place.
#pragma once

#include "platform/types.h"

#include <array>
#include <vector>

namespace qv {

/// Drifts in straight lines and bounces off the edges, a little differently each time.
class Drifter {
public:
    struct Manner {
        /// It sets out at least this many degrees off the axes.
        int axisGap = 0;
        /// A bounce turns it by one of this many whole degrees, from 5 to the left downwards.
        int deflections = 1;
    };
    static constexpr Manner kBubble{.axisGap = 10, .deflections = 11};
    static constexpr Manner kClock{.axisGap = 20, .deflections = 20};

    /// The least and the greatest speed, in pixels a step.
    using Speeds = std::array<WORD, 2>;

    /// It keeps between (0, 0) and `limit`.
    Drifter(POINT start, POINT limit, Speeds speeds, Manner manner);
    /// Somewhere on `screen` that is two steps away from its edges.
    static POINT RandomStart(POINT limit, SIZE screen, Speeds speeds);

    void Step();
    POINT Position() const { return m_position; }

private:
    void ChooseSpeed();

    POINT m_limit;
    POINT m_position;
    Speeds m_speeds;
    Manner m_manner;
    int m_angle = 0;
    int m_speed = 0;
};

/// The direction after meeting the edge that `position` lies on. Angles are degrees, counter-clockwise from the right.
int Reflected(int angle, POINT position, POINT limit);

/// The heights of a fall that quickens or a rise that slows down. Empty unless there are 2 to 30 frames.
std::vector<int> GetTopPosList(int from, int to, int frames);

} // namespace qv
