// The images of Res_Box.dll.
#pragma once

enum BOX_IMAGE {
    /// Eight tiles side by side, one for each kind of cell.
    IDB_BOX_TILES = 4001,
};
