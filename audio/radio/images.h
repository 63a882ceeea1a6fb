// The images of Res_FMPlayer.dll. A button's first id is followed by its focused picture.
#pragma once

enum FMPLY_IMAGE {
    IDB_FMPLY_BKGND = 4001,
    IDB_FMPLY_SEARCH = 4031,
    IDB_FMPLY_SEARCHING = 4033,
    IDB_FMPLY_DELETE = 4041,
    IDB_FMPLY_RECORD = 4051,
    IDB_FMPLY_RECORDING = 4053,
    // The state icon, smaller than the buttons whose meaning it shares.
    IDB_FMPLY_STATE_SEARCHING = 4035,
    IDB_FMPLY_STATE_RECEIVING = 4055,
    IDB_FMPLY_STATE_RECORDING = 4056,
    IDB_FMPLY_STATE_SILENT = 4057,
    IDB_FMPLY_TUNE_UP = 4061,
    IDB_FMPLY_TUNE_DOWN = 4063,
    IDB_FMPLY_PREV_CHANNEL = 4071,
    IDB_FMPLY_NEXT_CHANNEL = 4073,
    IDB_FMPLY_TO_BKGND = 4091,
    IDB_FMPLY_TRANS_FREQ = 4093,
    /// The digits "0123456789." of the frequency, side by side.
    IDB_FMPLY_DIGITS = 4111,
    IDB_FMPLY_SCALE_POINTER = 4121,
    /// The track the pointer moves along, grown to the scale's width by repeating its middle column.
    IDB_FMPLY_SCALE_TRACK = 4122,
    IDB_FMPLY_CHANNEL_SHOWN = 4131,
    IDB_FMPLY_REGION = 4141,
    /// The digits and signs "0123456789.:-/".
    IDB_FMPLY_DIGITS_AND_SIGNS = 4281,
    IDB_FMPLY_POP_MENU = 4321,
};
