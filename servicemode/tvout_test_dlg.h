// The TV-out and HDMI test: the tester picks an output, looks at the external screen, and the next key
// brings the picture back to the device.
#pragma once

#include "apppub/pub/hardware/device_types.h"
#include "core/lists/list_ctrl.h"
#include "servicemode/em_template.h"

#include <vector>

class CQV_EMTvOutTestDlg final : public qv::engmode::TestDialog {
public:
    CQV_EMTvOutTestDlg(BYTE item, bool automatic, HWND parent);

private:
    [[nodiscard]] bool InitTest() override;
    void StartTest() override {}
    void DrawTest(HDC dc) override { m_outputs.Update(dc); }
    bool HandleTestInput(MSG& msg) override;
    bool HandleAfterButtons(MSG& msg) override { return m_outputs.PreTranslateMessage(msg); }
    void OnResultButton(qv::engmode::RESULT_BUTTON button) override;
    bool HasSummary() const override { return true; }
    /// The tester picks the output with the summary in view.
    bool SummaryWhileTesting() const override { return true; }
    std::u16string Seen() const override;
    /// The outputs' list stays on the left of the page.
    RECT SummaryPanel() const override;

    void OnChoice();
    void SwitchBack();

    CQV_ListCtrl m_outputs;
    std::vector<TVOUT_TYPE> m_types;
    bool m_switched = false;
    /// The name of the output the picture last went to; empty before the first.
    std::u16string m_shownOn;
};
