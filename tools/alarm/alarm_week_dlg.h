// The days on which the alarm rings. Each tick changes the shared alarm at once.
#pragma once

#include "tools/alarm/alarm_list_dlg.h"

class CQV_AlarmWeekDlg final : public CQV_AlarmListDlg {
public:
    explicit CQV_AlarmWeekDlg(HWND parent);
    ~CQV_AlarmWeekDlg() override { m_ListCtrl.StopAutoDraging(); }

private:
    [[nodiscard]] bool InitContent() override;
    bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) override;

    std::vector<std::u16string> m_names;
};
