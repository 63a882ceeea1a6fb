/*
 * Starts the dictionary by handing RunProgram its resources, a reader for its layout and the
 * screen to run.
 */
#include "reference/dict/dict_dlg.h"
#include "skeleton/program.h"

int main()
{
    // Must outlive the run: the screen keeps a reference to it, not a copy.
    DICT_UI ui;
    return qv::RunProgram({
        .name = u"CQV_DictApp",
        .resources = {TOOLBOX_RES_DIR, u"Res_Dict.dll"},
        .layout = {u"TbDictUI.ini", "DICT", "SHOW_WINDOW", [&](const CQV_Ini& ini) { ui.Read(ini); }},
        .language = u"TbDictLang.ini",
        .run = [&] { CQV_DictDlg(ui).DoModal(); },
    });
}
