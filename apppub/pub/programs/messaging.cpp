// Reaching the windows of other programs, the launcher's watchdog among them.
#include "apppub/pub/hardware/display_recovery.h"
#include "apppub/pub/pub.h"
#include "core/state/top_bar.h"
#include "platform/kernel/shared_memory.h"
#include "platform/kernel/shared_sync.h"
#include "platform/window/window.h"

#include <mutex>
#include <span>

namespace {

HWND Titled(std::u16string_view title)
{
    return title.empty() ? g_AppSharedData.DSKTP_HWND : FindWindow(title);
}

bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return window != 0 && PostMessage(window, message, wParam, lParam);
}

/// Any process may queue a message for any window while another one erases.
qv::SharedMutex& DeferredMessagesLock()
{
    static auto& lock = qv::Shared<qv::SharedMutex>("apppub.erase-messages", qv::SharedLifetime::Device);
    return lock;
}

bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(window))
        return false;
    SendMessage(window, message, wParam, lParam);
    return true;
}

} // namespace

bool CQV_Pub::PostMessageToWindow(UINT message, std::u16string_view title, WPARAM wParam, LPARAM lParam)
{
    return Post(Titled(title), message, wParam, lParam);
}

bool CQV_Pub::SendMessageToWindow(UINT message, std::u16string_view title, WPARAM wParam, LPARAM lParam)
{
    return Send(Titled(title), message, wParam, lParam);
}

bool CQV_Pub::PostMessageToFrgndWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    return Post(GetForegroundWindow(), message, wParam, lParam);
}

bool CQV_Pub::SendMessageToFrgndWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    return Send(GetForegroundWindow(), message, wParam, lParam);
}

void CQV_Pub::PostTopBarMessage(UINT item, LPARAM value, bool toDesktop)
{
    // The key lock decides what the next key does: it holds from here, not from when a window, perhaps
    // one in front only later, reads the message.
    if (item == TOPBAR_KEY_LOCK)
        CQV_TopBar::SetValue(item, static_cast<DWORD>(value));
    PostMessageToFrgndWindow(WM_PUB_TOPBAR_UPDATE, item, value);
    if (toDesktop)
        PostMessageToWindow(WM_PUB_DSKTP_TOPBAR, {}, item & TOPBAR_MSG_MASK ? item : item | TOPBAR_MSG_FORWARDED,
                            value);
}

void CQV_Pub::PostMessageInEraseBkgnd(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::lock_guard lock(DeferredMessagesLock());
    const BYTE pending = g_AppSharedData.ERASE_MSG_PENDING;
    if (pending >= g_AppSharedData.ERASE_MSG_QUEUE.size())
        return;
    g_AppSharedData.ERASE_MSG_QUEUE[pending] = {window, message, wParam, lParam};
    g_AppSharedData.ERASE_MSG_PENDING = pending + 1;
}

bool CQV_Pub::EraseBkgnd(HWND window)
{
    qv::ReclaimDisplay();
    if (window == g_AppSharedData.DSKTP_HWND)
        g_AppSharedData.RETURNING_HOME = false;

    {
        // A message waits for its own window: the top bar, an overlay or another program may erase
        // between a menu's close and the erase of the screen beneath it. Those of windows that have
        // gone make room.
        const std::lock_guard lock(DeferredMessagesLock());
        auto& queue = g_AppSharedData.ERASE_MSG_QUEUE;
        BYTE kept = 0;
        for (const MSG& deferred : std::span(queue).first(g_AppSharedData.ERASE_MSG_PENDING)) {
            if (deferred.hwnd == window)
                PostMessage(window, deferred.message, deferred.wParam, deferred.lParam);
            else if (IsWindow(deferred.hwnd))
                queue[kept++] = deferred;
        }
        g_AppSharedData.ERASE_MSG_PENDING = kept;
    }
    DisableUserOper(USER_OPER_NONE);
    return IsReturningHome();
}

void CQV_Pub::ReturnHome(UINT reason)
{
    // Marked before the request is posted: the desktop may erase, and so clear both, at once.
    DisableUserOper(USER_OPER_ALL);
    g_AppSharedData.RETURNING_HOME = true;
    if (!PostMessageToWindow(WM_PUB_RETURN_HOME, {}, reason)) {
        g_AppSharedData.RETURNING_HOME = false;
        DisableUserOper(USER_OPER_NONE);
    }
}

void CQV_Pub::FeedSoftWatchDog()
{
    PostMessageToWindow(WM_PUB_FEED_WATCHDOG, qv::kLauncherTitle);
}

void CQV_Pub::DisableSoftWatchDog(bool disable)
{
    PostMessageToWindow(disable ? WM_PUB_DISABLE_WATCHDOG : WM_PUB_ENABLE_WATCHDOG, qv::kLauncherTitle);
}

void CQV_Pub::SetWatchDogCount(DWORD seconds)
{
    PostMessageToWindow(WM_PUB_SET_WATCHDOG_COUNT, qv::kLauncherTitle, 0, seconds);
}
