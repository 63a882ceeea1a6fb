// The calendar program's layout, from TbCalendarUI.ini.
#pragma once

#include "apppub/calendar/calendar.h"
#include "skeleton/main_dialog.h"

struct CALENDAR_UI : PROGRAM_UI {
    static constexpr int kFewestYears = 150;
    static constexpr int kMostYears = 500;

    RECT YEAR_RECT;
    RECT MONTH_RECT;
    /// Empty for no button.
    RECT TODAY_BTN_RECT;
    WORD DISP_TOTAL_YEARS = kFewestYears;
    BYTE WIDEN_POPLIST = 0;
    /// Its places count from the client rectangle.
    CALENDAR_PARAM control;

    void Read(const CQV_Ini& ini);
};
