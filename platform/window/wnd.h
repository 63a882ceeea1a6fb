// The object behind a window of this process: it receives the window's messages.
#pragma once

#include "platform/window/window.h"

#include <functional>
#include <map>
#include <type_traits>

namespace qv::platform {
struct WindowState;
}

class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    /// Makes a hidden window for the calling thread.
    [[nodiscard]] bool CreateWindow(const RECT& rect, HWND owner = 0);
    bool DestroyWindow();

    /// 0 before the window is created and after this object has destroyed it.
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The functions of window.h and message.h, for this window. Write :: to reach another one.
    bool ShowWindow(int command) const { return ::ShowWindow(m_hWnd, command); }
    bool IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    bool SetWindowPos(const RECT& rect) const { return ::SetWindowPos(m_hWnd, rect); }
    bool MoveWindow(const RECT& rect) const { return ::MoveWindow(m_hWnd, rect); }
    RECT GetWindowRect() const { return ::GetWindowRect(m_hWnd); }
    RECT GetClientRect() const { return ::GetClientRect(m_hWnd); }
    bool SetWindowText(std::u16string_view title) const { return ::SetWindowText(m_hWnd, title); }
    bool SetForegroundWindow() const { return ::SetForegroundWindow(m_hWnd); }
    bool IsForeground() const { return m_hWnd != 0 && ::GetForegroundWindow() == m_hWnd; }
    bool EnableWindow(bool enable) const { return ::EnableWindow(m_hWnd, enable); }
    bool Invalidate() const { return ::InvalidateRect(m_hWnd); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    bool SetTimer(UINT id, UINT periodMs) const { return ::SetTimer(m_hWnd, id, periodMs); }
    bool KillTimer(UINT id) const { return ::KillTimer(m_hWnd, id); }
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessage(m_hWnd, message, wParam, lParam);
    }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessage(m_hWnd, message, wParam, lParam);
    }

    /// Binds a message to a handler, in place of any earlier one:
    ///     On(WM_PUB_CLOSE_WND, &CQV_CalendarDlg::OnCloseWnd);
    ///     On(WM_CALENDAR_TODAY, [this] { ShowToday(); });
    /// A handler takes (WPARAM, LPARAM), (WPARAM), the pen's (POINT) or nothing; its result is optional.
    template <typename Handler>
    void On(UINT message, Handler handler)
    {
        m_handlers[message] = [handler](WPARAM wParam, LPARAM lParam) { return Call(handler, wParam, lParam); };
    }
    template <typename Self, typename Result, typename... Args>
    void On(UINT message, Result (Self::*method)(Args...))
    {
        On(message, [self = static_cast<Self*>(this), method](Args... args) { return (self->*method)(args...); });
    }

    /// Sees this window's posted messages, input and timers first, and may rewrite them. True consumes
    /// the message. The platform's own erases and sent messages do not pass through here.
    virtual bool PreTranslateMessage(MSG& msg);

    /// Calls the bound handler; without one, OnEraseBkgnd or OnTimer.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    /// Time to draw the whole window.
    virtual void OnEraseBkgnd() {}
    virtual void OnTimer(UINT /*id*/) {}

    HWND m_hWnd = 0;

private:
    friend class CDialog;
    bool Attach(const qv::platform::WindowState& state);

    template <typename Handler>
    static LRESULT Call(const Handler& handler, WPARAM wParam, LPARAM lParam)
    {
        if constexpr (std::is_invocable_v<Handler, WPARAM, LPARAM>)
            return ResultOf(handler, wParam, lParam);
        else if constexpr (std::is_invocable_v<Handler, WPARAM>)
            return ResultOf(handler, wParam);
        else if constexpr (std::is_invocable_v<Handler, POINT>)
            return ResultOf(handler, PointFromLParam(lParam));
        else
            return ResultOf(handler);
    }
    template <typename Handler, typename... Args>
    static LRESULT ResultOf(const Handler& handler, Args... args)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<Handler, Args...>>) {
            handler(args...);
            return 0;
        } else {
            return static_cast<LRESULT>(handler(args...));
        }
    }

    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> m_handlers;
};
