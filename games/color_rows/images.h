// The images of Res_ColorRows.dll.
#pragma once

enum COLORROWS_IMAGE {
    /// Every ball side by side, the vanishing one last.
    IDB_COLORROWS_BALLS = 4001,
    IDB_COLORROWS_BKGND = 4002,
    IDB_COLORROWS_BRONZE = 4004,
    IDB_COLORROWS_SILVER = 4005,
    IDB_COLORROWS_GOLD = 4006,
    /// The chosen ball's two blink pictures.
    IDB_COLORROWS_BLINK = 4007,
    IDB_COLORROWS_DIGITS = 4010,
    IDB_COLORROWS_NUMBER_BKGND = 4011,
    IDB_COLORROWS_PREVIEW_BKGND = 4012,
    IDB_COLORROWS_CURSOR = 4020,
};
