// Which pictures of a list the thumbnail slots should hold while the list shows a given row: the visible
// ones first, then the rows below and the rows above, wrapping around the ends of the list.
#pragma once

#include <utility>
#include <vector>

namespace qv::pictures {

struct ThumbGrid {
    int columns = 1;     ///< K
    int bufferLines = 1; ///< L
    int linesAbove = 0;  ///< P
    int Slots() const { return columns * bufferLines; }
};

struct ThumbList {
    int folders = 0;  ///< F; they come first and have no thumbnails
    int pictures = 0; ///< N
    int Total() const { return folders + pictures; }
};

/// A first and a last item, both included; (-1, -1) is empty.
using ThumbRange = std::pair<int, int>;
inline constexpr ThumbRange kNoRange{-1, -1};

struct ThumbRanges {
    ThumbRange first = kNoRange;
    ThumbRange second = kNoRange;

    bool Holds(int item) const
    {
        const auto in = [item](ThumbRange range) { return item >= range.first && item <= range.second; };
        return in(first) || in(second);
    }
};

/// The items that should be in the slots while `firstVisible` is the first visible item.
ThumbRanges PlanThumbRanges(const ThumbGrid& grid, const ThumbList& list, int firstVisible);

/// The order of decoding for one pass, given the visible items; the visible items come before the
/// item -1, which marks where the list is to be told that they are done.
std::vector<int> PlanThumbOrder(const ThumbRanges& ranges, const ThumbList& list, int firstVisible, int secondRow,
                                int lastVisible);

} // namespace qv::pictures
