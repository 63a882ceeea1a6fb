// The page of date, time and time zone. It follows the clock until the user edits a value, and from
// then on keeps the user's; only OK sets the clock.
#pragma once

#include "desktop/settings/page.h"
#include "platform/kernel/clock.h"

#include <optional>

class CQV_ClockSetting : public qv::desktop::SettingsPage {
public:
    explicit CQV_ClockSetting(CQV_SysManageDlg& dialog);

    void SetDefault() override;
    /// Shows the clock's time, without drawing. False once the user has edited it. Needs the controls.
    bool GetTime();
    /// What OK sets the clock to, before it is moved to the new zone.
    std::optional<SYSTEMTIME> TimeToSet() const;

private:
    static constexpr std::size_t kFields = 5;

    void AddRows() override;
    void AddTimeRows();
    void AddTimeZone();
    static int RowHeight();
    CQV_TextSel& AddRowChoice(std::u16string_view title, const qv::desktop::Captions& items, DWORD& field);
    void OnEdit(WORD SYSTEMTIME::*field, LPARAM value);
    void ShowTime();

    SYSTEMTIME m_time{};
    bool m_edited = false;
    std::array<CQV_TextSel*, kFields> m_selectors{};
};
