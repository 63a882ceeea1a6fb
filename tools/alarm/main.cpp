/*
 * Starts the alarm program with its image library and language file, and runs the settings dialog
 * modally as its whole work.
 */
#include "skeleton/program.h"
#include "tools/alarm/alarm_set_dlg.h"

int main()
{
    return qv::RunProgram({
        .name = u"CQV_AlarmApp",
        .yieldsToMusic = true,
        .resources = {TOOLBOX_RES_DIR, u"Res_Alarm.dll"},
        .language = u"TbAlarmLang.ini",
        .run = [] { CQV_AlarmSetDlg().DoModal(); },
    });
}
