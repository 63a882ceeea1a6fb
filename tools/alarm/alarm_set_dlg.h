// The settings of the device's one alarm. They change in shared memory at once, and are saved, and the
// wake-up programmed, when the dialog closes.
#pragma once

#include "tools/alarm/alarm_list_dlg.h"

class CQV_AlarmSetDlg final : public CQV_AlarmListDlg {
public:
    CQV_AlarmSetDlg();
    ~CQV_AlarmSetDlg() override { m_ListCtrl.StopAutoDraging(); }

private:
    struct Row {
        std::string_view name;
        UINT icon;
        std::function<std::u16string()> value;
        std::function<void()> edit;
    };

    bool OnInitDialog() override;
    [[nodiscard]] bool InitContent() override;
    bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) override;
    bool HandleMessage(MSG& msg) override;
    void OnCloseWnd(LPARAM lParam) override;

    void AddRows();
    void ToggleSwitch();
    std::u16string ToneText() const;
    void ChooseTone();
    void ChooseVolume();

    std::vector<Row> m_rows;
    std::u16string m_tonePath;
};
