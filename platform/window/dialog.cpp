#include "platform/window/dialog.h"

#include "platform/window/message_loop.h"
#include "platform/window/window.h"
#include "platform/window/window_table.h"

using namespace qv::platform;

namespace {

constexpr int kNoResult = -1;
constexpr RECT kFirstRect = RECT::At(0, 0, 1, 1);

HWND TopmostShownWindowOfThread()
{
    const WindowTable table;
    for (const Window* window : table.TopmostFirst()) {
        if (window->shown && window->queue == WindowTable::OwnQueue())
            return window->handle;
    }
    return 0;
}

bool WasEverShownOrHidden(HWND handle)
{
    const WindowTable table;
    const Window* window = table.Find(handle);
    return window && window->everShownOrHidden;
}

} // namespace

CDialog::CDialog(HWND parent, bool topmost) : m_parent(parent), m_topmost(topmost) {}

int CDialog::DoModal()
{
    if (!Open(m_parent, true))
        return kNoResult;
    if (!WasEverShownOrHidden(m_hWnd))
        ShowWindow(SW_SHOW);
    while (!m_ended && IsWindow(m_hWnd))
        HandleNextMessage(INFINITE);
    DestroyWindow();
    return m_result;
}

bool CDialog::Create(HWND parent)
{
    return Open(parent != 0 ? parent : m_parent, false);
}

void CDialog::EndDialog(int result)
{
    // The loop must know that it is over before hiding uncovers the owner: otherwise, when another
    // thread ends the dialog, the owner's erase could be handled inside the loop, before DoModal
    // returns. Once the flag is set, the dialog's own thread may destroy this object at any moment.
    const HWND window = m_hWnd;
    m_result = result;
    m_ended = true;
    ::ShowWindow(window, SW_HIDE);

    WindowTable table;
    if (Window* open = table.Find(window))
        table.Nudge(*open->queue);
}

bool CDialog::Open(HWND parent, bool modal)
{
    const HWND owner = parent != 0 ? parent : TopmostShownWindowOfThread();
    if (!Attach({.owner = owner, .rect = kFirstRect, .topmost = m_topmost, .modal = modal, .opening = true}))
        return false;
    m_result = kNoResult;
    m_ended = false;
    OnInitDialog();

    const WindowTable table;
    if (Window* window = table.Find(m_hWnd))
        window->opening = false;
    return true;
}
