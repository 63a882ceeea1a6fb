#include "core/controls/time_prog_layout.h"

#include "core/ini/ini_section.h"
#include "core/state/core_ui.h"

namespace qv {

void TimeProgLayout::Read(const IniSection& section)
{
    BYTE useCoreTexts = 0;
    section.Optional().Read("USE_DEF_TIMEPRG_PARAM", useCoreTexts);
    if (useCoreTexts != 0) {
        POS_TXT_PARAM = g_pCoreUI->TIMEPRG.POS_TXT_PARAM;
        DUR_TXT_PARAM = g_pCoreUI->TIMEPRG.DUR_TXT_PARAM;
    } else {
        section.Read("POS_TXT_PARAM", POS_TXT_PARAM);
        section.Read("DUR_TXT_PARAM", DUR_TXT_PARAM);
    }
    section.Read("PROG_BKGND_RECT", PROG_BKGND_RECT);
    section.Read("PROG_BAR_SIZE", PROG_BAR_SIZE);
    section.Read("PROG_BAR_BKGND_CY", PROG_BAR_BKGND_CY);
    section.Read("PROG_BAR_MARGIN", PROG_BAR_MARGIN);
    section.Read("PROG_POS_TXT_RECT", PROG_POS_TXT_RECT);
    section.Read("PROG_DUR_TXT_RECT", PROG_DUR_TXT_RECT);
}

} // namespace qv
