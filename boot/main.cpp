// The launcher: the first program that runs. It installs a waiting package, starts the desktop, and
// stays behind the other programs as their watchdog.
#include "apppub/pub/messages.h"
#include "boot/boot_dlg.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/memory.h"

namespace {

class CBootQVApp {
public:
    static constexpr DWORD kVersion = 20110426;

    static void InitInstance()
    {
        using qv::boot::Debug;

        if (FindWindow(qv::kLauncherTitle)) {
            Debug("CBootQVDlg already has been run...!\r\n");
            return;
        }
        Debug("Tick BootQV: %d\r\n", GetTickCount());
        Debug("BootQV VERSION: %d_%s\r\n", kVersion, __DATE__);
        const auto [total, free] = GlobalMemoryStatus();
        Debug("MemInfo: %d,%03d,%03d Bytes of %ld free!\r\n", free / 1'000'000, free / 1000 % 1000, free % 1000, total);

        CBootQVDlg().DoModal();
    }
};

} // namespace

int main()
{
    CBootQVApp::InitInstance();
}
