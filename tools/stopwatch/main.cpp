/*
 * Fills one STOPWATCH_UI from the layout file and runs the dialog on it; the dialog keeps a
 * reference to it.
 */
#include "tools/stopwatch/stopwatch_dlg.h"

int main()
{
    STOPWATCH_UI ui;
    return qv::RunProgram({
        .name = u"CQV_StopWatchApp",
        .resources = {TOOLBOX_RES_DIR, u"Res_StopWatch.dll"},
        .layout = {u"TbStopWatchUI.ini", "STOPWATCH", "BKGND_MARGIN", [&](const CQV_Ini& ini) { ui.Read(ini); }},
        .language = u"TbStopWatchLang.ini",
        .run = [&] { CQV_StopWatchDlg(ui).DoModal(); },
    });
}
