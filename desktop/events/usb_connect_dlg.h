// Covers the screen while a computer has the flash disk, so that nothing else uses its files.
#pragma once

#include "apppub/frame/dialog.h"
#include "desktop/events/notice.h"

class CQV_UsbConnectDlg : public qv::Dialog {
public:
    static constexpr std::u16string_view kTitle = u"CQV_UsbConnectDlg";

    explicit CQV_UsbConnectDlg(HWND parent);

private:
    [[nodiscard]] bool InitControls() override;
    void Draw(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    void EraseBkgnd() override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM lParam) override;

    qv::desktop::NoticePainter m_painter;
    DWORD m_ticks = 0;
};
