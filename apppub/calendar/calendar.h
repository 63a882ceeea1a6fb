// One month as a grid of days with their lunar dates, under a row of weekday names; and for the
// selected day a panel with large figures and a line of lunar information. It is no window: the owner
// hands it device contexts (null for the window's own) and tells it of touches.
#pragma once

#include "core/ini/layout_types.h"

#include <array>
#include <string>
#include <string_view>

enum CALENDAR_COLOR {
    CALENDAR_COLOR_TITLE,
    CALENDAR_COLOR_DAY,
    CALENDAR_COLOR_LUNAR,
    CALENDAR_COLOR_WEEKEND,
    CALENDAR_COLOR_SELECTED,
    CALENDAR_COLOR_INFO, ///< and the panel
    CALENDAR_COLOR_COUNT
};

enum CALENDAR_FONT {
    CALENDAR_FONT_TITLE,
    CALENDAR_FONT_DAY,
    CALENDAR_FONT_LUNAR,
    CALENDAR_FONT_INFO,
    CALENDAR_FONT_PANEL,
    CALENDAR_FONT_COUNT
};

enum LUNAR_INFO {
    LUNAR_INFO_STEM,
    LUNAR_INFO_BRANCH,
    LUNAR_INFO_ZODIAC,
    LUNAR_INFO_MONTH,
    LUNAR_INFO_DAY,
    LUNAR_INFO_SOLAR_TERM,
    LUNAR_INFO_COUNT
};

/// Positions are counted from the point given to SetPos. The English texts want cells of 56 pixels or
/// more, and information items of about 48, 48, 72, 64, 48 and 170 pixels at a font height of 16.
struct CALENDAR_PARAM {
    static constexpr int kMondayFirst = 1;

    /// The owner's background, from which the panel is restored; may be null.
    HDC background = nullptr;
    std::array<COLORREF, CALENDAR_COLOR_COUNT> colors{};
    /// The row of weekday names reaches down to the grid.
    POINT titlePos;
    /// Anything but kMondayFirst means Sunday.
    int firstDayOfWeek = 0;
    POINT gridPos;
    /// Empty for none.
    QV_RECT panel;
    SIZE cellSize;
    SIZE cellMargin;
    /// A height puts the lunar text at the bottom of its cell, else a width at the right; else there is none.
    SIZE lunarSize;
    QV_RECT infoArea;
    /// Each LUNAR_INFO item within the area. A width of 0 hides it.
    std::array<WORD, LUNAR_INFO_COUNT> infoX{};
    std::array<WORD, LUNAR_INFO_COUNT> infoY{};
    std::array<WORD, LUNAR_INFO_COUNT> infoWidth{};
    int infoHeight = 0;
    /// Leaves out the information line in other languages.
    bool chineseOnly = false;
    std::array<BYTE, CALENDAR_FONT_COUNT> fontSizes{};
    HMODULE module = nullptr;
    /// Lies under the selected day.
    UINT cellImage = 0;
    /// Holds `digitCharacters` side by side, for the panel; 0 to use the font.
    UINT digitImage = 0;
    std::u16string digitCharacters;
};

class CQV_Calendar {
public:
    /// Selects today. Fails without a module.
    [[nodiscard]] bool Init(HWND window, const CALENDAR_PARAM& param);
    bool IsValid() const { return m_window != 0; }
    void SetPos(int x, int y) { m_offset = {x, y}; }

    WORD GetYear() const { return m_year; }
    WORD GetMonth() const { return m_month; }
    WORD GetDay() const { return m_day; }
    /// Takes the nearest real month and day. Neither this nor SetDayAsSystime draws.
    void SetDate(int year, int month, int day);
    void SetDayAsSystime();
    /// Another picture under the selected day, from the next paint on; 0 for none.
    void SetCellImage(UINT image) { m_param.cellImage = image; }

    /// The weekday names: short ("Mo"), or single letters.
    void PaintTitle(bool shortest, HDC dc = nullptr) const;
    /// Days, information line and panel, over a background that the owner has restored.
    void PaintDate(HDC dc = nullptr) const;

    /// The day under the point; 0 for none, and for the selected one.
    WORD UpdateDateFromPoint(POINT point) const;
    /// Selects another day of the month and redraws only what changes: restored from `background`, and
    /// composed in `memory`. Either may be null.
    void UpdateAnotherDay(HDC dc, HDC background, HDC memory, int day);

private:
    int GetDayCount() const;
    /// Counted along the rows of the grid.
    int GetCellIndex(int day) const;
    int GetWeekDay(int column) const;
    bool IsWeekEnd(int column) const;
    RECT GetDayRect(int day) const;

    void PaintOneDay(HDC dc, int day) const;
    void PaintOneNewYearDay(HDC dc, RECT cell, int day, CALENDAR_COLOR color) const;
    void PaintOneLunarDay(HDC dc, RECT cell, int day, CALENDAR_COLOR color) const;
    void PaintLunarInfo(HDC dc) const;
    void PaintOneLunarInfo(HDC dc, LUNAR_INFO item, std::u16string_view text) const;
    void PaintSelectDay(HDC dc) const;
    void Write(HDC dc, std::u16string_view text, const RECT& rect, CALENDAR_FONT font, CALENDAR_COLOR color) const;

    HWND m_window = 0;
    WORD m_year = 0;
    WORD m_month = 1;
    WORD m_day = 1;
    CALENDAR_PARAM m_param;
    POINT m_offset;
};
