// Calibrates the touch panel from taps on five crosses, and stores the result in the public settings.
#pragma once

#include "apppub/frame/dialog.h"

class CQV_ScreenClbrDlg : public qv::Dialog {
public:
    static constexpr std::u16string_view kTitle = u"CQV_ScreenClbrDlg";

    /// IDOK however it has ended, or kAlreadyOpen.
    static int ScreenCalibration(HWND parent = 0);

    bool PreTranslateMessage(MSG& msg) override;

private:
    /// The four corners, then the centre.
    static constexpr std::size_t kPoints = 5;

    explicit CQV_ScreenClbrDlg(HWND parent);

    [[nodiscard]] bool InitControls() override;
    void Draw(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    void OnTimer(UINT) override { PostClose(); }
    void OnCloseWnd(LPARAM lParam) override;
    void GetDataAndDetect(POINT touched);
    bool SaveClbrData() const;
    void ShowOutcome(bool succeeded);

    std::array<POINT, kPoints> m_crosses{};
    std::array<POINT, kPoints> m_touched{};
    std::size_t m_step = 0;
    int m_errorCount = 0;
    std::optional<bool> m_succeeded;
};
