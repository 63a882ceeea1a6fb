// The images of Res_TileMatch.dll.
#pragma once

enum TILEMATCH_IMAGE {
    IDB_TILEMATCH_BKGND = 4001,
    /// Every picture side by side, and the same chosen.
    IDB_TILEMATCH_FACES = 4002,
    IDB_TILEMATCH_FACES_SELECTED = 4003,
    IDB_TILEMATCH_TIME_TRACK = 4004,
    IDB_TILEMATCH_TIME_THUMB = 4005,
    IDB_TILEMATCH_CURSOR = 4006,
    /// Grown along the time bar's track from its start to the thumb: the time that is left.
    IDB_TILEMATCH_TIME_FILL = 4007,
};
