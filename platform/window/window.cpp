/*
 * Carries out the window calls as short steps on a table that processes share. Read() copies one
 * field under the table's lock, and Rearrange() changes a window and restacks before letting go;
 * both cope with a handle whose window is gone. The actions tied to a window's end are kept apart,
 * under a mutex of their own. DestroyWindow() collects the handles that went while it holds the
 * table and runs their actions after releasing it.
 */
#include "platform/window/window.h"

#include "platform/immortal.h"
#include "platform/kernel/process.h"
#include "platform/window/enumerate.h"
#include "platform/window/window_table.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

using namespace qv::platform;

namespace {

// Ties by the caller's key, which is only compared, never dereferenced.
struct DestroyActions {
    std::mutex mutex;
    std::unordered_map<const void*, std::pair<HWND, std::function<void()>>> byKey;
};

/// Outside every lock: an action may wait for a thread that is drawing in the window.
void RunDestroyActions(const std::vector<HWND>& gone)
{
    // Due actions are moved out and their ties erased under the mutex, then run after it is
    // released. So each runs once, and an action may itself tie or untie something without locking
    // the mutex twice.
    std::vector<std::function<void()>> due;
    {
        auto& actions = Immortal<DestroyActions>();
        const std::lock_guard lock(actions.mutex);
        std::erase_if(actions.byKey, [&](auto& tie) {
            if (std::find(gone.begin(), gone.end(), tie.second.first) == gone.end())
                return false;
            due.push_back(std::move(tie.second.second));
            return true;
        });
    }
    for (const auto& action : due)
        action();
}

// The value is copied before the table is unlocked. A missing window gives a default value, such
// as false or 0.
template <typename Value>
Value Read(HWND handle, Value WindowState::*member)
{
    const WindowTable table;
    const Window* window = table.Find(handle);
    return window ? window->*member : Value{};
}

/// False when the window is gone.
template <typename Change>
bool Rearrange(HWND handle, Change change)
{
    WindowTable table;
    Window* const window = table.Find(handle);
    if (!window)
        return false;
    // Restacking under the same lock keeps other holders of the table from seeing a changed window
    // with the old stack.
    change(table, *window);
    table.Restack();
    return true;
}

} // namespace

bool IsWindow(HWND window)
{
    // Takes no lock and compares just the handle. A reused entry holds a different one, so a stale
    // handle fails. Zero is ruled out first because vacant entries hold it.
    return window != 0 && WindowTable::Unlocked().EntryOf(window).handle == window;
}

bool IsWindowVisible(HWND window)
{
    return Read(window, &Window::shown);
}

std::vector<HWND> FindWindows(std::u16string_view title)
{
    const WindowTable table;
    std::vector<HWND> found;
    for (const Window* window : table.TopmostFirst()) {
        if (window->title == title)
            found.push_back(window->handle);
    }
    return found;
}

HWND FindWindow(std::u16string_view title)
{
    const std::vector<HWND> found = FindWindows(title);
    return found.empty() ? 0 : found.front();
}

bool SetWindowText(HWND handle, std::u16string_view title)
{
    // A title has no effect on what is visible, so this locks the table without restacking.
    const WindowTable table;
    Window* const window = table.Find(handle);
    if (window)
        window->title = title;
    return window != nullptr;
}

std::u16string GetWindowText(HWND window)
{
    return Read(window, &Window::title).str();
}

HWND GetParent(HWND window)
{
    return Read(window, &Window::owner);
}

DWORD GetWindowProcessId(HWND window)
{
    return Read(window, &Window::process);
}

bool ShowWindow(HWND handle, int command)
{
    // Stays false if the window is gone.
    bool wasShown = false;
    Rearrange(handle, [&](WindowTable& table, Window& window) {
        wasShown = window.shown;
        window.shown = command != SW_HIDE;
        window.everShownOrHidden = true;
        if (!window.shown)
            return;
        table.NotePresenter(window.process);
        table.Raise(window);
        // When another process shows the window, it is erased even if nothing new has come into
        // sight.
        if (window.process != GetCurrentProcessId())
            table.Invalidate(window);
    });
    return wasShown;
}

bool SetWindowPos(HWND handle, const RECT& rect)
{
    return Rearrange(handle, [&](WindowTable& table, Window& window) {
        // The rectangle changes even when the window is disabled; just the raise is skipped then.
        window.rect = rect;
        table.Raise(window);
    });
}

bool MoveWindow(HWND handle, const RECT& rect)
{
    return Rearrange(handle, [&](WindowTable&, Window& window) { window.rect = rect; });
}

RECT GetWindowRect(HWND window)
{
    return Read(window, &Window::rect);
}

RECT GetClientRect(HWND window)
{
    return RECT::Of(GetWindowRect(window).Size());
}

HWND GetForegroundWindow()
{
    // The temporary table holds the lock until the handle has been read.
    return WindowTable()->stack.Top();
}

bool SetForegroundWindow(HWND handle)
{
    return Rearrange(handle, [](WindowTable& table, Window& window) { table.Raise(window); });
}

HWND GetActiveWindow()
{
    const WindowTable table;
    const Window* foreground = table.Find(table->stack.Top());
    // The front window may belong to another thread, so its queue is compared with the caller's. A
    // thread without a queue has no windows and gets 0.
    return foreground && foreground->queue == WindowTable::OwnQueue() ? foreground->handle.load() : 0;
}

bool EnableWindow(HWND handle, bool enable)
{
    return Rearrange(handle, [enable](WindowTable&, Window& window) { window.enabled = enable; });
}

bool InvalidateRect(HWND handle)
{
    return Rearrange(handle, [](WindowTable& table, Window& window) { table.Invalidate(window); });
}

bool IsWindowInSight(HWND window)
{
    return Read(window, &Window::inSight);
}

bool IsEraseComing(HWND handle)
{
    const WindowTable table;
    const Window* window = table.Find(handle);
    // Covers an erase that is asked for, one being handled, and one held back until opening ends.
    return window && window->shown && window->inSight
           && (window->eraseDue || window->erasesUnderWay > 0 || window->opening);
}

bool DestroyWindow(HWND handle)
{
    // Filled under the table's lock with the window and the owned ones that go with it, and used
    // after the lock is released.
    std::vector<HWND> gone;
    const bool destroyed = Rearrange(handle, [&](WindowTable& table, Window& window) { table.Destroy(window, &gone); });
    // A window that another process has destroyed ends here for this one.
    RunDestroyActions(destroyed ? gone : std::vector{handle});
    return destroyed;
}

void OnDestroyWindow(HWND window, const void* key, std::function<void()> action)
{
    auto& actions = Immortal<DestroyActions>();
    const std::lock_guard lock(actions.mutex);
    // A former action under this key is dropped without running.
    actions.byKey[key] = {window, std::move(action)};
}

void ForgetOnDestroyWindow(const void* key)
{
    auto& actions = Immortal<DestroyActions>();
    const std::lock_guard lock(actions.mutex);
    actions.byKey.erase(key);
}
