// Public dialogs that the program in front must show. It may be closing or busy just then, so a request
// is repeated until WM_PUB_PUB_DLG_DONE answers it.
#pragma once

#include "apppub/pub/pub_constants.h"
#include "core/util/countdown.h"

#include <map>

namespace qv::desktop {

// The desktop's top messages, as the parameter of PUB_DLG_TOP_MSG_BOX or PUB_DLG_TOP_NOTICE.
inline constexpr WPARAM kBatteryLow = 0x8000C000;
inline constexpr WPARAM kUDiskConnected = 0x8020C000;
inline constexpr WPARAM kUDiskCancelBatLow = 0x8030C000;
inline constexpr WPARAM kUDiskDisconnectBatLow = 0x8040C000;
inline constexpr WPARAM kUDiskBatLow = 0x8050C000;

/// Wakes the device and asks once.
void PopInFront(PUB_DIALOG_ID dialog, WPARAM param);

class DialogRequests {
public:
    static constexpr int kResendSeconds = 5;

    /// Asks now, and again until the answer comes.
    void Send(PUB_DIALOG_ID dialog, WPARAM param);
    /// Asks for the first time after so many seconds.
    void SendLater(PUB_DIALOG_ID dialog, WPARAM param, int seconds = kResendSeconds);
    /// It was answered, or is not wanted any more.
    void Forget(WPARAM dialog);
    /// Forgets the request only while it asks with this parameter: a top message that no longer holds.
    void Withdraw(PUB_DIALOG_ID dialog, WPARAM param);

    void OnSecond();

private:
    struct Request {
        WPARAM param = 0;
        Countdown resend;
    };

    std::map<PUB_DIALOG_ID, Request> m_waiting;
};

} // namespace qv::desktop
