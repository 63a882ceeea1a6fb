// Stands in for the home screen when a charger has switched the device on. Any key or tap closes it.
#pragma once

#include "apppub/frame/dialog.h"
#include "desktop/events/notice.h"

class CQV_ChargeDlg : public qv::Dialog {
public:
    static constexpr std::u16string_view kTitle = u"CQV_ChargeDlg";

    explicit CQV_ChargeDlg(HWND parent);

private:
    [[nodiscard]] bool InitControls() override;
    /// Also moves on to the next frame.
    void Draw(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    void EraseBkgnd() override;
    void OnTimer(UINT) override { Redraw(); }
    void OnCloseWnd(LPARAM lParam) override;
    std::optional<int> NextFrame(bool full);

    qv::desktop::NoticePainter m_painter;
    int m_frame = 0;
};
