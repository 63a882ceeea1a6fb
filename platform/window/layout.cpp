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

std::vector<WindowInfo> ListWindows()
{
    const WindowTable table;
    std::vector<WindowInfo> list;
    for (const Window* window : table.TopmostFirst()) {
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
    const auto programIds = [] {
        std::vector<DWORD> ids;
        for (const ProcessInfo& program : ListProcesses())
            ids.push_back(program.id);
        return ids;
    };
    const std::vector<DWORD> programs = programIds();
    std::vector<DWORD> waiting{GetCurrentProcessId()};
    {
        const WindowTable table;
        for (const Window* window : table.TopmostFirst()) {
            if (window->queue != WindowTable::OwnQueue() && window->queue->activity != MessageQueue::Activity::Idle)
                return false;
            waiting.push_back(window->process);
        }
    }
    // A program without a window is still starting, or already ending.
    return std::ranges::all_of(programs, [&](DWORD id) { return std::ranges::count(waiting, id) > 0; })
           && programs == programIds();
}

} // namespace qv::platform
