/*
 * Queues posted messages, gives numbers to named ones and keeps the windows' timers. All of it
 * lives in the shared window table and changes under its lock; the thread that owns the window
 * later takes out messages and due ticks in its message loop.
 */
#include "platform/window/message.h"

#include "platform/kernel/clock.h"
#include "platform/window/window_table.h"

#include <algorithm>

using namespace qv::platform;

namespace {

constexpr UINT kFirstRegisteredMessage = 0xC000;

// A period of 0 marks a free slot, so a free slot that still holds an old id is not found.
Timer* FindTimer(Window& window, UINT id)
{
    const auto timer =
        std::ranges::find_if(window.timers, [id](const Timer& each) { return each.periodNs != 0 && each.id == id; });
    return timer != window.timers.end() ? &*timer : nullptr;
}

} // namespace

bool PostMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowTable table;
    const auto post = [&](const Window* window) {
        // Waking before the push loses nothing: the woken thread needs the table's lock, which is
        // held until the message is in.
        table.Wake(*window->queue);
        return window->queue->posted.Push(table.NewMessage(window->handle, message, wParam, lParam));
    };
    if (handle == HWND_BROADCAST) {
        std::ranges::for_each(table.TopmostFirst(), post);
        return true;
    }
    const Window* window = table.Find(handle);
    return window && post(window);
}

UINT RegisterWindowMessage(std::u16string_view name)
{
    const WindowTable table;
    UINT message = kFirstRegisteredMessage;
    // Slots fill from the front, so the first empty one proves the name is new. The third name
    // gets 0xC002.
    for (auto& registered : table->registeredMessages) {
        if (name.empty() || name.size() > registered.kCapacity)
            break;
        if (registered.empty())
            registered = name;
        if (registered == name)
            return message;
        ++message;
    }
    return 0;
}

bool SetTimer(HWND handle, UINT id, UINT periodMs)
{
    WindowTable table;
    Window* const window = table.Find(handle);
    if (!window)
        return false;
    Timer* timer = FindTimer(*window, id);
    if (!timer)
        timer = std::ranges::find(window->timers, 0, &Timer::periodNs);
    if (timer == window->timers.end())
        return false;
    // A period of 0 becomes 1 ms, as 0 would mark the slot free.
    const std::int64_t periodNs = std::max(periodMs, 1U) * kNsPerMs;
    *timer = {id, periodNs, UptimeNs() + periodNs};
    table.Wake(*window->queue);
    return true;
}

bool KillTimer(HWND handle, UINT id)
{
    const WindowTable table;
    Window* const window = table.Find(handle);
    Timer* const timer = window ? FindTimer(*window, id) : nullptr;
    if (timer)
        timer->periodNs = 0;
    return timer != nullptr;
}
