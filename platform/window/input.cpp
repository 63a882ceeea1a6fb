#include "platform/window/input.h"

#include "platform/kernel/clock.h"
#include "platform/window/window_table.h"

#include <algorithm>

namespace qv::platform {
namespace {

/// With this much input waiting, a pen move replaces the one before it, and a key stops repeating: a
/// slow program catches up with the finger instead of falling ever further behind.
constexpr std::size_t kMoveBacklog = 8;
constexpr std::size_t kRepeatBacklog = 2;

void Deliver(WindowTable& table, const Window& window, const MSG& msg)
{
    auto& input = window.queue->input;
    const bool continuesLast = input.Size() > 0 && input.Back().hwnd == msg.hwnd && input.Back().message == msg.message
                               && input.Back().wParam == msg.wParam;
    const bool replacesLast = continuesLast
                              && ((msg.message == WM_MOUSEMOVE && input.Size() >= kMoveBacklog)
                                  || (msg.message == WM_KEYDOWN && input.Size() >= kRepeatBacklog));
    if (replacesLast)
        input.Back() = msg;
    else
        input.Push(msg);
    table.Wake(*window.queue);
}

void InjectKey(UINT message, UINT code)
{
    WindowTable table;
    const Window* window = table.Find(table->stack.Top());
    if (window && table.TakesInput(*window))
        Deliver(table, *window, table.NewMessage(window->handle, message, code));
}

void InjectPen(WindowTable& table, UINT message, POINT point)
{
    table->pen = point;
    const Window* window = table.Find(table->penWindow);
    if (!window)
        return;
    const WPARAM buttons = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
    const LPARAM inWindow = LParamFromPoint(point - window->rect.TopLeft());
    Deliver(table, *window, table.NewMessage(window->handle, message, buttons, inWindow));
}

/// 0 when what is seen there takes no input. A touch on a window that a modal dialog holds goes to that
/// dialog, which hears it outside itself: the user touched the device all the same.
HWND WindowAt(const WindowTable& table, POINT point)
{
    for (const Window* window : table.TopmostFirst()) {
        const Region visible = table->stack.VisiblePart(window->handle);
        if (std::ranges::none_of(visible, [point](const RECT& part) { return part.Contains(point); }))
            continue;
        if (table.TakesInput(*window))
            return window->handle;
        const Window* holder = table.ModalHolding(*window);
        return holder ? holder->handle.load() : 0;
    }
    return 0;
}

} // namespace

void InjectKeyDown(UINT code)
{
    InjectKey(WM_KEYDOWN, code);
}

void InjectKeyUp(UINT code)
{
    InjectKey(WM_KEYUP, code);
}

void InjectSwitch(UINT code, bool set)
{
    WindowTable table;
    table.DeliverSwitch(set ? WM_KEYDOWN : WM_KEYUP, code);
}

void HoldKey(UINT code, DWORD holdMs)
{
    const std::int64_t pressed = UptimeNs();
    for (std::int64_t ms = std::min(holdMs, kKeyHoldDelayMs); ms <= holdMs; ms += kKeyRepeatMs) {
        SleepUntil(pressed + ms * kNsPerMs);
        InjectKeyDown(code);
    }
    SleepUntil(pressed + holdMs * kNsPerMs);
    InjectKeyUp(code);
}

void InjectPenDown(POINT point)
{
    WindowTable table;
    table->penWindow = WindowAt(table, point);
    InjectPen(table, WM_LBUTTONDOWN, point);
}

void InjectPenMove(POINT point)
{
    WindowTable table;
    if (table->penWindow != 0)
        InjectPen(table, WM_MOUSEMOVE, point);
}

void InjectPenUp(POINT point)
{
    WindowTable table;
    InjectPen(table, WM_LBUTTONUP, point);
    table->penWindow = 0;
}

} // namespace qv::platform
