/*
 * Compares a message posted to another process and answered with a byte sent through one pipe and
 * back through another. Both benchmarks make one round trip per iteration, and kRoundTrip puts
 * them side by side.
 */
#include "host/bench/compare.h"
#include "platform/kernel/tests/probe.h"
#include "platform/window/dialog.h"
#include "platform/window/tests/probe/protocol.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

/// Asks the probe again as soon as it has answered.
class Asker : public CDialog {
public:
    explicit Asker(benchmark::State& state) : m_state(state) {}

private:
    bool OnInitDialog() override
    {
        On(WM_PROBE_ECHO, [this] {
            if (m_state.KeepRunning())
                ::PostMessage(m_probe, WM_PROBE_ECHO, m_hWnd);
            else
                EndDialog(IDOK);
        });
        // Starts the chain with a message to itself, which is handled once DoModal runs its loop.
        // After that, each echo from the probe triggers the next question.
        return PostMessage(WM_PROBE_ECHO);
    }

    benchmark::State& m_state;
    HWND m_probe = FindWindow(kProbeTitle);
};

void PostAndAnswer(benchmark::State& state)
{
    const qv::platform::Probe probe(u"");
    if (probe.Says("erase 1"))
        Asker(state).DoModal();
    else
        state.SkipWithError("the probe did not start");
}

void PipeRoundTrip(benchmark::State& state)
{
    int there[2];
    int back[2];
    char byte = 0;
    if (pipe(there) != 0 || pipe(back) != 0)
        return state.SkipWithError("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        // With its own copy of the write end open, the child would never see the end of the pipe.
        close(there[1]);
        while (read(there[0], &byte, 1) == 1 && write(back[1], &byte, 1) == 1) {
        }
        _exit(0);
    }
    for ([[maybe_unused]] auto _ : state) {
        if (write(there[1], &byte, 1) != 1 || read(back[0], &byte, 1) != 1)
            state.SkipWithError("the pipe broke");
    }
    // Must come before waitpid: closing there[1] is what ends the child's read loop.
    for (const int end : {there[0], there[1], back[0], back[1]})
        close(end);
    waitpid(child, nullptr, 0);
}

const qv::Comparison kRoundTrip("cross-process post and answer / pipe round trip", 2, PostAndAnswer, PipeRoundTrip);

} // namespace
