// One month with its lunar dates, selectors for year and month, and a button back to today.
#pragma once

#include "core/controls/text_sel.h"
#include "tools/calendar/calendar_ui.h"

class CQV_CalendarDlg final : public qv::MainDialog {
public:
    explicit CQV_CalendarDlg(const CALENDAR_UI& ui);

private:
    [[nodiscard]] bool InitContent() override;
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;

    [[nodiscard]] bool InitCalendar();
    [[nodiscard]] bool InitTsYearMonth();
    [[nodiscard]] bool InitSelector(CQV_TextSel& selector, const RECT& rect, UINT message);
    [[nodiscard]] bool InitBtnToday();

    bool HandleKey(WPARAM key);
    void OnSelectorChanged(const CQV_TextSel& selector, int year, int month);
    void ShowToday();
    void SelectCurrentMonth();
    void StepDay(bool forward);
    void SelectDay(int day);
    /// The chosen day shows the focus only while no selector or button has it.
    void ShowWhereTheKeysGo();
    /// Where the days of the month lie.
    RECT Grid() const;
    qv::ControlList Controls() { return {&m_year, &m_month, m_today.IsValid() ? &m_today : nullptr}; }

    const CALENDAR_UI& m_ui;
    CQV_Calendar m_calendar;
    CQV_DDrawHDC m_scratch;
    CQV_TextSel m_year;
    CQV_TextSel m_month;
    CQV_Button m_today;
    bool m_gridHasKeys = true;
};
