// One focus mark at a time. While a pop-up, menu or dialog above a window has the keys, the controls of the
// window draw no focus mark, though each keeps the focus that it has and shows it again once the keys are
// back. The dialogs cover and uncover their owners; the controls ask before they draw.
//
// Every control also reports whether what it has just drawn holds a mark, so that the simulator can list
// the marks on the screen.
#pragma once

#include "core/controls/ctn_control.h"

#include <string_view>

namespace qv {

/// `window` lies under the dialog `cover`, which counts while it is shown and while it opens (until
/// CoverOpened). A window may lie under several dialogs at once.
void CoverWindow(HWND window, HWND cover);
void CoverOpened(HWND cover);
void UncoverWindow(HWND window, HWND cover);
/// Whether the controls of the window show their focus now: no dialog that covers it is in sight.
bool ShowsFocus(HWND window);

/// After a control of `window` has drawn itself at `rect` (in the window), with a focus mark or without, into
/// the context `drawnInto` that shows it, if known.
void NoteFocusMark(const void* control, HWND window, const RECT& rect, bool marked, CONTROL_TYPE type,
                   HDC drawnInto = nullptr);
/// The control has gone, or is hidden.
void DropFocusMark(const void* control);

/// After a control of `window` has drawn itself at `rect` (in the window), as a part of `container` or not,
/// live or drawn disabled, into the context `drawnInto` that shows it, if known. A live control that the keys
/// never move the focus onto is listed as such, and one that answers no touch nor key as a label.
struct PlaceLook {
    bool disabled = false;
    bool takesFocus = true;
    bool answersInput = true;
};
void NoteControlPlace(const void* control, const void* container, HWND window, const RECT& rect, CONTROL_TYPE type,
                      PlaceLook look, HDC drawnInto = nullptr);
/// The control has gone, or is hidden, or is drawn nowhere.
void DropControlPlace(const void* control);

} // namespace qv
