// The images of Res_BlockDrop.dll. Each pad key has its picture and its pressed picture.
#pragma once

enum BLOCKDROP_IMAGE {
    IDB_BLOCKDROP_BKGND = 4001,
    IDB_BLOCKDROP_BLOCK = 4002,
    IDB_BLOCKDROP_LEFT = 4011,
    IDB_BLOCKDROP_RIGHT = 4013,
    IDB_BLOCKDROP_TURN = 4015,
    IDB_BLOCKDROP_DOWN = 4017,
};
