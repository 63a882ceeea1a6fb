#include "servicemode/engmode_dlg.h"
#include "servicemode/engmode_ui.h"

int main()
{
    return qv::RunProgram({
        .name = u"CQV_EngModeApp",
        .layout = {u"TbEngModeUI.ini", "ENGMODE", "TEST_ITEM_NUM", EngMode_LoadUI},
        .language = u"TbEngModeLang.ini",
        .secondLanguage = {u"MainLang.ini", &g_DesktopLangIni},
        .run = [] { CQV_EngModeDlg().DoModal(); },
    });
}
