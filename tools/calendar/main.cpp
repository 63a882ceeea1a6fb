/*
 * Runs the calendar; ui outlives both callbacks, the one that fills it and the one that shows the
 * dialog.
 */
#include "tools/calendar/calendar_dlg.h"

int main()
{
    CALENDAR_UI ui;
    return qv::RunProgram({
        .name = u"CQV_CalendarApp",
        .resources = {TOOLBOX_RES_DIR, u"Res_Calendar.dll"},
        .layout = {u"TbCalendarUI.ini", "CALENDAR", "BKGND_MARGIN", [&](const CQV_Ini& ini) { ui.Read(ini); }},
        .language = u"TbCalendarLang.ini",
        .run = [&] { CQV_CalendarDlg(ui).DoModal(); },
    });
}
