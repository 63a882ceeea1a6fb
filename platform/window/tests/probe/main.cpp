// The other process of the window system's tests: one full-screen dialog, or with "quit" none.
#include "platform/graphics/gdi.h"
#include "platform/graphics/scoped.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/window/dialog.h"
#include "platform/window/tests/probe/protocol.h"

namespace {

constexpr RECT kScreen = RECT::Of({800, 480});

void Say(const std::string& text)
{
    OutputDebugString(std::to_string(GetCurrentProcessId()) + ": " + text + '\n');
}

// Never returns. Each round holds a window, a timer, a drawing context, a named mutex and a block
// of memory for a moment, so a kill can strike while any of them is in use. Every sixteenth round,
// first at 15, also sends, so that it can strike during a wait for an answer.
void Storm(HWND peer)
{
    for (LPARAM round = 0;; ++round) {
        CWnd popUp;
        if (!popUp.CreateWindow(RECT::At(static_cast<LONG>(round % 700), 100, 100, 100)))
            Say("a pop-up was refused");
        popUp.ShowWindow(SW_SHOW);
        popUp.SetTimer(1, 1);
        FillRect(qv::WindowDC(popUp.GetSafeHwnd()), kScreen, RGB(200, 0, 0));
        const qv::UniqueHandle mutex(CreateMutex(true, u"Storm"));
        NVT_Free(NVT_Allocate(1000));
        PostMessage(peer, WM_PROBE_ECHO, 0, round);
        if (round % 16 == 15)
            SendMessage(peer, WM_PROBE_ASK_BACK);
    }
}

class ProbeDialog : public CDialog {
    bool OnInitDialog() override
    {
        On(WM_PROBE_ECHO,
           [](WPARAM peer, LPARAM value) { ::PostMessage(static_cast<HWND>(peer), WM_PROBE_ECHO, 0, value); });
        // The peer may be the very window that is waiting for this answer, so this works only
        // because a waiting sender serves what is sent to it.
        On(WM_PROBE_ASK_BACK,
           [](WPARAM peer) { return ::SendMessage(static_cast<HWND>(peer), WM_PROBE_ASK_BACK) + 1; });
        On(WM_PROBE_HANG, [] {
            Say("hanging");
            Sleep(INFINITE);
        });
        On(WM_PROBE_STORM, [](WPARAM peer) {
            // Two threads storm at once, this one and the dialog's own, which never gets back to
            // its message loop.
            CreateThread([peer] { Storm(static_cast<HWND>(peer)); });
            Storm(static_cast<HWND>(peer));
        });
        On(WM_PROBE_CLOSE, [this] { EndDialog(IDOK); });
        SetWindowPos(kScreen);
        return SetWindowText(kProbeTitle);
    }

    // The number lets a test tell a new erase from an earlier one.
    void OnEraseBkgnd() override { Say("erase " + std::to_string(++m_erases)); }

    int m_erases = 0;
};

} // namespace

// With "quit" the process ends without ever having had a window.
int main()
{
    if (GetCommandLine() != u"quit")
        ProbeDialog().DoModal();
}
