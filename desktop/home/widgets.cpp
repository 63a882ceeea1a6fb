/*
 * Makes and paints the one widget of the desktop, a digital, hand or ball clock or a calendar,
 * from the layout in g_MainUI. CreateWidget turns an id into a row of kWidgets, rejects an empty
 * rectangle and calls the row's maker, which gives null if its control cannot be created. The
 * three clocks share ClockWidget, a wrapper that leaves the painting to CQV_Clock, while the
 * calendar writes its own time and date texts and leaves the grid of days to CQV_Calendar. Drawing
 * takes a corner apart from the widget's own rectangle, so the same widget can paint into the
 * whole desktop or into a small buffer.
 */
#include "desktop/home/widgets.h"

#include "apppub/calendar/calendar.h"
#include "apppub/pub/pub.h"
#include "apppub/savers/saver_images.h"
#include "core/controls/clock.h"
#include "core/controls/ctl.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "core/util/time_util.h"
#include "desktop/app_ids.h"
#include "desktop/home/bitmaps.h"
#include "desktop/images.h"
#include "desktop/main_ui.h"

namespace qv::desktop {
namespace {

constexpr int kDaysPerWeek = 7;

// Looks the text up anew on every call, so a change of language shows with the next drawing. The
// public language file has to be loaded by then; View::Build does that before it makes the widget.
std::u16string DateText(std::string_view key)
{
    return g_pPubLangIni->ReadText("DATE_TIME_S", key);
}

// Counts as SYSTEMTIME does, from 0 for Sunday, so Wednesday is read from WEEK3.
std::u16string WeekName(int day)
{
    return DateText(Format("WEEK%d", day));
}

/// A strip of digits, in the desktop's library and in the public one.
struct Digits {
    // An id in g_hMainResDLL, while `saver` is one in g_hPubResDLL. ClockWidget must pair each
    // with its own module.
    UINT own;
    UINT saver;
    std::u16string_view characters;
};

// Date strips carry both separators and the time strip a colon. The common strip has all of these,
// so it can stand in for either.
constexpr Digits kDigitalDate{IDB_DGTCLK_DATE_DIGITS, IDB_DIGITAL_CLOCK_DATE, u"0123456789-/"};
constexpr Digits kDigitalTime{IDB_DGTCLK_TIME_DIGITS, IDB_DIGITAL_CLOCK_TIME, u"0123456789:"};
constexpr Digits kDialDate{IDB_CLOCK_DATE_DIGITS, IDB_HAND_CLOCK_DATE, u"0123456789-/"};
constexpr Digits kCommonDigits{IDB_COMMON_DIGITS, IDB_PUB_DIGITS, u"0123456789.:-/"};

// The parts of layout and drawing that the three kinds of clock have in common. Param gives the
// shared settings, the maker adds those of its kind, and Create comes before the calls that set
// images.
class ClockWidget : public Widget {
public:
    explicit ClockWidget(const MAIN_UI::Clock& ui) : Widget(ui.RECT.ToRect()), m_ui(ui) {}

    CLOCK_PARAM Param(CLOCK_KIND kind) const
    {
        // The date's order fills the low four bits and the separator those above: order 2 with
        // separator 1 gives 2 | 16 = 18. An order of 16 or more would run into the separator.
        const auto [order, separator] = m_ui.DATE_FORMAT;
        // Starts at (0, 0) and carries just the size. Where the widget stands is told to the clock
        // at each drawing, so MoveTo needs no new clock.
        return {.rect = RECT::Of(m_ui.RECT.Size()),
                .kind = kind,
                .faceOffset = m_ui.BKGND_OFFSET,
                .dateFormat = static_cast<BYTE>(order | separator << 4),
                .date = {m_ui.DATE_RECT.ToRect(), m_ui.DATE_TXT_PARAM},
                .week = {m_ui.WEEK_RECT.ToRect(), m_ui.WEEK_TXT_PARAM}};
    }

    [[nodiscard]] bool Create(HWND window, const CLOCK_PARAM& param, const CLOCK_RES& res)
    {
        return m_clock.Create(window, param, &res);
    }

    /// `source` is a FROM_IMAGE value of the layout.
    void UseDigits(decltype(&CQV_Clock::SetDateImage) set, BYTE source, const Digits& ofThisClock)
    {
        // 0 keeps the font, 1 takes the strip made for this clock, and a higher value takes the
        // common one. The member pointer decides whether date or time gets the strip.
        enum { kFont, kOwnDigits };
        if (source == kFont)
            return;
        const Digits& digits = source == kOwnDigits ? ofThisClock : kCommonDigits;
        (m_clock.*set)(Module(), m_ui.USE_SCRNSAVER_DATA ? digits.saver : digits.own, digits.characters);
    }

    void UseAmPmImage()
    {
        m_clock.SetAmPmImage(Module(), m_ui.USE_SCRNSAVER_DATA ? IDB_DIGITAL_CLOCK_AMPM : UINT{IDB_DGTCLK_AMPM});
    }

    void Draw(HDC dc, POINT corner) override
    {
        // Names are added to a list, so without clearing it each drawing would append seven more.
        // Filling it anew also picks up a changed language.
        m_clock.CleanWeekName();
        for (int day = 0; day < kDaysPerWeek; ++day)
            m_clock.AddWeekName(WeekName(day));
        // Read at every drawing, so a switch between 12 and 24 hours needs no new clock.
        m_clock.Set12HourMode(g_PubSetting.TIME_MODE == TOPBAR_TIME_12H);
        // The clock stands where the widget does in the window, wherever this picture of it goes.
        m_clock.SetUpdateOffset(Rect().left, Rect().top);
        m_clock.PaintOver(dc, corner);
    }

    bool NeedsUpdate(const SYSTEMTIME& time) const override { return m_clock.CheckNeedUpdate(time); }

private:
    // Must follow the same flag as the choice of the picture's id, or the id would be looked up in
    // the wrong library.
    HMODULE Module() const { return m_ui.USE_SCRNSAVER_DATA ? g_hPubResDLL : g_hMainResDLL; }

    // Refers to the layout instead of copying it, so the layout has to outlive the widget.
    const MAIN_UI::Clock& m_ui;
    CQV_Clock m_clock;
};

/// The face, and after it the pictures for hour, minute and second.
CLOCK_RES DialPictures(Bitmaps& bitmaps, DSKTP_ABMP_ID face)
{
    // Relies on the order of DSKTP_ABMP_ID: the hour's picture directly follows the face, then
    // come minute and second.
    const auto picture = [&](int place) { return bitmaps.Get(static_cast<DSKTP_ABMP_ID>(face + place)); };
    CLOCK_RES res{.module = g_hMainResDLL, .face = picture(0), .hour = picture(1), .minute = picture(2)};
    // Otherwise `second` keeps its default value and the clock gets no picture for that hand or
    // ball.
    if (g_MainUI.DSKTP_EXP_TOOL.TOOL_FLAG[TOOL_SHOWS_SECONDS])
        res.second = picture(3);
    return res;
}

std::unique_ptr<Widget> InitDigitalClock(HWND window, Bitmaps& bitmaps)
{
    const auto& ui = g_MainUI.DSKTP_DGTCLK;
    auto clock = std::make_unique<ClockWidget>(ui);
    CLOCK_PARAM param = clock->Param(CLOCK_DIGITAL);
    param.time = {ui.TIME_RECT.ToRect(), ui.TIME_TXT_PARAM};
    param.amPm = {ui.AMPM_RECT.ToRect(), ui.AMPM_TXT_PARAM};
    param.hideAmPmIf24h = ui.AMPM_HIDE_IF_24H;
    param.colonWidth = ui.TIME_COLON_CX;
    const BitmapData* face = bitmaps.Get(DSKTP_ABMP_DGTCLK_BKGND);
    // The skin's own face is used if it is valid; if not, the built-in picture takes its place.
    // The dial clocks have no such replacement.
    if (!clock->Create(window, param, {g_hMainResDLL, face->IsValid() ? GUI_IMAGE(face) : UINT{IDB_DGTCLK_BKGND}}))
        return nullptr;

    // Images are set after Create has succeeded, as they go to the finished clock. The AM/PM entry
    // is a plain switch, not a choice between strips.
    const auto [date, time, amPm] = ui.DATE_TIME_FROM_IMAGE;
    clock->UseDigits(&CQV_Clock::SetDateImage, date, kDigitalDate);
    clock->UseDigits(&CQV_Clock::SetTimeImage, time, kDigitalTime);
    if (amPm)
        clock->UseAmPmImage();
    return clock;
}

std::unique_ptr<Widget> InitHandClock(HWND window, Bitmaps& bitmaps)
{
    const auto& ui = g_MainUI.DSKTP_HANDCLK;
    auto clock = std::make_unique<ClockWidget>(ui);
    CLOCK_PARAM param = clock->Param(CLOCK_HAND);
    // The margin and thickness describe the hands around this centre; the ball clock gives a
    // radius for each ball instead.
    param.center = ui.HAND_CENTER;
    param.handMargin = ui.HAND_CENTER_MAGIN;
    param.handThickness = ui.HAND_CENTER_THICK;
    if (!clock->Create(window, param, DialPictures(bitmaps, DSKTP_ABMP_HANDCLK_BKGND)))
        return nullptr;
    clock->UseDigits(&CQV_Clock::SetDateImage, ui.DATE_FROM_IMAGE, kDialDate);
    return clock;
}

std::unique_ptr<Widget> InitBallClock(HWND window, Bitmaps& bitmaps)
{
    const auto& ui = g_MainUI.DSKTP_BALLCLK;
    auto clock = std::make_unique<ClockWidget>(ui);
    CLOCK_PARAM param = clock->Param(CLOCK_BALL);
    param.center = ui.BALL_CENTER;
    // In the order hour, minute, second.
    param.radius = {ui.HOUR_RADIUS, ui.MIN_RADIUS, ui.SEC_RADIUS};
    param.hourStyle = ui.HOUR_TXT_PARAM;
    param.minuteStyle = ui.MIN_TXT_PARAM;
    if (!clock->Create(window, param, DialPictures(bitmaps, DSKTP_ABMP_BALLCLK_BKGND)))
        return nullptr;
    clock->UseDigits(&CQV_Clock::SetDateImage, ui.DATE_FROM_IMAGE, kDialDate);
    return clock;
}

class CalendarWidget : public Widget {
public:
    // The face stays owned by the bitmaps, so these must not be cleared while the calendar exists.
    // View::ApplyStyle frees the widget first for that reason.
    explicit CalendarWidget(const BitmapData* face) : Widget(g_MainUI.DSKTP_CALENDAR.RECT.ToRect()), m_face(face) {}

    [[nodiscard]] bool Create(HWND window)
    {
        const auto& ui = g_MainUI.DSKTP_CALENDAR;
        return m_calendar.Init(window, {.colors = {ui.WEEK_TTL_CL, ui.NEWDAY_CL, ui.LUNARDAY_CL, ui.HOLIDAY_CL,
                                                   ui.SEL_DAY_CL, ui.DETAIL_INFO_CL},
                                        .titlePos = ui.WEEK_TTL_POS,
                                        .firstDayOfWeek = ui.WEEK_FIRST_DAY,
                                        .gridPos = ui.CONTENT_POS,
                                        .panel = ui.DAY_RECT,
                                        .cellSize = ui.DAY_SIZE,
                                        .cellMargin = ui.DAY_MARGIN,
                                        .lunarSize = ui.LUNARDAY_SIZE,
                                        .infoArea = ui.LUNAR_RECT,
                                        .infoX = ui.LUNAR_POS_X,
                                        .infoY = ui.LUNAR_POS_Y,
                                        .infoWidth = ui.LUNAR_SIZE_CX,
                                        .infoHeight = ui.LUNAR_SIZE_CY,
                                        .fontSizes = ui.TXT_FSIZE,
                                        .module = g_hMainResDLL,
                                        .cellImage = IDB_CALENDAR_TODAY});
    }

    void Draw(HDC dc, POINT corner) override
    {
        const auto& ui = g_MainUI.DSKTP_CALENDAR;
        const auto write = [&](const QV_RECT& rect, QV_TXT_PARAM style, std::u16string_view text) {
            // An empty rectangle means that the layout leaves this text out. The others are
            // relative to the widget's corner.
            if (!rect.IsEmpty())
                CTL_DrawText(dc, text, rect.ToRect().Offset(corner), style.color, style.fontSize, kCenteredLine);
        };

        // Taken once, so that texts and grid agree on the moment, and kept for NeedsUpdate to
        // compare with.
        m_shown = CQV_TopBar::GetSystemTime(false);
        // Covers the whole widget before the texts, which would otherwise be written over those of
        // the last drawing.
        FillImage(dc, RECT::At(corner, Rect().Size()), nullptr, m_face);
        write(ui.TIME_RECT, ui.TIME_TXT_PARAM, Format(u"%02d:%02d", m_shown.wHour, m_shown.wMinute));
        write(ui.WEEK_RECT, ui.WEEK_TXT_PARAM, WeekName(m_shown.wDayOfWeek));
        // Without a rectangle for the month, the year's takes both, in the manner that goes with
        // the first day of the week: March 2010 becomes 03/2010 when weeks start on Monday, and
        // 2010-03 otherwise.
        if (!ui.MONTH_RECT.IsEmpty()) {
            write(ui.YEAR_RECT, ui.YM_TXT_PARAM, Format(u"%d%s", m_shown.wYear, DateText("YEAR")));
            write(ui.MONTH_RECT, ui.YM_TXT_PARAM, Format(u"%d%s", m_shown.wMonth, DateText("MONTH")));
        } else if (ui.WEEK_FIRST_DAY == CALENDAR_PARAM::kMondayFirst) {
            write(ui.YEAR_RECT, ui.YM_TXT_PARAM, Format(u"%02d/%04d", m_shown.wMonth, m_shown.wYear));
        } else {
            write(ui.YEAR_RECT, ui.YM_TXT_PARAM, Format(u"%04d-%02d", m_shown.wYear, m_shown.wMonth));
        }

        // Date and position have to be set before the two paint calls, which take neither.
        m_calendar.SetDate(m_shown.wYear, m_shown.wMonth, m_shown.wDay);
        m_calendar.SetPos(corner.x, corner.y);
        m_calendar.PaintTitle(true, dc);
        m_calendar.PaintDate(dc);
    }

    bool NeedsUpdate(const SYSTEMTIME& time) const override
    {
        // Hours and minutes count just when the layout shows them. Without a time, the calendar
        // stays valid until the date changes; seconds are never compared.
        const bool showsTime = !g_MainUI.DSKTP_CALENDAR.TIME_RECT.IsEmpty();
        return CQV_Time::CompareDate(time, m_shown) != 0
               || (showsTime && (time.wHour != m_shown.wHour || time.wMinute != m_shown.wMinute));
    }

private:
    const BitmapData* m_face;
    CQV_Calendar m_calendar;
    // Starts with the time of creation, so that a comparison before the first drawing has a real
    // date to work with.
    SYSTEMTIME m_shown = CQV_TopBar::GetSystemTime(false);
};

std::unique_ptr<Widget> InitCalendar(HWND window, Bitmaps& bitmaps)
{
    auto calendar = std::make_unique<CalendarWidget>(bitmaps.Get(DSKTP_ABMP_CALENDAR_BKGND));
    return calendar->Create(window) ? std::move(calendar) : nullptr;
}

/// In the order of their ids.
const struct {
    std::unique_ptr<Widget> (*create)(HWND, Bitmaps&);
    // A reference, so the size is read from the layout as it is at the time of the call, not as it
    // was when this table was set up.
    const QV_RECT& rect;
    const char* function;
    const char* section;
} kWidgets[] = {
    {InitDigitalClock, g_MainUI.DSKTP_DGTCLK.RECT, "InitDigitalClock", "DSKTP_DGTCLK"},
    {InitHandClock, g_MainUI.DSKTP_HANDCLK.RECT, "InitHandClock", "DSKTP_HANDCLK"},
    {InitBallClock, g_MainUI.DSKTP_BALLCLK.RECT, "InitBallClock", "DSKTP_BALLCLK"},
    {InitCalendar, g_MainUI.DSKTP_CALENDAR.RECT, "InitCalendar", "DSKTP_CALENDAR"},
};

} // namespace

std::unique_ptr<Widget> CreateWidget(WORD id, HWND window, Bitmaps& bitmaps)
{
    if (!kWidgetIds.Has(id))
        return nullptr;
    // The row is the distance from the first widget id: first gives the digital clock, first + 3
    // the calendar. A new id in the range needs a row at the same place.
    const auto& kind = kWidgets[id - kWidgetIds.first];
    // An empty rectangle marks a layout that does not provide for this widget. It is refused
    // before the maker runs, so no control is created for it.
    if (kind.rect.IsEmpty()) {
        Log("CQV_DsktpTool::%s: %s.SIZE is invalid\r\n", kind.function, kind.section);
        return nullptr;
    }
    return kind.create(window, bitmaps);
}

} // namespace qv::desktop
