/*
 * Shows one month and keeps three things in step: the date held by m_calendar, the year and month
 * selectors, and the mark that tells whether the keys go to the days or to a control. A changed
 * selector sets the date, while Today sets the date first and then the selectors. Keys are offered
 * to HandleKey(), and what it leaves goes to the control list. HandleMessage() ends by comparing
 * the focus with the mark on screen. A day chosen by touch or key is painted by SelectDay()
 * without a call to Redraw().
 */
#include "tools/calendar/calendar_dlg.h"

#include "core/graphics/image.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/util/time_util.h"
#include "tools/calendar/images.h"

namespace {

enum : UINT { WM_CALENDAR_YEAR_SEL = 32869, WM_CALENDAR_MONTH_SEL = 32870, WM_CALENDAR_TODAY = 32871 };
static_assert(WM_CALENDAR_YEAR_SEL == 0x8065);
static_assert(WM_CALENDAR_MONTH_SEL == 0x8066);
static_assert(WM_CALENDAR_TODAY == 0x8067);

constexpr int kFirstYear = 1901;
constexpr int kMonths = 12;

// Gives 0 when the resource DLL lacks the image, so the calendar control is not handed an id that
// cannot be found.
UINT IfPresent(UINT image)
{
    return CQV_Image::CheckImageFromRes(image, g_hAppResDLL) ? image : 0;
}

/// A number format in which the language's word for the unit is plain text.
std::u16string WithUnit(std::string_view key)
{
    std::u16string format = u"%d";
    // A percent sign in the word is doubled, or the formatting would take it for the start of
    // another field.
    for (const WCHAR character : g_pPubLangIni->ReadText("DATE_TIME_S", key))
        format.append(character == u'%' ? 2 : 1, character);
    return format;
}

} // namespace

CQV_CalendarDlg::CQV_CalendarDlg(const CALENDAR_UI& ui)
    : MainDialog({.name = "CQV_CalendarDlg", .slideId = qv::kMainDialogId}, {ui, "CALENDAR", u"Calendar_Bkgnd"}),
      m_ui(ui)
{
    On(WM_CALENDAR_YEAR_SEL, [this](WPARAM code, LPARAM year) {
        if (code == CTL_NOTIFY_CHANGED)
            OnSelectorChanged(m_year, static_cast<int>(year), m_calendar.GetMonth());
    });
    On(WM_CALENDAR_MONTH_SEL, [this](WPARAM code, LPARAM month) {
        if (code == CTL_NOTIFY_CHANGED)
            OnSelectorChanged(m_month, m_calendar.GetYear(), static_cast<int>(month));
    });
    OnClick(WM_CALENDAR_TODAY, [this] { ShowToday(); });
    On(WM_LBUTTONDOWN, [this](POINT point) {
        const int day = m_calendar.UpdateDateFromPoint(point);
        // A touch on the month gives it the keys.
        if (day != 0 || Grid().Contains(point)) {
            // Count() is one past the last control, so no selector or button keeps the focus.
            if (const int focus = CTLLST_GetFocID(Controls()); focus >= 0)
                CTLLST_ChangeFocus(focus, Controls().Count(), Controls());
            ShowWhereTheKeysGo();
        }
        if (day != 0)
            SelectDay(day);
    });
}

bool CQV_CalendarDlg::InitContent()
{
    // The order matters: the selectors take their first values from the calendar's date, and Today
    // sets the lower edge of lists whose selectors must already exist.
    return Step("InitCalendar", InitCalendar()) && Step("InitTsYearMonth", InitTsYearMonth())
           && Step("InitBtnToday", InitBtnToday());
}

bool CQV_CalendarDlg::InitCalendar()
{
    CALENDAR_PARAM param = m_ui.control;
    param.background = m_bkgndDC.GetHdc();
    param.module = g_hAppResDLL;
    param.cellImage = IfPresent(IDB_CALENDAR_SELECTED_DAY);
    param.digitImage = IfPresent(IDB_CALENDAR_DIGITS);
    param.digitCharacters = u"0123456789:";
    if (!m_calendar.Init(m_hWnd, param))
        return false;
    m_calendar.SetPos(m_ui.CLIENT_RECT.left, m_ui.CLIENT_RECT.top);
    return true;
}

bool CQV_CalendarDlg::InitTsYearMonth()
{
    if (!InitSelector(m_year, m_ui.YEAR_RECT, WM_CALENDAR_YEAR_SEL)
        || !InitSelector(m_month, m_ui.MONTH_RECT, WM_CALENDAR_MONTH_SEL))
        return false;
    m_year.SetNumber(kFirstYear, 1, m_ui.DISP_TOTAL_YEARS, WithUnit("YEAR"));
    m_month.SetNumber(1, 1, kMonths, WithUnit("MONTH"));
    SelectCurrentMonth();
    // Without touch the keys start on the year; m_gridHasKeys is still true then, so the first
    // message handled switches the day's image.
    m_year.Focused(!g_AppConfig.SUPPORT_TOUCH);
    return true;
}

bool CQV_CalendarDlg::InitSelector(CQV_TextSel& selector, const RECT& rect, UINT message)
{
    if (!selector.Create(m_hWnd,
                         {.bkgndDC = m_bkgndDC.GetHdc(), .rect = rect, .type = TXTSEL_NUMBER | TXTSEL_POP_LIST}))
        return false;
    // The user's text colour, and the skin's for the other states.
    const auto& colours = g_pCoreUI->COM;
    selector.SetTextColor(Core_GetSysColor(colours.DEF_TXT_NOR_CL), colours.DEF_TXT_FOC_CL, colours.DEF_TXT_SEL_CL,
                          colours.DEF_TXT_DSBL_CL);
    selector.AttachMessage(message);
    selector.PopMenuUseTxtBkWidth(!m_ui.WIDEN_POPLIST);
    return true;
}

bool CQV_CalendarDlg::InitBtnToday()
{
    // A layout without the button is no failure; Controls() then has a null entry, which
    // DrawContent() skips.
    if (m_ui.TODAY_BTN_RECT.IsEmpty())
        return true;
    if (!m_today.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = m_ui.TODAY_BTN_RECT}))
        return false;
    m_today.SetText(g_pPubLangIni->ReadText("DATE_TIME", "TODAY"));
    m_today.AttachMessage(WM_CALENDAR_TODAY);
    // The year and month lists end above Today, which stays in sight.
    for (CQV_TextSel* selector : {&m_year, &m_month})
        selector->SetPopListBottom(m_ui.TODAY_BTN_RECT.top);
    return true;
}

void CQV_CalendarDlg::DrawContent(HDC dc)
{
    for (CQV_CtnControl* control : Controls()) {
        if (control)
            control->Update(dc);
    }
    m_calendar.PaintTitle(false, dc);
    m_calendar.PaintDate(dc);
}

bool CQV_CalendarDlg::HandleMessage(MSG& msg)
{
    // Rewritten in the message itself, so both HandleKey() and the control list see Left for Up
    // and Right for Down.
    if (msg.message == WM_KEYDOWN && g_AppConfig.KEY_TRANS.NO_LEFTRIGHT_KEY && msg.wParam <= APP_KEY_DOWN)
        msg.wParam = msg.wParam == APP_KEY_UP ? APP_KEY_LEFT : APP_KEY_RIGHT;
    const bool handled =
        (PUB_IsKeyMessage(msg) && HandleKey(msg.wParam)) || CTLLST_PreTranslateMessage(Controls(), msg);
    ShowWhereTheKeysGo();
    return handled;
}

RECT CQV_CalendarDlg::Grid() const
{
    // A month can touch six weeks: 31 days that begin in the last column need 6+31=37 cells, and
    // five rows have just 35.
    constexpr int kColumns = 7, kRows = 6;
    const CALENDAR_PARAM& param = m_ui.control;
    return RECT::At(m_ui.CLIENT_RECT.TopLeft() + param.gridPos,
                    SIZE{kColumns * param.cellSize.cx, kRows * param.cellSize.cy});
}

void CQV_CalendarDlg::ShowWhereTheKeysGo()
{
    const bool gridHasKeys = CTLLST_GetFocID(Controls()) < 0;
    // HandleMessage() calls this each time, so an unchanged focus must not cause a redraw.
    if (gridHasKeys == m_gridHasKeys)
        return;
    m_gridHasKeys = gridHasKeys;
    m_calendar.SetCellImage(IfPresent(gridHasKeys ? IDB_CALENDAR_SELECTED_DAY : IDB_CALENDAR_SELECTED_DAY_RESTING));
    Redraw();
}

bool CQV_CalendarDlg::HandleKey(WPARAM key)
{
    if (key == g_AppConfig.KEY_MAPPING.POPMENU_KEY) {
        CTLLST_MoveFocus(Controls(), true);
    } else if (key == APP_KEY_UP || key == APP_KEY_DOWN) {
        // The switch is 0 for the natural direction, 1 for the reverse, and otherwise always forward.
        const BYTE reverse = g_AppConfig.KEY_TRANS.ICONLIST_REV_UD;
        StepDay(reverse > 1 || (key == APP_KEY_DOWN) == (reverse == 0));
    } else if ((key == APP_KEY_LEFT || key == APP_KEY_RIGHT) && !m_year.IsFocused() && !m_month.IsFocused()) {
        // With a selector focused, Left and Right are left to the control list. Otherwise they end
        // here, and on Today they press the button if no play key is mapped.
        if (m_today.IsFocused() && g_AppConfig.KEY_MAPPING.PLAY_KEY == APP_KEY_NONE)
            PostMessage(WM_CALENDAR_TODAY);
    } else if (key == APP_KEY_OK && m_today.IsFocused()) {
        PostMessage(WM_CALENDAR_TODAY);
    } else {
        return false;
    }
    return true;
}

void CQV_CalendarDlg::OnSelectorChanged(const CQV_TextSel& selector, int year, int month)
{
    m_calendar.SetDate(year, month, m_calendar.GetDay());
    // A pop-up list that has closed is followed by an erase.
    if (!selector.IsChangedByPopList())
        Redraw();
}

void CQV_CalendarDlg::ShowToday()
{
    m_calendar.SetDayAsSystime();
    SelectCurrentMonth();
    Redraw();
}

void CQV_CalendarDlg::SelectCurrentMonth()
{
    // Steps count from 0: 2024 is step 123, and January is step 0.
    m_year.SetCurStep(m_calendar.GetYear() - kFirstYear);
    m_month.SetCurStep(m_calendar.GetMonth() - 1);
}

void CQV_CalendarDlg::StepDay(bool forward)
{
    const int days = CQV_Time::GetDayNum(m_calendar.GetYear(), m_calendar.GetMonth());
    // Stays within the month: in one of 30 days, back from 1 gives (0+29)%30+1=30, and forward
    // from 30 gives (29+1)%30+1=1. Adding days-1 keeps the remainder from being negative.
    SelectDay((m_calendar.GetDay() - 1 + (forward ? 1 : days - 1)) % days + 1);
}

void CQV_CalendarDlg::SelectDay(int day)
{
    // The surface logs its failure.
    (void)m_scratch.Create(m_hWnd, m_bkgndDC.GetWidth(), m_bkgndDC.GetHeight(), "CQV_CalendarDlg::UpdatePart");
    m_calendar.UpdateAnotherDay(qv::WindowDC(m_hWnd), m_bkgndDC.GetHdc(), m_scratch.GetHdc(), day);
}
