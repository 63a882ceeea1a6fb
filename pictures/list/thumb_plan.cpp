/*
 * Works out which items fill the slots, as at most two runs, and in what order to decode them. It
 * is plain arithmetic on item numbers and keeps no state.
 */
#include "pictures/list/thumb_plan.h"

#include <algorithm>

namespace qv::pictures {

ThumbRanges PlanThumbRanges(const ThumbGrid& grid, const ThumbList& list, int firstVisible)
{
    const int F = list.folders, T = list.Total(), S = grid.Slots(), K = grid.columns, P = grid.linesAbove;
    ThumbRanges ranges;
    // Every picture fits, so all are wanted: downwards from the top row first, then those above
    // it.
    if (S >= list.pictures) {
        ranges.first = {firstVisible, T - 1};
        if (firstVisible > F)
            ranges.second = {F, firstVisible - 1};
        return ranges;
    }

    const int f = std::max(firstVisible, F);
    if (f < F + K * P) {
        // The rows above the top wrap to the end of the list.
        const int k = K * (P - (f - F) / K);
        // With F = 2, T = 102, K = 4, S = 24, P = 2 and first item 6, k is 4: items 2 to 21 and 98
        // to 101.
        ranges.first = {F, F + S - k - 1};
        ranges.second = {T - k, T - 1};
        return ranges;
    }
    ranges.first = {f - K * P, f - K * P + S - 1};
    if (ranges.first.second >= T) {
        // In the same list, first item 90 gives 82 to 105, which becomes 82 to 101 and 2 to 5.
        ranges.second = {F, ranges.first.second - T + F};
        ranges.first.second = T - 1;
    }
    return ranges;
}

std::vector<int> PlanThumbOrder(const ThumbRanges& ranges, const ThumbList& list, int firstVisible, int secondRow,
                                int lastVisible)
{
    const int F = list.folders;
    std::vector<int> order;
    const auto add = [&](int from, int to) {
        for (int item = from; item <= to; ++item)
            order.push_back(item);
    };
    // The limits skip folders. An item may come twice; DecodeOnePicture passes over the repeat.
    add(std::max(secondRow, F), std::max(lastVisible, F));
    if (firstVisible < secondRow)
        add(std::max(firstVisible, F), std::max(secondRow - 1, F));
    order.push_back(-1);
    add(std::max(lastVisible + 1, F), ranges.first.second);
    if (ranges.first.first < firstVisible)
        add(ranges.first.first, firstVisible - 1);
    if (ranges.second != kNoRange)
        add(ranges.second.first, ranges.second.second);
    return order;
}

} // namespace qv::pictures
