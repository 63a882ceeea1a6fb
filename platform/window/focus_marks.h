// Which controls show a focus mark, so that the simulator and the tests can tell how many the user sees, and
// which are drawn disabled, so that they can tell a touch that rightly does nothing from one that is lost.
//
// The controls report what they have just drawn: a mark, or none. A window's marks count while some of the
// window can be seen. A window that begins as a picture of the screen beneath it, as a pop-up menu does, lets
// what lies beneath be seen through it.
#pragma once

#include "platform/types.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// `control` names the mark within this process; `rect` is where it stands in `window`.
void RecordFocusMark(const void* control, HWND window, const RECT& rect, std::string_view kind);
void ForgetFocusMark(const void* control);
/// As a focus mark: `rect` is the whole control, drawn disabled.
void RecordDisabledControl(const void* control, HWND window, const RECT& rect, std::string_view kind);
void ForgetDisabledControl(const void* control);
void ShowsScreenBeneath(HWND window, bool shows = true);

} // namespace qv

namespace qv::platform {

struct FocusMarkInfo {
    HWND window = 0;
    DWORD processId = 0;
    RECT rect; ///< In the window.
    std::string kind;
};
/// The marks that can be seen, of the topmost window first.
std::vector<FocusMarkInfo> ListFocusMarks();
/// The controls drawn disabled that can be seen, of the topmost window first.
std::vector<FocusMarkInfo> ListDisabledControls();

} // namespace qv::platform
