// Who is next to whom in the icon list's grid, which is filled row by row.
#pragma once

#include <vector>

namespace qv {

struct IconGrid {
    int count = 0;
    int columns = 1;

    /// Up from the top row and down from the bottom row walk the grid column by column.
    int Above(int icon) const;
    int Below(int icon) const;
    /// The icons that share an edge with this one.
    std::vector<int> Neighbors(int icon) const;
};

} // namespace qv
