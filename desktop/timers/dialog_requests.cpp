#include "desktop/timers/dialog_requests.h"

#include "apppub/pub/pub.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"

#include <algorithm>

namespace qv::desktop {
namespace {

const char* NameOf(PUB_DIALOG_ID dialog)
{
    if (dialog == PUB_DLG_ALARM)
        return "IDD_QV_PUB_ALARM_DIALOG";
    return dialog == PUB_DLG_USB_ATTACH ? "IDD_QV_PUB_USBATTACH_DIALOG" : "IDD_QV_PUB_TOP_MSGBOX_DIALOG";
}

} // namespace

void PopInFront(PUB_DIALOG_ID dialog, WPARAM param)
{
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_POP_PUB_DLG, param, dialog);
}

void DialogRequests::Send(PUB_DIALOG_ID dialog, WPARAM param)
{
    SendLater(dialog, param);
    PopInFront(dialog, param);
}

void DialogRequests::SendLater(PUB_DIALOG_ID dialog, WPARAM param, int seconds)
{
    Request& request = m_waiting[dialog];
    request.param = param;
    // A request of no seconds goes at the next second.
    request.resend.Start(static_cast<DWORD>(std::max(seconds, 0)) * kMsPerSecond, Countdown::Zero::RunsOutAtNextTick);
}

void DialogRequests::Forget(WPARAM dialog)
{
    m_waiting.erase(static_cast<PUB_DIALOG_ID>(dialog));
}

void DialogRequests::Withdraw(PUB_DIALOG_ID dialog, WPARAM param)
{
    if (const auto waiting = m_waiting.find(dialog); waiting != m_waiting.end() && waiting->second.param == param)
        m_waiting.erase(waiting);
}

void DialogRequests::OnSecond()
{
    for (auto& [dialog, request] : m_waiting) {
        if (!request.resend.Tick(kMsPerSecond))
            continue;
        request.resend.Start(kResendSeconds * kMsPerSecond);
        PopInFront(dialog, request.param);
        Log("CQV_DsktpDlg:: Re-sent %s because it was missed!\r\n", NameOf(dialog));
    }
}

} // namespace qv::desktop
