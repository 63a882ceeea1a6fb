/*
 * Works out, from item and column counts alone, where a step up or down leads and which icons
 * touch; a single row turns both steps into a wrapping walk.
 */
#include "core/lists/styles/icon_grid.h"

#include "core/lists/styles/icon_place.h"

namespace qv {

int IconGrid::Above(int icon) const
{
    if (count <= columns)
        return Wrap(icon - 1, count);
    if (icon >= columns)
        return icon - columns;
    // With 8 icons in 3 columns, 0 goes to slot 8, which is empty, so to 5; 1 goes to 6.
    const int inLastRow = (count - 1) / columns * columns + Wrap(icon - 1, columns);
    return inLastRow < count ? inLastRow : inLastRow - columns;
}

int IconGrid::Below(int icon) const
{
    if (count <= columns)
        return Wrap(icon + 1, count);
    return icon + columns < count ? icon + columns : Wrap(icon + 1, columns);
}

std::vector<int> IconGrid::Neighbors(int icon) const
{
    std::vector<int> neighbors;
    if (icon % columns > 0)
        neighbors.push_back(icon - 1);
    if (icon % columns < columns - 1 && icon + 1 < count)
        neighbors.push_back(icon + 1);
    if (icon >= columns)
        neighbors.push_back(icon - columns);
    if (icon + columns < count)
        neighbors.push_back(icon + columns);
    return neighbors;
}

} // namespace qv
