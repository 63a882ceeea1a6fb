// The display and touch tests: full-screen frames and colour bars, sweeps of the panel's parameters,
// the touch calibrations, and the accuracy test that draws every touch, upright and turned.
#pragma once

#include "core/controls/button.h"
#include "core/graphics/mem_hdc.h"
#include "servicemode/em_template.h"

class CQV_EMScreenTestDlg final : public qv::engmode::TestDialog {
public:
    CQV_EMScreenTestDlg(BYTE item, bool automatic, HWND parent);

    bool PreTranslateMessage(MSG& msg) override;

    /// The orientation that the turned touch test used last, for the whole run of the service mode.
    static int RotationCounter() { return s_rotation; }

private:
    [[nodiscard]] bool InitTest() override;
    void StartTest() override;
    void StopTest() override;
    bool HandleTestInput(MSG& msg) override;
    bool HasSummary() const override { return true; }
    std::u16string Seen() const override;

    void ColorTest();
    void SweepPanel(UINT parameter);
    void StartTouchTest();
    /// Turns the display and lays the window over the screen as it now stands.
    void TurnDisplay(int quarterTurns, WORD mode);
    void EndTouchTest();
    void OnTouch(const MSG& msg);
    void CalibrateDriver();
    RECT ScreenRect() const { return GetClientRect(); }
    void Message(std::u16string_view text, COLORREF ink = qv::engmode::kInk);

    static inline int s_rotation = 0;

    int m_colorStep = -1;
    bool m_rotated = false;
    bool m_touchRunning = false;
    POINT m_rawPoint{};
    /// The read-out's panel at the page's top, and the ground of its text within.
    RECT m_readOutPanel{};
    CQV_MemHDC m_readOutGround;
    CQV_Button m_readOut;
    /// What the read-out showed last, for the question once the test has ended.
    std::u16string m_lastTouch;
};
