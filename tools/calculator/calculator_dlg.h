// The calculator's screen: the display, the memory mark and the keys.
#pragma once

#include "tools/calculator/calculator_oper.h"
#include "tools/calculator/calculator_ui.h"

// Owns the engine and room for one button per CALCU_KEY; m_keys and the engine share no operands.
class CQV_CalculatorDlg final : public qv::MainDialog {
public:
    explicit CQV_CalculatorDlg(const CALCULATOR_UI& ui);

private:
    void DrawBackground() override;
    [[nodiscard]] bool InitContent() override;
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;

    [[nodiscard]] bool InitAllBT();
    [[nodiscard]] bool InitKey(int key);
    void OnKeyButton(WPARAM code, LPARAM key);
    void FocusKey(int key);
    void Press(CALCU_KEY key);
    void DrawMemoryFlag(HDC dc) const;

    // Held by reference, so the layout has to outlive the dialog.
    const CALCULATOR_UI& m_ui;
    CQV_CalculatorOper m_engine;
    CQV_Button m_result;
    std::array<CQV_Button, CALCU_KEY_COUNT> m_keys;
    // The focus starts on "=", the last key of the grid, from which right and down lead to the
    // first.
    int m_focus = CALCU_KEY_EQUAL;
    bool m_memoryInUse = false;
};
