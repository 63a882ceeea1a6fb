/*
 * Starts the encyclopedia: the layout is read into one REFBOOK_UI, which the modal list dialog
 * then runs with.
 */
#include "reference/browser/ref_list_dlg.h"
#include "reference/cyclopaedia/articles.h"
#include "skeleton/program.h"

int main()
{
    // Outlives the call below, whose callbacks hold it by reference.
    REFBOOK_UI ui;
    return qv::RunProgram({
        .name = u"CQV_CyclopaediaApp",
        .layout = {u"TbCyclopaediaUI.ini", "CYPLST", "LIST_CX_PER",
                   [&](const CQV_Ini& ini) { ui.Read(ini, "CYPLST", qv::reference::kCyclopaediaIcons); }},
        .language = u"TbCyclopaediaLang.ini",
        .run = [&] { qv::reference::RefListDlg(qv::reference::kCyclopaedia, ui).DoModal(); },
    });
}
