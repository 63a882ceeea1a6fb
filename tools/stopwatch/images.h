// The images of Res_StopWatch.dll. An icon's first id is followed by its focused and disabled pictures.
#pragma once

enum STOPWATCH_IMAGE {
    IDB_STOPWATCH_BKGND = 4001,
    IDB_STOPWATCH_START = 4011,
    IDB_STOPWATCH_STOP = 4013,
    IDB_STOPWATCH_RESET = 4021,
    IDB_STOPWATCH_LAP = 4031,
    IDB_STOPWATCH_ROW = 4041,
    IDB_STOPWATCH_ROW_FOCUSED = 4042,
    IDB_STOPWATCH_DIGITS = 4051,
};
