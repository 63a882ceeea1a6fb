#include "desktop/settings/clock_setting.h"

#include "core/state/core_ui.h"
#include "core/util/time_util.h"
#include "desktop/main_ui.h"
#include "desktop/settings/sys_manage_dlg.h"

using namespace qv::desktop;

namespace {

constexpr int kMonths = 12;
constexpr int kHours = 24;
constexpr int kMinutes = 60;

struct Field {
    WORD SYSTEMTIME::*value;
    UINT message;
    std::string_view unitKey;
    /// Of the caption that begins a group of rows.
    std::string_view groupKey;
};

constexpr Field kRows[] = {
    {&SYSTEMTIME::wYear, 0x8281, "YEAR", "DATE"}, {&SYSTEMTIME::wMonth, 0x8282, "MONTH", ""},
    {&SYSTEMTIME::wDay, 0x8283, "DAY", ""},       {&SYSTEMTIME::wHour, 0x8284, "HOUR", "TIME"},
    {&SYSTEMTIME::wMinute, 0x8285, "MINUTE", ""},
};

} // namespace

CQV_ClockSetting::CQV_ClockSetting(CQV_SysManageDlg& dialog) : SettingsPage(dialog), m_time(GetSystemTime())
{
    for (const Field& row : kRows)
        OnChange(row.message, [this, &row](LPARAM value) { OnEdit(row.value, value); });
}

void CQV_ClockSetting::AddRows()
{
    AddTimeRows();
    AddRowChoice(SettingsText("CLOCK_SETTING", "TIME_MODE"),
                 {SettingsText("CLOCK_SETTING", "MODE_24"), SettingsText("CLOCK_SETTING", "MODE_12")},
                 m_settings.TIME_MODE)
        .PopMenuUseTxtBkWidth(!g_MainUI.SYSMNG.CLK_WIDEN_POPLIST);
    if (g_MainUI.SYSMNG.ENABLE_TIME_ZONE)
        AddTimeZone();
}

void CQV_ClockSetting::AddTimeRows()
{
    const auto& ui = g_MainUI.SYSMNG;
    for (std::size_t index = 0; const Field& row : kRows) {
        // A whole row, like every other page's, so that its focus is the row's; the unit follows the value.
        auto& selector = Place<CQV_TextSel>(TXTSEL_PARAM{.rect = NextRow(RowHeight()),
                                                         .type = TXTSEL_NUMBER | TXTSEL_POP_LIST,
                                                         .textBegin = g_PubUI.SYSMNG.ITEM_TXT_BEGIN,
                                                         .unitWidth = ui.CLK_UNIT_CX},
                                            row.message);
        if (!row.groupKey.empty())
            selector.SetCaption(SharedText("DATE_TIME", row.groupKey));
        selector.SetTitle(SharedText(ui.TIME_INDEX, row.unitKey));
        selector.PopMenuUseTxtBkWidth(!ui.CLK_WIDEN_POPLIST);
        EndRow(selector);
        m_selectors[index++] = &selector;
    }
    ShowTime();
}

void CQV_ClockSetting::AddTimeZone()
{
    Captions zones;
    for (int zone = 0; zone < kHours; ++zone)
        zones.push_back(SettingsText("TIME_ZONE", qv::Format("%02d", zone)));
    AddRowChoice(SettingsText("TIME_ZONE", "TITLE"), zones, m_settings.TIME_ZONE)
        .SetFontSize(g_pCoreUI->FONT.DEF_FONT_SIZE, g_MainUI.SYSMNG.TIME_ZONE_FSIZE);
}

int CQV_ClockSetting::RowHeight()
{
    // Seven rows: a little lower than elsewhere, still a whole touch target, so that they end well above the
    // dialog's buttons.
    constexpr int kTighter = 2;
    return g_PubUI.SYSMNG.ITEM_CY - kTighter;
}

CQV_TextSel& CQV_ClockSetting::AddRowChoice(std::u16string_view title, const Captions& items, DWORD& field)
{
    const RECT row = NextRow(RowHeight());
    CQV_TextSel& selector = AddSelector(title, items, field, 0, &row);
    selector.AttachOutputData(&field);
    return selector;
}

/// Also brings the time into the selectors' ranges, so that what is set is what was shown.
void CQV_ClockSetting::ShowTime()
{
    const auto show = [this](std::size_t row, int first, int count, std::u16string_view format = {}) {
        WORD& value = m_time.*kRows[row].value;
        value = static_cast<WORD>(std::max(std::min<int>(value, first + count - 1), first));
        m_selectors[row]->SetNumber(first, 1, count, format);
        m_selectors[row]->SetCurStep(value - first);
    };
    std::size_t row = 0;
    show(row++, g_AppConfig.YEAR_PARAM[kFirstValidYear], g_AppConfig.YEAR_PARAM[kValidYears]);
    show(row++, 1, kMonths);
    show(row++, 1, CQV_Time::GetDayNum(m_time));
    // A clock's hours and minutes have two digits each: "07:05", never "7:5".
    show(row++, 0, kHours, u"%02d");
    show(row++, 0, kMinutes, u"%02d");
}

void CQV_ClockSetting::OnEdit(WORD SYSTEMTIME::*field, LPARAM value)
{
    m_time.*field = static_cast<WORD>(value);
    m_edited = true;
    if (field == &SYSTEMTIME::wYear || field == &SYSTEMTIME::wMonth) {
        ShowTime();
        m_dialog.Redraw();
    }
}

bool CQV_ClockSetting::GetTime()
{
    if (m_edited)
        return false;
    m_time = GetSystemTime();
    SettingsLog("CQV_ClockSetting::GetTime: %d-%d-%d, %d:%d:%d!\r\n", m_time.wYear, m_time.wMonth, m_time.wDay,
                m_time.wHour, m_time.wMinute, m_time.wSecond);
    ShowTime();
    return true;
}

std::optional<SYSTEMTIME> CQV_ClockSetting::TimeToSet() const
{
    if (m_edited)
        return m_time;
    if (m_settings.TIME_ZONE != g_PubSetting.TIME_ZONE)
        return GetSystemTime();
    return {};
}

void CQV_ClockSetting::SetDefault()
{
    m_settings.TIME_MODE = g_PubSettingDef.TIME_MODE;
    m_settings.TIME_ZONE = g_PubSettingDef.TIME_ZONE;
}
