// The system's own messages, above every other window.
#pragma once

#include "apppub/dialogs/msg_box_dlg.h"

enum TOP_MESSAGE : UINT {
    TOP_MSG_BATTERY_LOW,
    TOP_MSG_BATTERY_OVERFLOW,
    TOP_MSG_UDISK_CONNECTED,
    TOP_MSG_UDISK_CANCEL_BATLOW,
    TOP_MSG_UDISK_DISCONNECT_BATLOW,
    TOP_MSG_UDISK_BATLOW,
    TOP_MSG_COUNT,
};

/// Their keys in section MESSAGE of the public language file.
inline constexpr std::array<std::string_view, TOP_MSG_COUNT> g_szTopMsgIniCap = {
    "BATTERY_LOW",         "BATTERY_OVERFLOW",        "UDISK_CONNECTED",
    "UDISK_CANCEL_BATLOW", "UDISK_DISCONNECT_BATLOW", "UDISK_BATLOW",
};

class CQV_TopMsgBoxDlg : public CQV_MsgBoxDlg {
public:
    static int MessageBox(TOP_MESSAGE message, UINT style, HWND owner);
    /// In the current language; empty for an unknown message.
    static std::u16string GetText(UINT message);

private:
    CQV_TopMsgBoxDlg(TOP_MESSAGE message, UINT style, HWND owner);
    void OnPopPubDlg(WPARAM param, LPARAM dialogId);

    TOP_MESSAGE m_message;
};
