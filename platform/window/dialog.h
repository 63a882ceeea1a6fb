// A window with a life cycle: it sets itself up in OnInitDialog and runs until EndDialog.
#pragma once

#include "platform/window/wnd.h"

#include <atomic>

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

class CDialog : public CWnd {
public:
    /// Without a parent, the owner is the calling thread's topmost shown window at the time it opens.
    /// A topmost dialog, and whatever it owns, stays above all other windows.
    explicit CDialog(HWND parent = 0, bool topmost = false);

    /// Creates the window, calls OnInitDialog, shows the window unless that has shown or hidden it, and
    /// handles the messages of all the thread's windows until EndDialog. Gives the result, or -1 when
    /// there can be no window or it was destroyed. May be called again afterwards.
    int DoModal();

    /// The modeless form: creates the window and calls OnInitDialog. Whatever loop is running serves it.
    [[nodiscard]] bool Create(HWND parent = 0);

    /// Hides the window. A modal loop stops before its next message and destroys it; a modeless dialog
    /// keeps it until DestroyWindow or the destructor.
    void EndDialog(int result);

protected:
    /// The window is hidden and 1 x 1. No erase arrives before this returns. False does not end the
    /// dialog: post a close message or call EndDialog for that.
    virtual bool OnInitDialog() { return true; }

private:
    bool Open(HWND parent, bool modal);

    HWND m_parent;
    bool m_topmost;
    std::atomic<int> m_result = -1;
    std::atomic<bool> m_ended = false;
};
