/*
 * Starts the finder; the layout callback must fill ui before the run callback opens the dialog,
 * which refers to that same structure in main.
 */
#include "reference/finder/finder_dlg.h"
#include "skeleton/program.h"

int main()
{
    FINDER_UI ui;
    return qv::RunProgram({
        .name = u"CQV_FinderApp",
        .resources = {TOOLBOX_RES_DIR, u"Res_Finder.dll"},
        .layout = {u"TbFinderUI.ini", "FINDER", "TXT_OFFSET_CY",
                   [&](const CQV_Ini& ini) {
                       const RECT client{0, qv::ContentTop(qv::StandardFrameType()), g_PubUI.LCD.SIZE.cx,
                                         g_PubUI.LCD.SIZE.cy};
                       ui.Read(ini, client.TopLeft());
                   }},
        .language = u"TbFinderLang.ini",
        .run = [&] { CQV_FinderDlg(ui).DoModal(); },
    });
}
