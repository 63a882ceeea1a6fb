// The film strip of the photo bar: a few slots onto a circular list, with the focused item in the middle.
#pragma once

#include "core/lists/styles/icon_place.h"

namespace qv {

struct PhotoStrip {
    RECT bar{};
    int itemCount = 0;
    std::span<const WORD> slotFrames; ///< the frame of each slot; at least one
    FrameSizes sizes;

    /// One step of the move that brings the next or previous item to the middle.
    struct Move {
        bool forward = true;
        int step = 0; ///< 1 to `steps`
        int steps = 0;
        int shift = 0; ///< pixels that the strip has travelled
    };

    IconPlaces AtRest(int focus) const;
    /// One icon more than at rest: the one that is coming in.
    IconPlaces Moving(int focus, const Move& move) const;
    /// The steps of one move. `percents` holds the share of the way for each step and for the arrival;
    /// when all are 0 the steps are even.
    std::vector<Move> Moves(bool forward, std::span<const WORD> percents) const;
    /// The single moves from one focus to an item in view; negative is backwards.
    int Distance(int from, int to) const;

private:
    int Slots() const { return static_cast<int>(slotFrames.size()); }
    int TotalWidth() const;
    int Gap() const;
    int Origin() const;
    IconPlaces Arrange(int firstItem, int x, std::span<const WORD> frames) const;
};

} // namespace qv
