/*
 * Reads the shared window table to tell where windows lie, what of them can be seen and whether
 * they have come to rest. Each function makes its own WindowTable, which holds the table's lock
 * while it lives, so one answer describes one moment. Results are copies and may be out of date
 * once the lock is gone.
 */
#include "platform/window/layout.h"

#include "platform/kernel/process.h"
#include "platform/window/window_table.h"

#include <algorithm>

namespace qv::platform {

WindowClip GetWindowClip(HWND handle)
{
    const WindowTable table;
    const Window* window = table.Find(handle);
    return window ? WindowClip{window->rect, table->stack.VisiblePart(handle)} : WindowClip{};
}

void SetWindowScreenSize(SIZE size)
{
    WindowTable().Restack(size);
}

SIZE GetWindowScreenSize()
{
    return WindowTable()->stack.screen;
}

std::vector<WindowInfo> ListWindows()
{
    const WindowTable table;
    std::vector<WindowInfo> list;
    for (const Window* window : table.TopmostFirst()) {
        // The erases under way are a count, since an erase handler may run a message loop that
        // takes another erase for the same window.
        list.push_back({
            .window = window->handle,
            .processId = window->process,
            .title = window->title.str(),
            .rect = window->rect,
            .shown = window->shown,
            .drawn = window->everErased && !window->eraseDue && window->erasesUnderWay == 0,
        });
    }
    return list;
}

bool AreWindowsIdle()
{
    // A program whose start is held rests, though it is not waiting for messages.
    const auto programIds = [](bool held) {
        std::vector<DWORD> ids;
        for (const ProcessInfo& program : ListProcesses()) {
            if (program.held == held)
                ids.push_back(program.id);
        }
        return ids;
    };
    // The programs are listed before the table is read and again after it. If program 7 starts in
    // between, the two lists differ and the answer is false.
    const std::vector<DWORD> programs = programIds(false);
    const std::vector<DWORD> held = programIds(true);
    // The caller's own process counts as waiting from the start, so it need not have a window.
    std::vector<DWORD> waiting{GetCurrentProcessId()};
    {
        const WindowTable table;
        for (const Window* window : table.TopmostFirst()) {
            if (window->queue != WindowTable::OwnQueue() && window->queue->activity != MessageQueue::Activity::Idle
                && std::ranges::count(held, window->process) == 0)
                return false;
            waiting.push_back(window->process);
        }
    }
    // A program without a window is still starting, or already ending.
    return std::ranges::all_of(programs, [&](DWORD id) { return std::ranges::count(waiting, id) > 0; })
           && programs == programIds(false);
}

} // namespace qv::platform
