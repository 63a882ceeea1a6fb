// The images of Res_AudioRec.dll. A button's first id is followed by its focused picture.
#pragma once

enum ADOREC_IMAGE {
    IDB_ADOREC_BKGND = 4001,
    IDB_ADOREC_RECORD = 4101,
    IDB_ADOREC_RECORD_ACTIVE = 4103,
    IDB_ADOREC_PLAY = 4111,
    IDB_ADOREC_PLAY_ACTIVE = 4113,
    IDB_ADOREC_STOP = 4121,
    // The state icon's own pictures, for a layout with STATE_ICON_SPECIAL_RES.
    IDB_ADOREC_STATE_READY = 4131,
    IDB_ADOREC_STATE_RECORDING = 4132,
    IDB_ADOREC_STATE_REC_PAUSED = 4133,
    IDB_ADOREC_STATE_PLAYING = 4134,
    IDB_ADOREC_STATE_PLAY_PAUSED = 4135,
    IDB_ADOREC_DELETE = 4141,
    IDB_ADOREC_RENAME = 4143,
    IDB_ADOREC_ATTRIBUTE = 4145,
    IDB_ADOREC_QUALITY = 4151,
    // The time bar: its thumb, track and filled track, and the ground of its times.
    IDB_ADOREC_PROG_THUMB = 4161,
    IDB_ADOREC_PROG_TRACK = 4162,
    IDB_ADOREC_PROG_FILL = 4163,
    IDB_ADOREC_PROG_TEXT = 4171,
    IDB_ADOREC_WAVE_BKGND = 4175,
    IDB_ADOREC_EMPTY_LIST = 4176, ///< in the middle of the list while there is no recording
    IDB_ADOREC_POP_MENU = 4321,
};
