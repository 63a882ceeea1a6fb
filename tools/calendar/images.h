// The images of Res_Calendar.dll.
#pragma once

enum CALENDAR_IMAGE {
    IDB_CALENDAR_BKGND = 4001,
    IDB_CALENDAR_SELECTED_DAY = 4002,
    IDB_CALENDAR_DIGITS = 4003,
    /// The selected day while a selector or the button has the keys.
    IDB_CALENDAR_SELECTED_DAY_RESTING = 4004,
};
