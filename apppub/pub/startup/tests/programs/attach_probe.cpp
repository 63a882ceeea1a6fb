// Attaches to the library, tells what it finds there and turns the volume up. With a command line it
// then stays, in a window of that title.
#include "apppub/pub/library.h"
#include "apppub/pub/pub.h"
#include "core/util/log.h"
#include "platform/kernel/process.h"
#include "platform/window/dialog.h"

int main()
{
    const qv::AppPubLibrary library;
    if (!library)
        return EXIT_FAILURE;
    CQV_Pub::LoadPublicResource();
    qv::Log("process %d finds volume %d, text %s, picture %d\r\n", GetCurrentProcessId(), g_PubSetting.VOLUME++,
            Core_GetPubText("BUTTON", "YES"), g_AppSharedData.DSKTP_BKGND_BMP.Width);

    struct Window : CDialog {
        bool OnInitDialog() override { return SetWindowText(GetCommandLine()); }
    };
    if (!GetCommandLine().empty())
        Window().DoModal();
}
