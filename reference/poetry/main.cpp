/*
 * Opens the poetry browser; the layout callback fills ui from the POETRY section, and the list
 * dialog gets it together with kPoems.
 */
#include "reference/browser/ref_list_dlg.h"
#include "reference/poetry/poems.h"
#include "skeleton/program.h"

int main()
{
    REFBOOK_UI ui;
    return qv::RunProgram({
        .name = u"CQV_CPoetryApp",
        .layout = {u"TbPoetryUI.ini", "POETRY", "LIST_CX_PER", [&](const CQV_Ini& ini) { ui.Read(ini, "POETRY"); }},
        .language = u"TbPoetryLang.ini",
        .run = [&] { qv::reference::RefListDlg(qv::reference::kPoems, ui).DoModal(); },
    });
}
