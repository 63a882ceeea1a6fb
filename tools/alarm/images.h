// The images of the alarm settings.
#pragma once

/// In Res_Alarm.dll.
enum ALARM_IMAGE {
    IDB_ALARM_SWITCH = 4001,
    IDB_ALARM_TIME = 4002,
    IDB_ALARM_TONE = 4003,
    IDB_ALARM_SNOOZE = 4004,
    IDB_ALARM_VOLUME = 4005,
};

/// In the public image library.
enum CHECK_BOX_IMAGE {
    IDB_PUB_TICKED = 4081,
    IDB_PUB_UNTICKED = 4083,
};
