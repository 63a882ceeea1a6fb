// Which controls show a focus mark, so that the simulator and the tests can tell how many the user sees.
//
// The controls report what they have just drawn: a mark, or none. A window's marks count while some of the
// window can be seen. A window that begins as a picture of the screen beneath it, as a pop-up menu does, lets
// what lies beneath be seen through it. What was drawn into an overlay, as a console is, counts only while
// that overlay shows it: shown, and not wiped since.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// `control` names the mark within this process; `rect` is where it stands in `window`; `drawnInto` is the
/// context that shows it, if known.
void RecordFocusMark(const void* control, HWND window, const RECT& rect, std::string_view kind,
                     HDC drawnInto = nullptr);
void ForgetFocusMark(const void* control);
void ShowsScreenBeneath(HWND window, bool shows = true);

/// Where a control has just drawn itself in `window`; `container` is the control that drew it as one of its
/// parts, or null. The simulator lists these so that a test can see what overlaps or overhangs.
void RecordControlPlace(const void* control, const void* container, HWND window, const RECT& rect,
                        std::string_view kind, HDC drawnInto = nullptr);
/// The control has gone, or is hidden.
void ForgetControlPlace(const void* control);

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

struct ControlPlaceInfo {
    HWND window = 0;
    DWORD processId = 0;
    std::uint64_t control = 0;
    std::uint64_t container = 0; ///< 0 for a control of the window itself.
    RECT rect;                   ///< In the window.
    std::string kind;
};
/// The controls drawn in the windows that can be seen, of the topmost window first.
std::vector<ControlPlaceInfo> ListControlPlaces();

} // namespace qv::platform
