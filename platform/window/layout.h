// How the windows lie on the screen: for the graphics layer's clipping and for the simulator.
#pragma once

#include "platform/types.h"

#include <string>
#include <vector>

namespace qv::platform {

struct WindowClip {
    RECT rect; ///< The whole window; its top left corner is the origin of its drawing.
    /// The disjoint parts that nothing covers, in screen coordinates and not cut to the screen. Empty
    /// for a hidden or destroyed window.
    std::vector<RECT> visible;
};
WindowClip GetWindowClip(HWND window);

/// The display reports its size here (800 x 480 at first). A window that fills the screen, turned or
/// not, covers everything beneath it, so that turning the screen uncovers nothing.
void SetWindowScreenSize(SIZE size);
SIZE GetWindowScreenSize();

struct WindowInfo {
    HWND window = 0;
    DWORD processId = 0;
    std::u16string title;
    RECT rect;
    bool shown = false;
    bool drawn = false; ///< It has handled an erase, and no other is due or under way.
};
/// Topmost first; the first that is shown is the foreground window.
std::vector<WindowInfo> ListWindows();

/// Whether every running program, and every other thread with a window, is waiting in its message
/// loop with nothing to do but future timers. The calling thread is left out.
bool AreWindowsIdle();

} // namespace qv::platform
