#include "platform/window/focus_marks.h"

#include "platform/kernel/process.h"
#include "platform/kernel/shared_memory.h"
#include "platform/kernel/shared_sync.h"
#include "platform/text/fixed_string.h"
#include "platform/window/layout.h"
#include "platform/window/visibility.h"
#include "platform/window/window.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>

namespace qv {
namespace {

struct Mark {
    DWORD process = 0; ///< 0 for a vacant entry.
    std::uint64_t control = 0;
    HWND window = 0;
    RECT rect;
    FixedString<32, char> kind;
    bool disabled = false; ///< A control drawn disabled, in place of a focus mark.
};

struct Marks {
    SharedMutex mutex;
    std::array<Mark, 256> marks;
    /// Windows that show the screen beneath them; 0 for a vacant entry.
    std::array<HWND, 32> seeThrough{};
};

Marks& Table()
{
    static Marks& marks = Shared<Marks>("focus marks", SharedLifetime::Device);
    return marks;
}

std::uint64_t KeyOf(const void* control)
{
    return reinterpret_cast<std::uintptr_t>(control);
}

Mark* Find(Marks& table, DWORD process, std::uint64_t control, bool disabled)
{
    const auto found = std::ranges::find_if(table.marks, [&](const Mark& mark) {
        return mark.process == process && mark.control == control && mark.disabled == disabled;
    });
    return found == table.marks.end() ? nullptr : &*found;
}

/// Entries of windows that have gone make room.
Mark* Vacancy(Marks& table)
{
    for (Mark& mark : table.marks) {
        if (mark.process == 0 || !IsWindow(mark.window))
            return &mark;
    }
    return nullptr;
}

void Record(const void* control, HWND window, const RECT& rect, std::string_view kind, bool disabled)
{
    Marks& table = Table();
    const std::lock_guard lock(table.mutex);
    const DWORD process = GetCurrentProcessId();
    Mark* mark = Find(table, process, KeyOf(control), disabled);
    if (!mark && !(mark = Vacancy(table)))
        return;
    *mark = {.process = process, .control = KeyOf(control), .window = window, .rect = rect, .disabled = disabled};
    mark->kind = kind;
}

void Forget(const void* control, bool disabled)
{
    Marks& table = Table();
    const std::lock_guard lock(table.mutex);
    if (Mark* mark = Find(table, GetCurrentProcessId(), KeyOf(control), disabled))
        mark->process = 0;
}

/// The entries that can be seen, of the topmost window first.
std::vector<platform::FocusMarkInfo> ListSeen(bool disabled)
{
    Marks& table = Table();
    const std::lock_guard lock(table.mutex);
    const auto isSeeThrough = [&](HWND window) { return std::ranges::count(table.seeThrough, window) > 0; };

    std::vector<platform::FocusMarkInfo> seen;
    // The windows that hide what lies beneath them, as the window system stacks them (a window that fills
    // the screen either way up hides everything beneath), and last the one looked at.
    platform::Stack sight{.screen = platform::GetWindowScreenSize()};
    for (const platform::WindowInfo& window : platform::ListWindows()) {
        if (!window.shown || sight.count == sight.layers.size())
            continue;
        sight.layers[sight.count++] = {window.window, window.rect};
        const bool inSight = !sight.VisiblePart(window.window).empty();
        for (const Mark& mark : table.marks) {
            if (mark.process != 0 && mark.disabled == disabled && mark.window == window.window && inSight)
                seen.push_back({window.window, window.processId, mark.rect, std::string(mark.kind.view())});
        }
        if (isSeeThrough(window.window))
            --sight.count;
    }
    return seen;
}

} // namespace

void RecordFocusMark(const void* control, HWND window, const RECT& rect, std::string_view kind)
{
    Record(control, window, rect, kind, /*disabled=*/false);
}

void ForgetFocusMark(const void* control)
{
    Forget(control, /*disabled=*/false);
}

void RecordDisabledControl(const void* control, HWND window, const RECT& rect, std::string_view kind)
{
    Record(control, window, rect, kind, /*disabled=*/true);
}

void ForgetDisabledControl(const void* control)
{
    Forget(control, /*disabled=*/true);
}

void ShowsScreenBeneath(HWND window, bool shows)
{
    Marks& table = Table();
    const std::lock_guard lock(table.mutex);
    for (HWND& entry : table.seeThrough) {
        if (entry == window || (shows && (entry == 0 || !IsWindow(entry)))) {
            entry = shows ? window : 0;
            if (shows)
                return;
        }
    }
}

std::vector<platform::FocusMarkInfo> platform::ListFocusMarks()
{
    return ListSeen(/*disabled=*/false);
}

std::vector<platform::FocusMarkInfo> platform::ListDisabledControls()
{
    return ListSeen(/*disabled=*/true);
}

} // namespace qv
