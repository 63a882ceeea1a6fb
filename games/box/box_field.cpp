/*
 * RoomOf scans the board for a bounding box; LayOut turns that into a cell size, then a corner.
 */
#include "games/box/box_field.h"

#include <algorithm>

namespace qv::box {

Room RoomOf(const BoxBoard& board)
{
    // The bounds start inside out: the first room cell sets all four, and right stays -1 without
    // one.
    int left = board.Columns(), top = board.Rows(), right = -1, bottom = -1;
    for (int row = 0; row < board.Rows(); ++row) {
        for (int column = 0; column < board.Columns(); ++column) {
            const WORD cell = board.At({column, row});
            if (cell == BOX_WALL || cell == BOX_OUTSIDE)
                continue;
            left = std::min(left, column);
            right = std::max(right, column);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    if (right < 0)
        return {};
    return {{left, top}, right - left + 1, bottom - top + 1};
}

Field LayOut(const BoxBoard& board, SIZE area, SIZE least)
{
    if (least.cx <= 0 || least.cy <= 0)
        return {least, {}};
    Room room = RoomOf(board);
    // The 1 keeps the divisions below off zero.
    if (room.columns == 0)
        room = {{0, 0}, std::max(board.Columns(), 1), std::max(board.Rows(), 1)};
    // The tile's shape is kept: the widest cell that the area's width and height both leave room for.
    const LONG wide = std::min(area.cx / room.columns, area.cy / room.rows * least.cx / least.cy);
    // The least width wins over the area: with 48, 12 columns in 560 give 46, stepped to 40,
    // raised to 48, and the room overhangs by 8 each side.
    const LONG width = std::clamp(wide / kCellStep * kCellStep, least.cx, kMostTimesTheLeastCell * least.cx);
    const SIZE cell{width, width * least.cy / least.cx};
    // The corner is the board's, so cells before the room are subtracted.
    return {cell,
            {(area.cx - room.columns * cell.cx) / 2 - room.first.column * cell.cx,
             (area.cy - room.rows * cell.cy) / 2 - room.first.row * cell.cy}};
}

} // namespace qv::box
