// What a user waits for: the home screen after power-on, and the reader's list of books after a tap. Each is
// measured as the processor time that the device's processes spend on it, which a busy machine hardly changes,
// where the time on a clock grows with whatever else the machine is doing.
#include "host/bench/compare.h"
#include "host/simulator/fixture/device.h"

#include <chrono>

namespace {

constexpr POINT kBooksIcon{400, 140};

/// The device's processor time from `act` to the moment that `arrived` says yes.
void TimeUntil(benchmark::State& state, const qv::Device& device, const std::function<void()>& act,
               const std::function<bool()>& arrived)
{
    const auto start = device.ProcessorTime();
    act();
    if (!arrived())
        state.SkipWithError("the screen did not come");
    state.SetIterationTime(std::chrono::duration<double>(device.ProcessorTime() - start).count());
}

void PowerOn(benchmark::State& state)
{
    qv::Device device;
    for ([[maybe_unused]] auto _ : state) {
        device.Stop();
        TimeUntil(
            state, device, [&] { device.Start(); }, [&] { return device.WaitText("Notebook"); });
    }
}

void OpenBooks(benchmark::State& state)
{
    qv::Device device;
    for ([[maybe_unused]] auto _ : state) {
        if (!device.WaitWindow("CQV_DsktpDlg") || !device.WaitIdle())
            state.SkipWithError("no home screen");
        device.ForgetTexts();
        device.Pen("down", kBooksIcon.x, kBooksIcon.y);
        // The desktop's own list comes first and stays hidden; the user sees the reader program's.
        TimeUntil(
            state, device, [&] { device.Pen("up", kBooksIcon.x, kBooksIcon.y); },
            [&] { return device.WaitProgram("QV_EBook.exe"); });
        device.Stop();
        device.Start();
    }
}

const qv::Comparison kPowerOn("power-on to the home screen, in processor time", 0.055, PowerOn,
                              qv::Comparison::Clock::Manual);
const qv::Comparison kOpenBooks("tap to the reader's first screen, in processor time", 0.03, OpenBooks,
                                qv::Comparison::Clock::Manual);

} // namespace
