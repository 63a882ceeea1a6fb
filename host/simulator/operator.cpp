/*
 * Works the device as a person would: it presses keys, moves the pen, starts programs, looks at
 * the screen and waits for things to appear. Input is injected and then followed by Pass, which
 * gives the device time to react, by pumping messages inside its process and by sleeping outside
 * it. The waits share Await, which polls a condition until it holds, the time runs out or the
 * device goes off. What cannot be done is thrown as a Refusal.
 */
#include "host/simulator/operator.h"

#include "host/simulator/refusal.h"
#include "platform/drivers/keys.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/monitor.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/device.h"
#include "platform/kernel/process.h"
#include "platform/text/case.h"
#include "platform/text/unicode.h"
#include "platform/window/focus_marks.h"
#include "platform/window/input.h"
#include "platform/window/layout.h"
#include "platform/window/window.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace qv::simulator {
namespace {

using namespace platform;
using namespace std::chrono_literals;
using HostClock = std::chrono::steady_clock;

// The time between two pen positions of a drag, from which the number of its steps follows.
constexpr DWORD kPenSampleMs = 16;
constexpr auto kBetweenLooks = 3ms;
/// Longer than the pause between two frames of an animation.
constexpr auto kRest = 80ms;

// Hands the point back so that the check can stand inside the call that uses it.
POINT OnScreen(POINT point)
{
    const SIZE size = GetDisplayStatus().size;
    if (!RECT::Of(size).Contains(point))
        throw Refusal("%d,%d is not on the screen of %d x %d", point.x, point.y, size.cx, size.cy);
    return point;
}

/// Empty for a process that the device has not started.
std::string ProgramName(DWORD processId)
{
    const auto processes = ListProcesses();
    const auto found = std::ranges::find(processes, processId, &ProcessInfo::id);
    return found == processes.end() ? "" : ToUtf8(found->name);
}

// Looks only at the first shown window in the list, so a match further back does not count, nor
// does a front window that has not drawn itself yet.
bool IsDrawnInFront(auto matches)
{
    const auto windows = ListWindows();
    const auto front = std::ranges::find(windows, true, &WindowInfo::shown);
    return front != windows.end() && front->drawn && matches(*front);
}

} // namespace

void Operator::Key(std::string_view name, DWORD holdMs) const
{
    const auto code = FindBoardKey(name);
    if (!code)
        throw Refusal("there is no key '%s'; the keys are %s", name, KeyNames());
    // Without a hold, a single key-up is injected and no key-down goes before it. HoldKey is given
    // the duration, so there is no pause here.
    if (holdMs > 0)
        HoldKey(*code, holdMs);
    else
        InjectKeyUp(*code);
    Pass(0);
}

void Operator::Tap(POINT point, DWORD holdMs) const
{
    // The point is checked before the pen goes down, so a refused tap injects nothing.
    InjectPenDown(OnScreen(point));
    Pass(holdMs);
    InjectPenUp(point);
    Pass(0);
}

void Operator::Drag(POINT from, POINT to, DWORD ms) const
{
    // Both ends are checked before the pen touches the screen, so a refusal cannot leave it down.
    const POINT way = OnScreen(to) - OnScreen(from);
    // A drag of 200 ms has 200 / 16 = 12 steps, with a pause of 16 ms before each. The minimum of
    // 2 also keeps the divisions below from dividing by zero when ms is 0.
    const auto steps = static_cast<LONG>(std::max<DWORD>(ms / kPenSampleMs, 2));
    InjectPenDown(from);
    for (LONG step = 1; step <= steps; ++step) {
        Pass(ms / steps);
        // Multiplying before dividing makes the last step land exactly on the end. Over 100 pixels
        // in 12 steps, step 1 is at 8 and step 12 at 100; dividing first would stop at 96.
        InjectPenMove(from + POINT{way.x * step / steps, way.y * step / steps});
    }
    InjectPenUp(to);
    Pass(0);
}

// One call makes one step, and nothing here pairs a down with an up: the caller must finish the
// stroke.
void Operator::Pen(std::string_view action, POINT point) const
{
    if (action == "down")
        InjectPenDown(OnScreen(point));
    else if (action == "move")
        InjectPenMove(OnScreen(point));
    else if (action == "up")
        InjectPenUp(OnScreen(point));
    else
        throw Refusal("'%s' is none of: down, move, up", action);
    Pass(0);
}

// Returns without waiting for a window; WaitForProgram does that.
DWORD Operator::Launch(std::string_view path, std::string_view commandLine) const
{
    const DWORD id = CreateProcess(FromUtf8(path), FromUtf8(commandLine));
    if (id == 0)
        throw Refusal("cannot start %s: error %d", path, GetLastError());
    return id;
}

void Operator::Post(std::string_view title, UINT message, WPARAM wParam, LPARAM lParam) const
{
    const HWND window = FindWindow(FromUtf8(title));
    if (!window)
        throw Refusal("there is no window '%s'", title);
    if (!PostMessage(window, message, wParam, lParam))
        throw Refusal("the window '%s' takes no more messages", title);
    Pass(0);
}

void Operator::Shot(const std::string& hostPath) const
{
    // A picture of another kind under a .png name, or a PNG under another, would mislead whoever opens it.
    if (!EndsWithNoCase(hostPath, ".png"))
        throw Refusal("a shot is a PNG file, so its name ends with .png: %s", hostPath);
    if (!SavePng(ComposeScreen().Pixels(), hostPath))
        throw Refusal("cannot write %s", hostPath);
}

COLORREF Operator::Pixel(POINT point) const
{
    // The composed screen is a temporary that lasts to the end of this statement, so the pixel has
    // to be read within it.
    return GetPixel(ComposeScreen().Dc(), OnScreen(point).x, point.y);
}

std::string Operator::Windows() const
{
    std::string lines;
    for (const WindowInfo& window : ListWindows())
        lines += Format("%u\t%s\t%s\t%s\n", window.processId, ProgramName(window.processId),
                        window.shown ? "shown" : "hidden", window.title);
    return lines;
}

std::string Operator::Texts() const
{
    std::string lines;
    // Taking the texts also empties the record, so the next call gives only what was drawn in
    // between.
    for (const std::string& text : TakeDrawnTexts())
        lines += text + '\n';
    return lines;
}

std::string Operator::FocusMarks() const
{
    std::string lines;
    for (const FocusMarkInfo& mark : ListFocusMarks()) {
        lines += Format("%s\t%s\t%s\t%d,%d,%d,%d\n", ProgramName(mark.processId), ToUtf8(GetWindowText(mark.window)),
                        mark.kind, mark.rect.left, mark.rect.top, mark.rect.right, mark.rect.bottom);
    }
    return lines;
}

std::string Operator::DisabledControls() const
{
    const std::vector<WindowInfo> windows = ListWindows();
    std::string lines;
    for (const FocusMarkInfo& control : ListDisabledControls()) {
        const auto window = std::ranges::find(windows, control.window, &WindowInfo::window);
        // Moves the rectangle from the window's coordinates to the screen's: a left edge of 5 in a
        // window at 10 becomes 15. If the window is not in the list, the rectangle stays relative
        // to it.
        const RECT rect = window == windows.end() ? control.rect : control.rect.Offset(window->rect.TopLeft());
        lines +=
            Format("%s\t%s\t%s\t%d,%d,%d,%d\n", ProgramName(control.processId), ToUtf8(GetWindowText(control.window)),
                   control.kind, rect.left, rect.top, rect.right, rect.bottom);
    }
    return lines;
}

void Operator::WaitForWindow(std::string_view title, int timeoutMs) const
{
    // The title must match exactly, including letter case; program names are compared without
    // regard to case.
    Await(Format("the window '%s'", title), timeoutMs,
          [&] { return IsDrawnInFront([&](const WindowInfo& front) { return ToUtf8(front.title) == title; }); });
}

void Operator::WaitForProgram(std::string_view name, int timeoutMs) const
{
    Await(Format("the program %s", name), timeoutMs, [&] {
        return IsDrawnInFront(
            [&](const WindowInfo& front) { return EqualsNoCase(ProgramName(front.processId), name); });
    });
}

void Operator::WaitForText(std::string_view part, int timeoutMs) const
{
    // Asks with a time of 0, because Await does the waiting and also notices when the device goes
    // off.
    Await(Format("the text '%s'", part), timeoutMs, [&] { return WaitForDrawnText(part, 0); });
}

void Operator::WaitForLog(std::string_view part, int timeoutMs) const
{
    Await(Format("'%s' in the log", part), timeoutMs, [&] { return ReadDebugLog().find(part) != std::string::npos; });
}

void Operator::WaitUntilIdle(int timeoutMs) const
{
    // A film or a preview that plays never rests; what is around it must.
    DWORD seen = StillChangeCount();
    auto restingSince = HostClock::now();
    // The two variables above live across the looks. Each change of the count restarts the rest:
    // after one seen at 50 ms, the wait can end at 130 ms at the earliest. A timeout shorter than
    // kRest will normally run out first.
    Await("the device to come to rest", timeoutMs, [&] {
        const DWORD count = StillChangeCount();
        if (std::exchange(seen, count) != count)
            restingSince = HostClock::now();
        // A timer that draws nothing may well be at work now and then.
        return HostClock::now() - restingSince >= kRest && AreWindowsIdle() && StillChangeCount() == seen;
    });
}

void Operator::Pass(DWORD ms) const
{
    if (m_place == Place::Outside) {
        Sleep(ms);
        return;
    }
    // The condition is never true, so messages are pumped for the whole time.
    if (ms > 0)
        PumpUntil([] { return false; }, ms);
    PumpMessages();
}

void Operator::Await(const std::string& what, int timeoutMs, const std::function<bool()>& condition) const
{
    // Measured on the host's clock, as the device's own may be set to run faster.
    const auto deadline = HostClock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Read before the condition, not after it. A device that fulfils the condition and then
        // goes off at once still gets one last look, instead of being reported as lost.
        const bool on = m_place == Place::Inside || IsDeviceOn(DeviceHome());
        Pass(0);
        // Tested before the deadline, so even a timeout of 0 gets one look.
        if (condition())
            return;
        if (!on)
            throw Refusal("the device went off while waiting for %s", what);
        if (HostClock::now() >= deadline)
            throw Refusal("waited %d ms in vain for %s", timeoutMs, what);
        std::this_thread::sleep_for(kBetweenLooks);
    }
}

// Serves both the help of the key command and the refusal of an unknown key.
std::string KeyNames()
{
    std::string names;
    for (const BoardKey& key : kBoardKeys)
        names.append(names.empty() ? "" : ", ").append(key.name);
    return names;
}

std::string ReadLog(const std::string& home)
{
    std::ostringstream text;
    // A log that is missing or empty sets the stream's fail bit, but str() still works and gives
    // an empty string.
    text << std::ifstream(DebugLogPath(home), std::ios::binary).rdbuf();
    std::string log = std::move(text).str();
    std::erase(log, '\r');
    return log;
}

} // namespace qv::simulator
