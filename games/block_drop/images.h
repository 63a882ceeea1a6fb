// The images of Res_BlockDrop.dll. Each pad key has its picture and its pressed picture.
#pragma once

enum BLOCKDROP_IMAGE {
    IDB_BLOCKDROP_BKGND = 4001,
    /// A block of each shape's colour side by side, in the order of the kinds.
    IDB_BLOCKDROP_BLOCK = 4002,
    /// The plate under a message in the well, grown to the message.
    IDB_BLOCKDROP_MESSAGE = 4005,
    IDB_BLOCKDROP_LEFT = 4011,
    IDB_BLOCKDROP_RIGHT = 4013,
    IDB_BLOCKDROP_TURN = 4015,
    IDB_BLOCKDROP_DOWN = 4017,
};
