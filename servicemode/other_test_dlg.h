// The key tests (every key of the list must be pressed), the charge test (a live graph of the battery
// with the states of charger, cable and storage) and the memory-card test.
#pragma once

#include "core/controls/button.h"
#include "platform/kernel/clock.h"
#include "servicemode/charge_record.h"
#include "servicemode/em_template.h"
#include "servicemode/engmode_ui.h"

#include <vector>

class CQV_EMOtherTestDlg final : public qv::engmode::TestDialog {
public:
    CQV_EMOtherTestDlg(BYTE item, bool automatic, HWND parent);

private:
    enum class Cell { Released, Down, Up };

    bool IsKeyTest() const;
    const ENGMODE_KEY_GRID& Keys() const { return g_EngModeUI.KeysOf(Item()); }

    bool IsTimedTest() const;

    [[nodiscard]] bool InitTest() override;
    void StartTest() override;
    void StopTest() override;
    void DrawTest(HDC dc) override;
    bool HandleTestInput(MSG& msg) override;
    void OnTimer(UINT id) override;
    bool HasSummary() const override { return true; }
    std::u16string Seen() const override;

    bool OnKeyTestKey(const MSG& msg);
    void DrawCell(std::size_t index, Cell state);
    void WriteKeyHint();
    void WriteStatus(std::u16string_view text);
    void EndTimedTest();
    void ShowEndButton(bool show);

    void DrawCharge(bool full);
    void DrawChargeAxes(HDC dc);
    void DrawChargeCurve(HDC dc, bool fromStart);
    void DrawCardText();

    /// While the charge or card test runs, the way to end it by touch, as any key does.
    CQV_Button m_endButton;
    std::vector<bool> m_marks;
    bool m_keyTestStarted = false;
    bool m_keyTestFinished = false;
    bool m_chargeRunning = false;
    bool m_cardRunning = false;
    SYSTEMTIME m_startTime{};
    DWORD m_startTick = 0;
    DWORD m_drawnColumns = 0;
    qv::engmode::ChargeRecord m_record;
    /// What the charge and card tests saw last: the battery's percentage, and whether a card was in.
    WORD m_lastPercent = 0;
    bool m_cardWasIn = false;
};
