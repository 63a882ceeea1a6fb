/*
 * Binds a CWnd object to an entry in the window table and dispatches its messages. CreateWindow
 * goes through Attach, which registers the object under the new handle; DestroyWindow and the
 * destructor undo that.
 */
#include "platform/window/wnd.h"

#include "platform/window/message_loop.h"
#include "platform/window/window_table.h"

#include <utility>

using namespace qv::platform;

CWnd::~CWnd()
{
    DestroyWindow();
}

bool CWnd::CreateWindow(const RECT& rect, HWND owner)
{
    return Attach({.owner = owner, .rect = rect});
}

bool CWnd::Attach(const WindowState& state)
{
    WindowTable table;
    // A live window makes this fail; a stale handle does not, and is replaced.
    const Window* window = table.Find(m_hWnd) ? nullptr : table.Add(state);
    if (!window)
        return false;
    SetWindowObject(std::exchange(m_hWnd, window->handle), nullptr);
    SetWindowObject(m_hWnd, this);
    return true;
}

bool CWnd::DestroyWindow()
{
    if (m_hWnd == 0)
        return false;
    // Unbound first, and m_hWnd is already 0 when ::DestroyWindow runs.
    SetWindowObject(m_hWnd, nullptr);
    return ::DestroyWindow(std::exchange(m_hWnd, 0));
}

bool CWnd::PreTranslateMessage(MSG&)
{
    return false;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const auto bound = m_handlers.find(message); bound != m_handlers.end()) {
        // A copy, because a handler may bind another or delete this object.
        const auto handler = bound->second;
        return handler(wParam, lParam);
    }
    if (message == WM_ERASEBKGND)
        OnEraseBkgnd();
    else if (message == WM_TIMER)
        OnTimer(static_cast<UINT>(wParam));
    return 0;
}
