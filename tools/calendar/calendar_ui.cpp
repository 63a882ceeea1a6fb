/*
 * Fills the layout from two sections: CALENDAR gives the dialog's own rectangles and many of the
 * calendar control's parameters, LUNAR_INFO further ones for the control. Selector rectangles
 * without a height take one from the core layout, so g_pCoreUI has to be set before Read() runs.
 */
#include "tools/calendar/calendar_ui.h"

#include "core/state/core_ui.h"

void CALENDAR_UI::Read(const CQV_Ini& ini)
{
    // In the order of the indices of control.colors; a new colour needs its key at the same place
    // here.
    constexpr std::string_view kColorKeys[CALENDAR_COLOR_COUNT] = {"WEEK_TTL_CL", "NEWDAY_CL",  "LUNARDAY_CL",
                                                                   "HOLIDAY_CL",  "SEL_DAY_CL", "DETAIL_INFO_CL"};

    const auto calendar = ini.Section("CALENDAR");
    const auto readSelector = [&](std::string_view key) {
        RECT rect = ReadRect(calendar, key);
        if (rect.Height() == 0)
            rect.bottom += g_pCoreUI->PRGBAR.BTN_SIZE.cy;
        return rect;
    };
    ReadHead(calendar);
    YEAR_RECT = readSelector("YEAR_RECT");
    MONTH_RECT = readSelector("MONTH_RECT");
    calendar.Read("DAY_RECT", control.panel);
    // Read without the height rule of readSelector, because an empty rectangle has to stay empty
    // to mean no button.
    TODAY_BTN_RECT = ReadRect(calendar, "TODAY_BTN_RECT");
    calendar.Read("WEEK_TTL_POS", control.titlePos);
    calendar.Read("WEEK_FIRST_DAY", control.firstDayOfWeek);
    calendar.Read("CONTENT_POS", control.gridPos);
    calendar.Read("DAY_SIZE", control.cellSize);
    calendar.Read("DAY_MARGIN", control.cellMargin);
    calendar.Read("LUNARDAY_SIZE", control.lunarSize);
    for (int color = 0; color < CALENDAR_COLOR_COUNT; ++color)
        calendar.ReadColor(kColorKeys[color], control.colors[color]);
    calendar.Read("TXT_FSIZE", control.fontSizes);
    calendar.Read("DISP_TOTAL_YEARS", DISP_TOTAL_YEARS, Clamp{kFewestYears, kMostYears});
    calendar.Read("WIDEN_POPLIST", WIDEN_POPLIST);

    const auto lunar = ini.Section("LUNAR_INFO");
    lunar.Read("LUNARINFO_RECT", control.infoArea);
    lunar.Read("LUNARINFO_POS_X", control.infoX);
    lunar.Read("LUNARINFO_POS_Y", control.infoY);
    lunar.Read("LUNARINFO_SIZE_CX", control.infoWidth);
    lunar.Read("LUNARINFO_SIZE_CY", control.infoHeight);
    lunar.Read("ONLY_SUPPORT_CHINESE", control.chineseOnly);
}
