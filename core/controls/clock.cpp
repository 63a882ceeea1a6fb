/*
 * Paints a clock as digits, as turning hands or as balls on circles, with an optional date and
 * weekday. Paint first takes the top bar's time into m_time, and the helpers draw from that one
 * copy, so the parts of a picture agree. CheckNeedUpdate compares against the same copy to tell
 * the owner when a redraw would show a difference. Texts are written with an image font where one
 * is set and with the normal font otherwise. The angle helpers serve both hands and balls.
 */
#include "core/controls/clock.h"

#include "core/controls/ctl.h"
#include "core/state/core_param.h"
#include "core/state/top_bar.h"
#include "platform/graphics/gdi.h"
#include "platform/text/format.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kHalfDay = 12;
constexpr double kMinutesPerHour = 60;
/// On the dial: an hour is a twelfth of the turn, a minute or a second a sixtieth.
constexpr double kDegreesPerHour = 30;
constexpr double kDegreesPerMinute = 6;
constexpr double kDegreesPerHalfTurn = 180;
constexpr UINT kCentered = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

/// Of the hour, minute and second, clockwise from twelve.
std::array<double, 3> Degrees(const SYSTEMTIME& time)
{
    // The hour creeps on with the minutes, while minutes and seconds move in whole steps. 15:30:20
    // gives 105, 180 and 120 degrees.
    return {(time.wHour % kHalfDay + time.wMinute / kMinutesPerHour) * kDegreesPerHour,
            time.wMinute * kDegreesPerMinute, time.wSecond * kDegreesPerMinute};
}

POINT OnCircle(POINT center, double radius, double degrees)
{
    // Zero degrees is straight up, and y grows downwards on the screen, hence the minus before the
    // cosine. With radius 100, 90 degrees lands 100 pixels right of the centre.
    const double radians = degrees * std::numbers::pi / kDegreesPerHalfTurn;
    return center
           + POINT{static_cast<LONG>(std::lround(radius * std::sin(radians))),
                   static_cast<LONG>(std::lround(-radius * std::cos(radians)))};
}

std::u16string DateText(const SYSTEMTIME& time, BYTE format)
{
    // The high four bits choose the separator and the low four the order; unknown values fall back
    // to a dash and to year first. 0x21 writes 5 March 2024 as 03.05.2024.
    const int kind = format & 0xF0;
    const auto* sign = kind == CLOCK_DATE_SLASH ? u"/" : kind == CLOCK_DATE_DOT ? u"." : u"-";
    switch (format & 0x0F) {
    case CLOCK_DATE_MDY:
        return qv::Format(u"%02d%s%02d%s%04d", time.wMonth, sign, time.wDay, sign, time.wYear);
    case CLOCK_DATE_DMY:
        return qv::Format(u"%02d%s%02d%s%04d", time.wDay, sign, time.wMonth, sign, time.wYear);
    case CLOCK_DATE_MD:
        return qv::Format(u"%02d%s%02d", time.wMonth, sign, time.wDay);
    default:
        return qv::Format(u"%04d%s%02d%s%02d", time.wYear, sign, time.wMonth, sign, time.wDay);
    }
}

/// The status bar's pattern of a morning time tells where the language puts its morning or afternoon word.
bool WordBeforeTime()
{
    // A pattern that opens with a placeholder has the time first. An empty one counts as that case
    // too.
    const std::u16string pattern = Core_GetPubText("DATE_TIME", "TIME_AM");
    return !pattern.empty() && !pattern.starts_with(u'%');
}

/// How wide a line comes out, from the strip of pictures where it has one.
int LineWidth(HDC dc, std::u16string_view text, QV_TXT_PARAM style, const qv::ImageFont& font)
{
    // The strip's characters are equally wide, so a 110-pixel strip of 11 characters makes "00" 20
    // pixels wide.
    if (const SIZE strip = qv::ImageSize(font.module, font.image); strip.cx > 0 && !font.characters.empty())
        return static_cast<int>(strip.cx / font.characters.size() * text.size());
    const qv::TextPen pen(dc, style.color, style.fontSize);
    RECT rect{};
    // This only measures, but the pen must already be in place for the result to fit the font that
    // will be used.
    DrawText(dc, text, &rect, DT_SINGLELINE | DT_CALCRECT);
    return rect.Width();
}

void Write(HDC dc, std::u16string_view text, const RECT& rect, QV_TXT_PARAM style, const qv::ImageFont& font = {},
           UINT format = kCentered)
{
    if (!rect.IsEmpty() && !font.Write(dc, text, rect, format))
        CTL_DrawText(dc, text, rect, style.color, style.fontSize, format);
}

} // namespace

bool CQV_Clock::Create(HWND parent, const CLOCK_PARAM& param, const CLOCK_RES* res)
{
    if (!CreateControl("CQV_Clock", parent, param.rect, param.bkgndDC, param.bkgndOffset))
        return false;
    DisableFocus();
    ChangeWinBackground(param.bkgndDC);
    m_param = param;
    m_res = res ? *res : CLOCK_RES{};
    m_time = CQV_TopBar::GetSystemTime();
    return true;
}

bool CQV_Clock::ChangeWinBackground(HDC background)
{
    RedrawWinBkgnd(background != nullptr);
    return Control::ChangeWinBackground(background);
}

void CQV_Clock::SetTimeImage(HMODULE module, GUI_IMAGE image, std::u16string_view characters)
{
    m_timeFont = {module, image, std::u16string(characters)};
}

void CQV_Clock::SetDateImage(HMODULE module, GUI_IMAGE image, std::u16string_view characters)
{
    m_dateFont = {module, image, std::u16string(characters)};
}

void CQV_Clock::SetAmPmImage(HMODULE module, GUI_IMAGE image)
{
    // The letters must match those PaintDigits writes, so the image needs its AM half first.
    m_amPmFont = {module, image, u"AP"};
}

// Compares only what this clock displays. For a digital clock 10:05:01 and 10:05:59 are alike, and
// a new day counts only if the date or the weekday has a place.
bool CQV_Clock::LooksAlike(const SYSTEMTIME& a, const SYSTEMTIME& b) const
{
    const bool showsSeconds = m_param.kind != CLOCK_DIGITAL && qv::ImageSize(m_res.module, m_res.second) != SIZE{};
    const bool showsDay = !m_param.date.rect.IsEmpty() || !m_param.week.rect.IsEmpty();
    return a.wHour == b.wHour && a.wMinute == b.wMinute && (!showsSeconds || a.wSecond == b.wSecond)
           && (!showsDay || (a.wDay == b.wDay && a.wMonth == b.wMonth && a.wYear == b.wYear));
}

bool CQV_Clock::CheckNeedUpdate(const SYSTEMTIME& time) const
{
    // Asks for a redraw when `time` differs from what was last painted, or from the top bar's time
    // that Paint would take now.
    return IsValid() && (!LooksAlike(time, m_time) || !LooksAlike(time, CQV_TopBar::GetSystemTime(false)));
}

bool CQV_Clock::Is12Hours() const
{
    // Until a mode is set, the top bar's setting is read at each call, so a change there shows at
    // the next paint.
    return m_twelveHours.value_or(CQV_TopBar::GetValue(TOPBAR_TIME) == TOPBAR_TIME_12H);
}

int CQV_Clock::ShownHour() const
{
    // Shifting by eleven before the remainder keeps 12 from turning into 0: hour 0 gives 12, 12
    // gives 12 and 13 gives 1.
    return Is12Hours() ? (m_time.wHour + kHalfDay - 1) % kHalfDay + 1 : m_time.wHour;
}

void CQV_Clock::Paint(HDC dc, const RECT& at)
{
    // This comes first because the date, the weekday and the painters below read m_time.
    m_time = CQV_TopBar::GetSystemTime(false);
    const RECT face = at.Inflated(-m_param.faceOffset.cx, -m_param.faceOffset.cy);
    if (m_param.kind == CLOCK_DIGITAL)
        qv::FillImage(dc, face, m_res.module, m_res.face);
    else
        qv::CenterImage(dc, face, m_res.module, m_res.face);

    Write(dc, DateText(m_time, m_param.dateFormat), m_param.date.rect.Offset(face.TopLeft()), m_param.date.style,
          m_dateFont);
    // Names may be absent or fewer than seven; a day without one is left out.
    if (m_time.wDayOfWeek < m_weekNames.size())
        Write(dc, m_weekNames[m_time.wDayOfWeek], m_param.week.rect.Offset(face.TopLeft()), m_param.week.style);

    // Measured from the whole rectangle, not from the inset face that places the texts.
    const POINT center = m_param.center == POINT{} ? at.Center() : at.TopLeft() + m_param.center;
    if (m_param.kind == CLOCK_DIGITAL)
        PaintDigits(dc, face.TopLeft());
    else if (m_param.kind == CLOCK_HAND)
        PaintHands(dc, at, center);
    else
        PaintBalls(dc, center);
}

void CQV_Clock::PaintDigits(HDC dc, POINT face) const
{
    const RECT line = m_param.time.rect.Offset(face);
    // As the status bar writes it: 12-hour time has no leading zero.
    const std::u16string hour = qv::Format(Is12Hours() ? u"%d" : u"%02d", ShownHour());
    const std::u16string minute = qv::Format(u"%02d", m_time.wMinute);
    if (m_param.colonWidth > 0) {
        // The colon keeps a fixed place in the middle, with the hour pushed against its left edge
        // and the minutes against its right. In a line from 0 to 100 with a colon 10 wide, the
        // hour gets 0 to 45 and the minutes 55 to 100.
        const RECT colon = line.Centered({m_param.colonWidth, line.Height()});
        const UINT middle = DT_SINGLELINE | DT_VCENTER;
        Write(dc, hour, {line.left, line.top, colon.left, line.bottom}, m_param.time.style, m_timeFont,
              middle | DT_RIGHT);
        Write(dc, u":", line, m_param.time.style, m_timeFont);
        Write(dc, minute, {colon.right, line.top, line.right, line.bottom}, m_param.time.style, m_timeFont, middle);
    } else {
        Write(dc, hour + u":" + minute, line, m_param.time.style, m_timeFont);
    }

    RECT place = m_param.amPm.rect.Offset(face);
    const bool isPm = m_time.wHour >= kHalfDay;
    if (place.IsEmpty() || (m_param.hideAmPmIf24h && !Is12Hours()))
        return;
    // The layout places the word for a language that writes it after the time; the other side mirrors it, and
    // a short hour brings it nearer.
    if (WordBeforeTime()) {
        const auto width = [&](std::u16string_view text) {
            return LineWidth(dc, text, m_param.time.style, m_timeFont);
        };
        // What a one-digit hour leaves free compared with two digits.
        const int shorter = width(u"00") - width(hour);
        // Adding both edges of the line and taking off both edges of the place mirrors it about
        // the line's middle: in a line from 0 to 200, 150 to 190 moves to 10 to 50. Beside a fixed
        // colon the hour's left edge shifts by all the missing width, but by only half when the
        // whole time is centred.
        place = place.Offset(
            line.left + line.right - place.left - place.right + (m_param.colonWidth > 0 ? shorter : shorter / 2), 0);
    }
    if (!m_amPmFont.Write(dc, isPm ? u"P" : u"A", place, kCentered))
        Write(dc, Core_GetPubText("DATE_TIME", isPm ? "PM" : "AM"), place, m_param.amPm.style);
}

void CQV_Clock::PaintHands(HDC dc, const RECT& at, POINT center) const
{
    const std::array hands{m_res.hour, m_res.minute, m_res.second};
    const std::array degrees = Degrees(m_time);
    // Reaches a full width and height to each side of the centre, to leave room for a hand that
    // turns about a point near its end.
    const RECT around = RECT::At(center, {}).Inflated(at.Width(), at.Height());
    // The lengths of the hands that have no picture, as shares of the radius.
    constexpr std::array kLengths{0.5, 0.75, 0.0};

    for (std::size_t i = 0; i < hands.size(); ++i) {
        const SIZE size = qv::ImageSize(m_res.module, hands[i]);
        const SIZE margin = m_param.handMargin;
        // The margin counts from the bottom, the pivot from the top: a picture 80 high with
        // margins 5 and 12 turns about (5, 68).
        const POINT pivot = margin == SIZE{} ? POINT{} : POINT{margin.cx, size.cy - margin.cy};
        // A hand whose picture can't be drawn becomes a line below, except the second hand, whose
        // share of 0 leaves it out.
        if (qv::RotateImage(dc, around, m_res.module, hands[i], degrees[i], pivot) || kLengths[i] == 0)
            continue;
        const qv::ScopedPen pen(
            dc, CreatePen(PS_SOLID, std::max(m_param.handThickness, 2), qv::DefaultTextColors()[CONTROL_NORMAL]));
        // Half the shorter side is the radius: in 200 by 160 it is 80, so the hour hand is 40 long
        // and the minute hand 60.
        const double length = kLengths[i] * std::min(at.Width(), at.Height()) / 2;
        Polyline(dc, std::array{center, OnCircle(center, length, degrees[i])});
    }
}

void CQV_Clock::PaintBalls(HDC dc, POINT center) const
{
    const std::array balls{m_res.hour, m_res.minute, m_res.second};
    const std::array styles{m_param.hourStyle, m_param.minuteStyle};
    const std::array numbers{qv::Format(u"%d", ShownHour()), qv::Format(u"%02d", m_time.wMinute)};
    const std::array degrees = Degrees(m_time);

    // The hour comes last, so that it is never covered.
    for (std::size_t i = balls.size(); i-- > 0;) {
        const RECT spot = RECT::At(OnCircle(center, m_param.radius[i], degrees[i]), {});
        const RECT ball = spot.Centered(qv::ImageSize(m_res.module, balls[i]));
        qv::CenterImage(dc, ball, m_res.module, balls[i]);
        // The second ball has no number and no style, so the check also keeps both arrays in
        // range. DT_NOCLIP lets a number larger than its ball show whole.
        if (i < numbers.size())
            CTL_DrawText(dc, numbers[i], ball, styles[i].color, styles[i].fontSize, kCentered | DT_NOCLIP);
    }
}
