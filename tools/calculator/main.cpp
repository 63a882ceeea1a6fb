/*
 * Starts the calculator; ui lives in main() because the layout callback fills it and the dialog
 * keeps a reference to it.
 */
#include "tools/calculator/calculator_dlg.h"

int main()
{
    CALCULATOR_UI ui;
    return qv::RunProgram({
        .name = u"CQV_CalculatorApp",
        .resources = {TOOLBOX_RES_DIR, u"Res_Calculator.dll"},
        .layout = {u"TbCalculatorUI.ini", "CALCULATOR", "BKGND_MARGIN", [&](const CQV_Ini& ini) { ui.Read(ini); }},
        .language = u"TbCalculatorLang.ini",
        .run = [&] { CQV_CalculatorDlg(ui).DoModal(); },
    });
}
