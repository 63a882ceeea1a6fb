// Asks what to do with a cable to a computer: IDYES has the desktop connect, IDNO switches USB off.
#pragma once

#include "apppub/dialogs/msg_box_dlg.h"

class CQV_UsbAttachDlg : public CQV_MsgBoxDlg {
public:
    static constexpr std::u16string_view kTitle = u"CQV_UsbAttachDlg";

    static int UsbAttach(std::u16string_view text, HWND owner);

private:
    CQV_UsbAttachDlg(std::u16string_view text, HWND owner);

    [[nodiscard]] bool InitControls() override;
    void EraseBkgnd() override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM) override { Choose(MSGBOX_BTN_RIGHT); }
    void Answer(int result) override;
};
