// The pictures of the play screen in the player's resource library.
#pragma once

enum ADOPLY_PLAY_IMAGE : UINT {
    IDB_ADOPLY_BKGND = 4101, ///< a skin's own picture of the whole screen
    IDB_ADOPLY_PLAY = 4111,  ///< normal, focused
    IDB_ADOPLY_STOP = 4113,
    IDB_ADOPLY_PAUSE = 4115,
    IDB_ADOPLY_STOP_DISABLED = 4117,
    IDB_ADOPLY_SEEK_PREV = 4121,
    IDB_ADOPLY_SEEK_NEXT = 4123,
    IDB_ADOPLY_PREV = 4131,
    IDB_ADOPLY_NEXT = 4133,
    IDB_ADOPLY_REPEAT_NONE = 4141, ///< two for each repeat mode
    IDB_ADOPLY_AB_MARK_A = 4161,
    IDB_ADOPLY_AB_MARK_B = 4162,
    IDB_ADOPLY_AB_NONE = 4163, ///< two for each A-B state
    IDB_ADOPLY_EQ = 4181,
    IDB_ADOPLY_FM = 4191,
    IDB_ADOPLY_WAVE_BKGND = 4221,
    IDB_ADOPLY_COVER = 4231, ///< the cover of a track without a picture
    IDB_ADOPLY_MENU = 4331,  ///< the equaliser's tabs hold 4321 and 4322
};
