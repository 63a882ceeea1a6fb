/*
 * Keeps a shared table of focus marks and control places that processes draw, and lists those
 * still on the screen. A process records and forgets its own entries, found by process id and
 * control address, while the listing functions read the entries of every process. Listing goes
 * through the windows from the top down and reports an entry only if some of its window is in
 * sight and the picture it was drawn into is still shown. The table's mutex is held for each of
 * these operations.
 */
#include "platform/window/focus_marks.h"

#include "platform/graphics/overlay.h"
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

// Lives in shared memory, so it holds plain values and fixed-size text: a pointer to one process's
// heap would mean nothing in another.
struct Mark {
    DWORD process = 0; ///< 0 for a vacant entry.
    // The control's address, used only as a key. Two processes may have controls at the same
    // address, so it identifies one only together with the process.
    std::uint64_t control = 0;
    HWND window = 0;
    RECT rect;
    FixedString<32, char> kind;
    platform::OverlayPicture picture;
};

struct Place {
    DWORD process = 0; ///< 0 for a vacant entry.
    std::uint64_t control = 0;
    // Key of the surrounding control in the same process, or 0 if there is none.
    std::uint64_t container = 0;
    HWND window = 0;
    RECT rect;
    FixedString<32, char> kind;
    platform::OverlayPicture picture;
};

struct Marks {
    SharedMutex mutex;
    std::array<Mark, 256> marks;
    std::array<Place, 1024> places;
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

template <class Entries>
auto* Find(Entries& entries, DWORD process, std::uint64_t control)
{
    const auto found = std::ranges::find_if(
        entries, [&](const auto& entry) { return entry.process == process && entry.control == control; });
    return found == entries.end() ? nullptr : &*found;
}

/// The entry of the control, or else one that is vacant: entries of windows that have gone make room.
template <class Entries>
auto* EntryFor(Entries& entries, DWORD process, std::uint64_t control)
{
    // The whole table is searched for the control first. Taking a vacant entry that comes earlier
    // would leave the old one behind, and the control would be listed twice.
    if (auto* entry = Find(entries, process, control))
        return entry;
    for (auto& entry : entries) {
        if (entry.process == 0 || !IsWindow(entry.window))
            return &entry;
    }
    // The cast gives this return the same pointer type as the others, which the deduced return
    // type requires. Callers drop the record when the table is full.
    return static_cast<decltype(&entries[0])>(nullptr);
}

/// Whether what was drawn into `picture` is still on the screen.
bool StillShown(const platform::OverlayPicture& picture, const std::vector<platform::OverlayPicture>& shown)
{
    // A negative slot passes without a check, which also makes the cast below sound. Otherwise the
    // slot must still hold an equal picture; one that has since been given another picture does
    // not count.
    return picture.slot < 0
           || (static_cast<std::size_t>(picture.slot) < shown.size() && shown[picture.slot] == picture);
}

} // namespace

void RecordFocusMark(const void* control, HWND window, const RECT& rect, std::string_view kind, HDC drawnInto)
{
    // Looked up before locking, so that the table is not held during the overlay call.
    const platform::OverlayPicture picture = platform::OverlayPictureOf(drawnInto);
    Marks& table = Table();
    const std::lock_guard lock(table.mutex);
    const DWORD process = GetCurrentProcessId();
    Mark* mark = EntryFor(table.marks, process, KeyOf(control));
    if (!mark)
        return;
    *mark = {.process = process, .control = KeyOf(control), .window = window, .rect = rect, .picture = picture};
    // The assignment above has reset the kind to empty, so it must be filled in afterwards.
    mark->kind = kind;
}

void ForgetFocusMark(const void* control)
{
    Marks& table = Table();
    const std::lock_guard lock(table.mutex);
    // Clearing the process is enough to free the entry; the other fields stay until it is reused.
    if (Mark* mark = Find(table.marks, GetCurrentProcessId(), KeyOf(control)))
        mark->process = 0;
}

void RecordControlPlace(const void* control, const void* container, HWND window, const RECT& rect,
                        std::string_view kind, HDC drawnInto)
{
    const platform::OverlayPicture picture = platform::OverlayPictureOf(drawnInto);
    Marks& table = Table();
    const std::lock_guard lock(table.mutex);
    const DWORD process = GetCurrentProcessId();
    Place* place = EntryFor(table.places, process, KeyOf(control));
    if (!place)
        return;
    *place = {.process = process,
              .control = KeyOf(control),
              .container = container ? KeyOf(container) : 0,
              .window = window,
              .rect = rect,
              .picture = picture};
    place->kind = kind;
}

void ForgetControlPlace(const void* control)
{
    Marks& table = Table();
    const std::lock_guard lock(table.mutex);
    if (Place* place = Find(table.places, GetCurrentProcessId(), KeyOf(control)))
        place->process = 0;
}

void ShowsScreenBeneath(HWND window, bool shows)
{
    Marks& table = Table();
    const std::lock_guard lock(table.mutex);
    for (HWND& entry : table.seeThrough) {
        // Setting stops at the first entry that fits, which may be a vacant one ahead of an entry
        // the window already has. A window can thus be in the table twice, so clearing goes on to
        // the end and removes each one. When no entry is free, the window is not recorded.
        if (entry == window || (shows && (entry == 0 || !IsWindow(entry)))) {
            entry = shows ? window : 0;
            if (shows)
                return;
        }
    }
}

std::vector<platform::FocusMarkInfo> platform::ListFocusMarks()
{
    const std::vector<OverlayPicture> shown = ShownOverlayPictures();
    Marks& table = Table();
    const std::lock_guard lock(table.mutex);
    const auto isSeeThrough = [&](HWND window) { return std::ranges::count(table.seeThrough, window) > 0; };

    std::vector<FocusMarkInfo> seen;
    // The windows that hide what lies beneath them, as the window system stacks them (a window that fills
    // the screen either way up hides everything beneath), and last the one looked at.
    Stack sight{.screen = GetWindowScreenSize()};
    for (const WindowInfo& window : ListWindows()) {
        // Once the layers are full, the remaining windows are neither stacked nor listed, which
        // keeps the index below in range.
        if (!window.shown || sight.count == sight.layers.size())
            continue;
        sight.layers[sight.count++] = {window.window, window.rect};
        // Judged for the window as a whole: a mark in a covered corner is still listed if another
        // part of the window can be seen.
        const bool inSight = !sight.VisiblePart(window.window).empty();
        for (const Mark& mark : table.marks) {
            if (mark.process != 0 && mark.window == window.window && inSight && StillShown(mark.picture, shown))
                seen.push_back({window.window, window.processId, mark.rect, std::string(mark.kind.view())});
        }
        // The window had to be on the stack to be judged itself. Taking it off again lets the
        // windows below count as visible through it: with a see-through window on top, the next
        // one gets layer 0 once more.
        if (isSeeThrough(window.window))
            --sight.count;
    }
    return seen;
}

// Makes the same walk as ListFocusMarks, but see-through windows stay on the stack here, so they
// hide the controls of windows they cover completely.
std::vector<platform::ControlPlaceInfo> platform::ListControlPlaces()
{
    const std::vector<OverlayPicture> shown = ShownOverlayPictures();
    Marks& table = Table();
    const std::lock_guard lock(table.mutex);
    std::vector<ControlPlaceInfo> drawn;
    Stack sight{.screen = GetWindowScreenSize()};
    for (const WindowInfo& window : ListWindows()) {
        if (!window.shown || sight.count == sight.layers.size())
            continue;
        sight.layers[sight.count++] = {window.window, window.rect};
        if (sight.VisiblePart(window.window).empty())
            continue;
        for (const Place& place : table.places) {
            if (place.process != 0 && place.window == window.window && StillShown(place.picture, shown))
                drawn.push_back({window.window, window.processId, place.control, place.container, place.rect,
                                 std::string(place.kind.view())});
        }
    }
    return drawn;
}

} // namespace qv
