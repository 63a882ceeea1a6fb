// The desktop: the home screen, the hub for the device's events, and the starter of every program.
#include "core/util/log.h"
#include "desktop/dsktp_dlg.h"
#include "skeleton/program.h"

namespace {

bool IsFirstInstance()
{
    const bool first = FindWindow(qv::kDesktopTitle) == 0;
    if (!first)
        qv::Log("CQV_DsktpDlg already has been run...!\r\n");
    return first;
}

} // namespace

// The dialog loads its own layout and texts, since it must do so again for every change of skin.
int main()
{
    return qv::RunProgram({.name = u"CQV_MainApp", .begin = IsFirstInstance, .run = [] { CQV_DsktpDlg().DoModal(); }});
}
