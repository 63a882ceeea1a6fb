// The equaliser's pictures in Res_AudioPlayer.dll.
#pragma once

// Resource numbers for the equaliser's bar, scale and tab bitmaps, which must match the DLL.
enum ADOEQ_IMAGE_ID {
    IDB_ADOEQ_BAR_THUMB = 4301,
    IDB_ADOEQ_BAR_FILL = 4302,
    IDB_ADOEQ_BAR_TRACK = 4303,
    IDB_ADOEQ_BAR_THUMB_FOCUSED = 4304,
    IDB_ADOEQ_SCALE = 4311,
    IDB_ADOEQ_TAB = 4321,
    IDB_ADOEQ_TAB_FOCUSED = 4322,
};
