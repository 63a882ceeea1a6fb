// Where a stage lies in the game area and how large its cells are. The stage's outer walls, and the cells
// outside it, look like the masonry that covers the whole screen, so what the player sees of a stage is
// its room: the cells from the first to the last that are neither wall nor outside, both ways. The room
// is centred in the area in cells as large as the area leaves room for.
#pragma once

#include "games/box/box_board.h"
#include "platform/types.h"

namespace qv::box {

/// The room's first cell and its size in cells; empty for a stage of walls only.
struct Room {
    Cell first;
    int columns = 0;
    int rows = 0;

    bool Holds(Cell cell) const
    {
        return cell.column >= first.column && cell.row >= first.row && cell.column < first.column + columns
               && cell.row < first.row + rows;
    }
};

Room RoomOf(const BoxBoard& board);

struct Field {
    SIZE cell{};
    /// The stage's top-left corner, relative to the area's: off the area where outer walls lie past it.
    POINT origin{};
};

/// Cells steps of this many pixels, so that the tiles' bricks keep whole pixels.
inline constexpr LONG kCellStep = 8;
/// The largest cell, in times the least one.
inline constexpr LONG kMostTimesTheLeastCell = 2;

/// The largest cell from `least` (the layout's tile, by which a stage is found to fit) up to twice it,
/// in steps of kCellStep and of the tile's shape, in which the room fits `area`; the room centred in it.
Field LayOut(const BoxBoard& board, SIZE area, SIZE least);

} // namespace qv::box
