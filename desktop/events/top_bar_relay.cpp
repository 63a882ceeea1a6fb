#include "desktop/events/top_bar_relay.h"

#include "apppub/pub/pub.h"
#include "platform/kernel/clock.h"

namespace qv::desktop {

TopBarRelay::TopBarRelay()
{
    m_worker.Start("CQV_DsktpDlg: Wait TopBarRelay", [this] { Run(); });
}

void TopBarRelay::Forward(WPARAM item, LPARAM value, bool delayed)
{
    constexpr DWORD kDelayMs = 200;
    const std::lock_guard lock(m_mutex);
    m_changes.push_back({item, value, GetTickCount() + (delayed ? kDelayMs : 0)});
    m_worker.Wake();
}

std::optional<TopBarRelay::Change> TopBarRelay::TakeNext()
{
    const std::lock_guard lock(m_mutex);
    if (m_changes.empty())
        return {};
    const Change change = m_changes.front();
    m_changes.pop_front();
    return change;
}

void TopBarRelay::Run()
{
    while (m_worker.WaitForWork()) {
        while (const auto change = TakeNext()) {
            const auto wait = static_cast<LONG>(change->dueTick - GetTickCount());
            if (wait > 0 && !m_worker.Sleep(wait))
                return;
            CQV_Pub::PostMessageToFrgndWindow(WM_PUB_TOPBAR_UPDATE, change->item, change->value);
        }
    }
}

} // namespace qv::desktop
