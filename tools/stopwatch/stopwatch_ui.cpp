/*
 * Reads the stopwatch's layout from three sections of the ini file. The file gives places inside a
 * panel relative to that panel's corner, and Read turns them into places in the dialog. Each
 * panel's BKGND_RECT therefore has to be read before the rectangles that lie on it.
 */
#include "tools/stopwatch/stopwatch_ui.h"

RECT STOPWATCH_UI::Area::ReadRect(const qv::IniSection& section, std::string_view key) const
{
    QV_RECT rect;
    section.Read(key, rect);
    // In a panel at (20, 300), a corner given as (10, 8) becomes (30, 308).
    return rect.ToRect().Offset(BKGND_RECT.TopLeft());
}

void STOPWATCH_UI::Read(const CQV_Ini& ini)
{
    constexpr int kMostLaps = 999;

    const auto stopwatch = ini.Section("STOPWATCH");
    ReadHead(stopwatch);
    // One key holds the styles of all areas; entries 1 to 3 are for the time, the list and the
    // console.
    std::array<BYTE, 4> styles{};
    stopwatch.Read("DLG_BKGND_STYLE", styles);
    TIME_SHOW.style = styles[1];
    TIME_LIST.style = styles[2];
    CONSOLE.style = styles[3];

    CONSOLE.BKGND_RECT = ReadRect(stopwatch, "CONSOLE_BKGND_RECT");
    CONSOLE.START_BTN_RECT = CONSOLE.ReadRect(stopwatch, "START_BTN_RECT");
    CONSOLE.RESET_BTN_RECT = CONSOLE.ReadRect(stopwatch, "RESET_BTN_RECT");
    CONSOLE.GET_BTN_RECT = CONSOLE.ReadRect(stopwatch, "GET_BTN_RECT");
    stopwatch.Read("ICON_MODE", CONSOLE.ICON_MODE);
    stopwatch.Read("ICON_SIZE", CONSOLE.ICON_SIZE);
    stopwatch.Read("ICON_TXT_PARAM", CONSOLE.ICON_TXT_PARAM);
    stopwatch.Read("UNSUPPORT_SCRSVR", UNSUPPORT_SCRSVR);

    const auto time = ini.Section("TIME_SHOW");
    TIME_SHOW.BKGND_RECT = ReadRect(time, "BKGND_RECT");
    TIME_SHOW.TIME_RECT = TIME_SHOW.ReadRect(time, "TIME_RECT");
    time.Read("TIME_FROM_IMAGE", TIME_SHOW.TIME_FROM_IMAGE);
    time.Read("TIME_TXT_PARAM", TIME_SHOW.TIME_TXT_PARAM);
    time.Read("TIME_OUT", TIME_SHOW.TIME_OUT);

    const auto list = ini.Section("TIME_LIST");
    TIME_LIST.BKGND_RECT = ReadRect(list, "BKGND_RECT");
    TIME_LIST.LIST_RECT = TIME_LIST.ReadRect(list, "LIST_RECT");
    list.Read("TXT_PARAM", TIME_LIST.TXT_PARAM);
    list.Read("ITEM_CY", TIME_LIST.ITEM_CY);
    // Up to 999 laps, the three digits that LapText pads to, so the numbers keep one width.
    list.Read("MAX_NUM", TIME_LIST.MAX_NUM, Clamp{0, kMostLaps});
    list.Read("IS_STATIC_ALC", TIME_LIST.IS_STATIC_ALC);
}
