// The stopwatch's layout, from TbStopWatchUI.ini.
#pragma once

#include "skeleton/main_dialog.h"

struct STOPWATCH_UI : PROGRAM_UI {
    /// One of the three panels. What lies on it is placed from its corner.
    struct Area {
        RECT BKGND_RECT;
        BYTE style = DLG_BKGND_NONE;

        RECT ReadRect(const qv::IniSection& section, std::string_view key) const;
    };

    struct : Area {
        RECT START_BTN_RECT;
        RECT RESET_BTN_RECT;
        RECT GET_BTN_RECT;
        BYTE ICON_MODE = 0;
        QV_SIZE ICON_SIZE;
        QV_TXT_PARAM ICON_TXT_PARAM;
    } CONSOLE;
    /// The screen stays on while the program runs, not only while the watch does.
    BYTE UNSUPPORT_SCRSVR = 0;

    struct : Area {
        RECT TIME_RECT;
        BYTE TIME_FROM_IMAGE = 0;
        QV_TXT_PARAM TIME_TXT_PARAM;
        DWORD TIME_OUT = 0;
    } TIME_SHOW;

    struct : Area {
        RECT LIST_RECT;
        QV_TXT_PARAM TXT_PARAM;
        WORD ITEM_CY = 0;
        WORD MAX_NUM = 0;
        /// All rows are there from the start, and laps fill them in turn.
        BYTE IS_STATIC_ALC = 0;
    } TIME_LIST;

    void Read(const CQV_Ini& ini);
};
