#include "video/running_player.h"

#include "core/state/messages.h"
#include "core/util/log.h"
#include "platform/kernel/process.h"
#include "platform/window/window.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace qv::video {
namespace {

/// The play screens before the list, which lies beneath them.
constexpr std::u16string_view kPlayerWindows[] = {u"CQV_VideoPlayerDlg", u"CQV_VideoPlayer2Dlg", u"CQV_VideoListDlg"};
constexpr DWORD kPollMs = 100;
/// As long as the desktop grants the play screen to close with the transmitter on.
constexpr DWORD kClosingMs = 3000;

/// A window of the player in another process.
HWND OtherPlayerWindow(DWORD process = 0)
{
    for (const std::u16string_view title : kPlayerWindows) {
        const HWND window = FindWindow(title);
        const DWORD owner = window != 0 ? GetWindowProcessId(window) : 0;
        if (owner != 0 && owner != GetCurrentProcessId() && (process == 0 || owner == process))
            return window;
    }
    return 0;
}

} // namespace

void CloseRunningPlayer()
{
    const HWND found = OtherPlayerWindow();
    if (found == 0)
        return;
    const DWORD running = GetWindowProcessId(found);
    const UniqueHandle process(OpenProcess(running));
    if (!process)
        return;
    Log("CQV_VideoPlayerApp: Close the running player(%d)!\r\n", running);

    // Each screen is asked once: the list closes when the play screen above it has gone.
    std::vector<HWND> asked;
    for (DWORD waited = 0; waited < kClosingMs; waited += kPollMs) {
        const HWND window = OtherPlayerWindow(running);
        if (window != 0 && std::find(asked.begin(), asked.end(), window) == asked.end()) {
            PostMessage(window, WM_PUB_CLOSE_WND);
            asked.push_back(window);
        }
        if (WaitForSingleObject(process.get(), kPollMs) == WAIT_OBJECT_0)
            return;
    }
    Log("CQV_VideoPlayerApp: WARNING: the running player(%d) did not close, terminate it!\r\n", running);
    TerminateProcess(process.get());
}

} // namespace qv::video
