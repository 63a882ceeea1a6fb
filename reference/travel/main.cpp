/*
 * Opens the travel browser; the layout callback fills ui from the TRAVEL section, and the list
 * dialog gets it together with kTravel.
 */
#include "reference/browser/ref_list_dlg.h"
#include "reference/travel/sights.h"
#include "skeleton/program.h"

int main()
{
    REFBOOK_UI ui;
    return qv::RunProgram({
        .name = u"CQV_CTravelApp",
        .layout = {u"TbTravelUI.ini", "TRAVEL", "LIST_CX_PER", [&](const CQV_Ini& ini) { ui.Read(ini, "TRAVEL"); }},
        .language = u"TbTravelLang.ini",
        .run = [&] { qv::reference::RefListDlg(qv::reference::kTravel, ui).DoModal(); },
    });
}
