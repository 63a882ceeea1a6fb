#include "apppub/calendar/calendar.h"

#include "apppub/calendar/lunar_date.h"
#include "apppub/pub/pub.h"
#include "core/controls/focus_mark.h"
#include "core/controls/output_dc.h"
#include "core/graphics/gdi_obj.h"
#include "core/graphics/image.h"
#include "core/ini/ini.h"
#include "core/state/top_bar.h"
#include "core/util/time_util.h"
#include "platform/graphics/scoped.h"
#include "platform/kernel/clock.h"
#include "platform/text/case.h"
#include "platform/text/format.h"

namespace {

constexpr int kColumns = 7;
constexpr int kMonths = 12;
constexpr int kSunday = 0;
constexpr int kSaturday = 6;
constexpr UINT kCentered = DT_CENTER | DT_VCENTER;

constexpr std::string_view kInfoSections[LUNAR_INFO_COUNT] = {"HEAVENLY_STEMS", "EARTHLY_BRANCHES", "ZODIAC",
                                                              "LUNAR_MONTH",    "LUNAR_DAY",        "SOLAR_TERMS"};

const qv::DcLender kNoLender;

std::u16string LunarText(LUNAR_INFO item, int key)
{
    return g_pPubLangIni->ReadText(kInfoSections[item], qv::Format("%d", key));
}

bool IsLanguageChinese()
{
    constexpr WORD kSimplifiedChinese = 0x804;
    constexpr WORD kTraditionalChinese = 0x404;
    const WORD language = CQV_Pub::GetLangID(g_PubSetting.LANGUAGE_ID);
    return language == kSimplifiedChinese || language == kTraditionalChinese;
}

void CopyRect(HDC to, HDC from, const RECT& rect)
{
    if (to && from)
        BitBlt(to, rect.left, rect.top, rect.Width(), rect.Height(), from, rect.left, rect.top);
}

} // namespace

bool CQV_Calendar::Init(HWND window, const CALENDAR_PARAM& param)
{
    SetDayAsSystime();
    m_param = param;
    m_window = param.module ? window : 0;
    return IsValid();
}

void CQV_Calendar::SetDate(int year, int month, int day)
{
    m_year = static_cast<WORD>(year);
    m_month = static_cast<WORD>(std::clamp(month, 1, kMonths));
    m_day = static_cast<WORD>(std::clamp(day, 1, GetDayCount()));
}

void CQV_Calendar::SetDayAsSystime()
{
    const SYSTEMTIME today = CQV_TopBar::GetSystemTime();
    SetDate(today.wYear, today.wMonth, today.wDay);
}

int CQV_Calendar::GetDayCount() const
{
    return CQV_Time::GetDayNum(m_year, m_month);
}

int CQV_Calendar::GetWeekDay(int column) const
{
    return m_param.firstDayOfWeek == CALENDAR_PARAM::kMondayFirst ? (column + 1) % kColumns : column;
}

bool CQV_Calendar::IsWeekEnd(int column) const
{
    return GetWeekDay(column) == kSaturday || GetWeekDay(column) == kSunday;
}

int CQV_Calendar::GetCellIndex(int day) const
{
    const int firstColumn = (CQV_Time::GetDayOfWeek(m_year, m_month, 1) - GetWeekDay(0) + kColumns) % kColumns;
    return firstColumn + day - 1;
}

RECT CQV_Calendar::GetDayRect(int day) const
{
    const int index = GetCellIndex(day);
    const SIZE cell = m_param.cellSize;
    return RECT::At(m_offset + m_param.gridPos, cell).Offset(index % kColumns * cell.cx, index / kColumns * cell.cy);
}

WORD CQV_Calendar::UpdateDateFromPoint(POINT point) const
{
    for (int day = 1; day <= GetDayCount(); ++day) {
        if (GetDayRect(day).Contains(point))
            return day == m_day ? 0 : static_cast<WORD>(day);
    }
    return 0;
}

void CQV_Calendar::PaintTitle(bool shortest, HDC dc) const
{
    const SIZE size{m_param.cellSize.cx, m_param.gridPos.y - m_param.titlePos.y};
    if (!IsValid() || size.cy <= 0)
        return;
    const qv::OutputDc output(m_window, kNoLender, dc);
    for (int column = 0; column < kColumns; ++column) {
        const std::string key = qv::Format("WEEK%d", GetWeekDay(column));
        Write(output, g_pPubLangIni->ReadText(shortest ? "DATE_TIME_SSS" : "DATE_TIME_SS", key),
              RECT::At(m_offset + m_param.titlePos, size).Offset(column * size.cx, 0), CALENDAR_FONT_TITLE,
              IsWeekEnd(column) ? CALENDAR_COLOR_WEEKEND : CALENDAR_COLOR_TITLE);
    }
}

void CQV_Calendar::PaintDate(HDC dc) const
{
    if (!IsValid())
        return;
    const qv::OutputDc output(m_window, kNoLender, dc);
    for (int day = 1; day <= GetDayCount(); ++day)
        PaintOneDay(output, day);
    PaintLunarInfo(output);
    PaintSelectDay(output);
}

void CQV_Calendar::UpdateAnotherDay(HDC dc, HDC background, HDC memory, int day)
{
    if (!IsValid() || day == 0 || day == m_day)
        return;
    const int oldDay = m_day;
    SetDate(m_year, m_month, day);

    const qv::OutputDc output(m_window, kNoLender, dc);
    const HDC canvas = memory ? memory : output;
    const RECT changed[] = {GetDayRect(oldDay), GetDayRect(m_day), m_param.infoArea.ToRect().Offset(m_offset)};
    for (const RECT& rect : changed)
        CopyRect(canvas, background, rect);
    PaintOneDay(canvas, oldDay);
    PaintOneDay(canvas, m_day);
    PaintLunarInfo(canvas);
    for (const RECT& rect : changed)
        CopyRect(output, memory, rect);
    PaintSelectDay(output);
}

void CQV_Calendar::PaintOneDay(HDC dc, int day) const
{
    const RECT cell = GetDayRect(day);
    const bool selected = day == m_day;
    // While a pop-up above has the keys, the chosen day keeps its colour but not its mark.
    if (selected && m_param.cellImage != 0 && qv::ShowsFocus(m_window))
        CQV_Image::LoadImageFromRes(dc, m_param.cellImage, cell, m_param.module);

    const auto color = [&](CALENDAR_COLOR usual) {
        if (selected)
            return CALENDAR_COLOR_SELECTED;
        return IsWeekEnd(GetCellIndex(day) % kColumns) ? CALENDAR_COLOR_WEEKEND : usual;
    };
    PaintOneNewYearDay(dc, cell, day, color(CALENDAR_COLOR_DAY));
    PaintOneLunarDay(dc, cell, day, color(CALENDAR_COLOR_LUNAR));
}

void CQV_Calendar::PaintOneNewYearDay(HDC dc, RECT cell, int day, CALENDAR_COLOR color) const
{
    const SIZE lunar = qv::HasLunarDates(m_year) ? m_param.lunarSize : SIZE{};
    cell.left += m_param.cellMargin.cx;
    cell.top += m_param.cellMargin.cy;
    if (lunar.cy > 0) {
        cell.bottom -= lunar.cy;
    } else if (lunar.cx > 0) {
        cell.right -= lunar.cx;
    } else {
        cell.right -= m_param.cellMargin.cx;
        cell.bottom -= m_param.cellMargin.cy;
    }
    Write(dc, qv::Format(u"%d", day), cell, CALENDAR_FONT_DAY, color);
}

void CQV_Calendar::PaintOneLunarDay(HDC dc, RECT cell, int day, CALENDAR_COLOR color) const
{
    const SIZE lunar = m_param.lunarSize;
    const auto date = qv::GetLunarDate(m_year, m_month, day);
    if (!date || (lunar.cx <= 0 && lunar.cy <= 0))
        return;
    if (lunar.cy > 0)
        cell.top = cell.bottom - lunar.cy;
    else
        cell.left = cell.right - lunar.cx;
    cell.right -= m_param.cellMargin.cx;
    cell.bottom -= m_param.cellMargin.cy;
    Write(dc, date->day == 1 ? LunarText(LUNAR_INFO_MONTH, date->month - 1) : LunarText(LUNAR_INFO_DAY, date->day - 1),
          cell, CALENDAR_FONT_LUNAR, color);
}

void CQV_Calendar::PaintLunarInfo(HDC dc) const
{
    const auto date = qv::GetLunarDate(m_year, m_month, m_day);
    if (!date || m_param.infoArea.IsEmpty() || m_param.infoHeight == 0 || (m_param.chineseOnly && !IsLanguageChinese()))
        return;
    std::array<std::u16string, LUNAR_INFO_COUNT> texts{
        LunarText(LUNAR_INFO_STEM, date->GetHeavenlyStems()), LunarText(LUNAR_INFO_BRANCH, date->GetEarthlyBranches()),
        LunarText(LUNAR_INFO_ZODIAC, date->GetZodiac()), LunarText(LUNAR_INFO_MONTH, date->month - 1),
        LunarText(LUNAR_INFO_DAY, date->day - 1)};
    if (const auto term = qv::GetLunarHolday(m_year, m_month, m_day))
        texts[LUNAR_INFO_SOLAR_TERM] = LunarText(LUNAR_INFO_SOLAR_TERM, *term);

    // An entry that the layout gives no cell follows the entry before it, in that one's cell, so that words
    // of different lengths in different languages still make one centred line. The branch joins the stem
    // as the one word of the year's name (丙午, or in pinyin Bingwu); the animal and the day follow a space.
    const auto follows = [&](LUNAR_INFO item, LUNAR_INFO before, bool asWord) {
        if (m_param.infoWidth[item] == 0)
            texts[before] += asWord ? qv::ToLower(texts[item]) : u" " + texts[item];
    };
    follows(LUNAR_INFO_BRANCH, LUNAR_INFO_STEM, true);
    follows(LUNAR_INFO_ZODIAC, m_param.infoWidth[LUNAR_INFO_BRANCH] != 0 ? LUNAR_INFO_BRANCH : LUNAR_INFO_STEM, false);
    follows(LUNAR_INFO_DAY, LUNAR_INFO_MONTH, false);
    for (int item = 0; item < LUNAR_INFO_COUNT; ++item)
        PaintOneLunarInfo(dc, static_cast<LUNAR_INFO>(item), texts[item]);
}

void CQV_Calendar::PaintOneLunarInfo(HDC dc, LUNAR_INFO item, std::u16string_view text) const
{
    const RECT rect = RECT::At(m_param.infoX[item], m_param.infoY[item], m_param.infoWidth[item], m_param.infoHeight);
    if (!rect.IsEmpty() && !text.empty())
        Write(dc, text, rect.Offset(m_offset + m_param.infoArea.Pos()), CALENDAR_FONT_INFO, CALENDAR_COLOR_INFO);
}

void CQV_Calendar::PaintSelectDay(HDC dc) const
{
    if (m_param.panel.IsEmpty())
        return;
    const RECT panel = m_param.panel.ToRect().Offset(m_offset);
    const std::u16string number = qv::Format(u"%d", m_day);
    CopyRect(dc, m_param.background, panel);
    if (m_param.digitImage == 0) {
        Write(dc, number, panel, CALENDAR_FONT_PANEL, CALENDAR_COLOR_INFO);
        return;
    }
    CQV_Image::DrawTextFromImage(
        dc, number, panel,
        {.module = m_param.module, .resId = m_param.digitImage, .characters = m_param.digitCharacters}, kCentered);
}

void CQV_Calendar::Write(HDC dc, std::u16string_view text, const RECT& rect, CALENDAR_FONT font,
                         CALENDAR_COLOR color) const
{
    const qv::ScopedFont selected(dc, CQV_GdiObj::CreateHFONT(m_param.fontSizes[font]));
    SetTextColor(dc, m_param.colors[color]);
    DrawText(dc, text, rect, kCentered);
}
