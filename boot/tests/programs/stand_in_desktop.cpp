// Takes the desktop's place: shows Version.txt and answers the watchdog, until it is told not to.
#include "boot/tests/programs/stand_in_desktop.h"

#include "apppub/pub/messages.h"
#include "core/state/messages.h"
#include "platform/graphics/display.h"
#include "platform/graphics/gdi.h"
#include "platform/kernel/clock.h"
#include "platform/storage/file.h"
#include "platform/text/format.h"
#include "platform/window/dialog.h"

namespace {

class StandInDesktop : public CDialog {
    bool OnInitDialog() override
    {
        // Looks the launcher up for each message, so the answer also reaches one that was started
        // later.
        On(WM_PUB_FEED_WATCHDOG, [] { ::PostMessage(FindWindow(qv::kLauncherTitle), WM_PUB_FEED_WATCHDOG); });
        On(WM_PUB_CLOSE_WND, [this] { EndDialog(IDOK); });
        // Sleeping inside a handler blocks the message loop: the window stays, but the watchdog
        // gets no more answers.
        On(WM_STAND_IN_HANG, [] { Sleep(1'000'000'000); });
        // Ends at once, without destructors or a closing dialog.
        On(WM_STAND_IN_DIE, [] { std::_Exit(EXIT_FAILURE); });
        SetWindowText(qv::kDesktopTitle);
        return SetWindowPos(RECT::Of(qv::ScreenSize()));
    }

    void OnEraseBkgnd() override
    {
        // Read at each repaint, so the text follows the file; "?" stands for an unreadable one.
        const auto version = qv::ReadWholeText(u"\\HideNand\\Sys\\Version.txt");
        DrawText(qv::WindowDC(m_hWnd), qv::Format(u"Desktop %s", version.value_or("?")), GetClientRect(), DT_CENTER);
    }
};

} // namespace

int main()
{
    StandInDesktop().DoModal();
}
