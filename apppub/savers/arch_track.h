// The geometry of the arc along which a handle is dragged to unlock the keys.
#pragma once

#include "platform/types.h"

#include <optional>

namespace qv {

struct ArchTrack {
    POINT center;
    LONG radius = 0;
    POINT start;
    POINT goal;
    /// How far a finger may be off, along either axis.
    LONG tolerance = 0;

    bool Hits(POINT point, POINT target) const;
    /// The nearest point of the circle; nothing for its centre.
    std::optional<POINT> Project(POINT point) const;
    /// Where a returning handle is next: the larger its distance, and the smaller `slowness`, the longer the step.
    POINT StepBack(POINT handle, DWORD slowness) const;
};

} // namespace qv
