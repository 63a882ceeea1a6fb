/*
 * Keeps one table for the whole process of which dialogs lie over which window, and answers from
 * it whether a window's controls may show their focus. An entry starts as opening and counts at
 * once; after CoverOpened the dialog's visibility decides. One mutex guards the table in the four
 * functions that use it. The functions for marks and places store nothing here: they turn a
 * control's type and look into words and hand them to the recorder in focus_marks.h.
 */
#include "core/controls/focus_mark.h"

#include "platform/window/focus_marks.h"
#include "platform/window/window.h"

#include <algorithm>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qv {
namespace {

struct Cover {
    HWND dialog = 0;
    // Until this is cleared the dialog counts although it is not visible yet, so the window below
    // loses its mark before the dialog appears.
    bool opening = true;
};

// Keyed by the covered window. A list that becomes empty is erased with its key, so a window that
// is found has at least one cover.
struct Covers {
    std::mutex mutex;
    std::map<HWND, std::vector<Cover>> of;
};

Covers& CoversOfProcess()
{
    static Covers covers;
    return covers;
}

std::string_view NameOf(CONTROL_TYPE type)
{
    switch (type) {
    case CONTROL_BUTTON:
        return "button";
    case CONTROL_ICON:
        return "icon";
    case CONTROL_LISTCTRL:
    case CONTROL_RADIOBOX:
        return "list";
    case CONTROL_TAB:
        return "tab";
    case CONTROL_TEXTSEL:
        return "selector";
    case CONTROL_PROGBAR:
        return "slider";
    case CONTROL_VOLUME:
        return "volume bar";
    case CONTROL_VOLUME_BTN:
        return "volume button";
    case CONTROL_EDITNUM:
        return "number entry";
    case CONTROL_SCROLLBAR:
        return "scroll bar";
    default:
        return "control";
    }
}

} // namespace

void CoverWindow(HWND window, HWND cover)
{
    Covers& covers = CoversOfProcess();
    const std::lock_guard lock(covers.mutex);
    covers.of[window].push_back({cover});
}

void CoverOpened(HWND cover)
{
    Covers& covers = CoversOfProcess();
    const std::lock_guard lock(covers.mutex);
    // The same dialog may be listed under several windows, so the search does not stop at the
    // first match.
    for (auto& [window, list] : covers.of) {
        for (Cover& one : list) {
            if (one.dialog == cover)
                one.opening = false;
        }
    }
}

void UncoverWindow(HWND window, HWND cover)
{
    Covers& covers = CoversOfProcess();
    const std::lock_guard lock(covers.mutex);
    const auto found = covers.of.find(window);
    if (found == covers.of.end())
        return;
    // Covering a window twice with one dialog makes two entries, and a single call here removes
    // both.
    std::erase_if(found->second, [&](const Cover& one) { return one.dialog == cover; });
    if (found->second.empty())
        covers.of.erase(found);
}

bool ShowsFocus(HWND window)
{
    Covers& covers = CoversOfProcess();
    const std::lock_guard lock(covers.mutex);
    const auto found = covers.of.find(window);
    // A dialog that is kept hidden, to be shown again later, leaves the keys where they are.
    return found == covers.of.end() || std::ranges::none_of(found->second, [](const Cover& one) {
               // A destroyed dialog stops counting here even if its entry is still in the table,
               // so it cannot hold back the focus for good.
               return IsWindow(one.dialog) && (one.opening || IsWindowVisible(one.dialog));
           });
}

void NoteFocusMark(const void* control, HWND window, const RECT& rect, bool marked, CONTROL_TYPE type, HDC drawnInto)
{
    if (marked)
        RecordFocusMark(control, window, rect, NameOf(type), drawnInto);
    else
        ForgetFocusMark(control);
}

void DropFocusMark(const void* control)
{
    ForgetFocusMark(control);
}

void NoteControlPlace(const void* control, const void* container, HWND window, const RECT& rect, CONTROL_TYPE type,
                      PlaceLook look, HDC drawnInto)
{
    // Disabled wins over the missing focus, and a label is not marked as lacking it: "button
    // disabled", "list no focus", "label".
    std::string kind(look.answersInput ? NameOf(type) : "label");
    if (look.disabled)
        kind += " disabled";
    else if (!look.takesFocus && look.answersInput)
        kind += " no focus";
    RecordControlPlace(control, container, window, rect, kind, drawnInto);
}

void DropControlPlace(const void* control)
{
    ForgetControlPlace(control);
}

} // namespace qv
