/*
 * Does calendar arithmetic by turning a SYSTEMTIME into a count of days or seconds with
 * std::chrono, and turns durations into text. Adding and subtracting all end in AddSeconds, which
 * writes the carried result back in place, while CompareDate and GetDayOfWeek need only ToDays.
 * The functions share no state, so they can be called in any order.
 */
#include "core/util/time_util.h"

#include "core/state/core_param.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"

#include <algorithm>
#include <chrono>

namespace {

namespace chrono = std::chrono;

constexpr DWORD kSecondsPerMinute = 60;
constexpr DWORD kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr int kLastHour = 23;
constexpr int kLastMinute = 59;

chrono::sys_days ToDays(int year, int month, int day)
{
    // A day past the end of its month runs on into the next: 31 February 2023 counts as 1 February
    // plus 30 days, so 3 March. The clamp keeps the month valid, as that carry needs; month 0
    // counts as January.
    return chrono::year(year) / std::clamp(month, 1, 12) / day;
}

chrono::sys_days ToDays(const SYSTEMTIME& date)
{
    return ToDays(date.wYear, date.wMonth, date.wDay);
}

void LimitTwoDigits(std::u16string& text, std::size_t at, int highest)
{
    // With a highest of 23, "25" gives 2 * 10 + 5 = 25 and becomes "23", while "19" stays. Two
    // characters replace two, so later positions hold.
    if ((text[at] - u'0') * 10 + (text[at + 1] - u'0') > highest)
        text.replace(at, 2, qv::Format(u"%02d", highest));
}

} // namespace

bool CQV_Time::IsLeapYear(int year)
{
    return chrono::year(year).is_leap();
}

int CQV_Time::GetDayNum(int year, int month)
{
    // IsValidTime relies on this 0: no day from 1 up fits into it, so a bad month needs no check
    // there.
    if (month < 1 || month > 12)
        return 0;
    return static_cast<int>(unsigned{(chrono::year(year) / month / chrono::last).day()});
}

int CQV_Time::GetDayNum(const SYSTEMTIME& date)
{
    return GetDayNum(date.wYear, date.wMonth);
}

int CQV_Time::GetDayOfWeek(int year, int month, int day)
{
    return static_cast<int>(chrono::weekday(ToDays(year, month, day)).c_encoding());
}

bool CQV_Time::IsValidTime(const SYSTEMTIME& time, int firstYear, int lastYear)
{
    return time.wYear >= firstYear && time.wYear <= lastYear && time.wDay >= 1 && time.wDay <= GetDayNum(time)
           && time.wHour <= kLastHour && time.wMinute <= kLastMinute && time.wSecond < kSecondsPerMinute;
}

int CQV_Time::CompareDate(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return static_cast<int>((ToDays(a) - ToDays(b)).count());
}

void CQV_Time::AddDays(SYSTEMTIME& time, int days)
{
    // The constant is 64-bit, so 30000 days, 2592000000 seconds, do not overflow an int.
    AddSeconds(time, days * kSecondsPerDay);
}

void CQV_Time::AddHours(SYSTEMTIME& time, int hours)
{
    // Widened first, because an int times a DWORD is unsigned: -1 hour would become 4294963696
    // seconds.
    AddSeconds(time, std::int64_t{hours} * kSecondsPerHour);
}

void CQV_Time::SubHours(SYSTEMTIME& time, int hours)
{
    SubSeconds(time, std::int64_t{hours} * kSecondsPerHour);
}

void CQV_Time::AddSeconds(SYSTEMTIME& time, std::int64_t seconds)
{
    const auto moment = ToDays(time) + chrono::hours(time.wHour) + chrono::minutes(time.wMinute)
                        + chrono::seconds(time.wSecond + seconds);
    // Rounds down, not towards zero, which matters before 1970: -3600 seconds must give 31
    // December 1969 and 23:00, not 1 January and a negative clock.
    const auto day = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day date(day);
    const chrono::hh_mm_ss clock(moment - day);

    time.wYear = static_cast<WORD>(int{date.year()});
    time.wMonth = static_cast<WORD>(unsigned{date.month()});
    time.wDay = static_cast<WORD>(unsigned{date.day()});
    time.wDayOfWeek = static_cast<WORD>(chrono::weekday(day).c_encoding());
    time.wHour = static_cast<WORD>(clock.hours().count());
    time.wMinute = static_cast<WORD>(clock.minutes().count());
    time.wSecond = static_cast<WORD>(clock.seconds().count());
}

void CQV_Time::SubSeconds(SYSTEMTIME& time, std::int64_t seconds)
{
    AddSeconds(time, -seconds);
}

std::u16string CQV_Time::ConvertSecondsToHHMMSS(DWORD seconds, HHMMSS_MODE mode)
{
    const DWORD hours = seconds / kSecondsPerHour;
    const auto format = [&](std::u16string_view pattern, DWORD shownHours) {
        return qv::Format(pattern, shownHours, seconds % kSecondsPerHour / kSecondsPerMinute,
                          seconds % kSecondsPerMinute);
    };
    // 363725 seconds are 101 hours, 2 minutes and 5 seconds: "01:02:05" with two digits, "1:02:05"
    // with one, "101:02:05" in the other modes.
    switch (mode) {
    case HHMMSS_TWO_DIGITS:
        return format(u"%02d:%02d:%02d", hours % 100);
    case HHMMSS_UNPADDED:
        return format(u"%d:%02d:%02d", hours);
    case HHMMSS_ONE_DIGIT:
        return format(u"%01d:%02d:%02d", hours % 10);
    default:
        return format(u"%02d:%02d:%02d", hours);
    }
}

std::u16string CQV_Time::ConvertTickToSecondStr(DWORD ticks, DWORD ticksPerSecond)
{
    if (ticksPerSecond == 0 || !Core_GetPubLangIni())
        return {};
    const DWORD seconds = ticks / ticksPerSecond;

    std::u16string text;
    const auto add = [&](DWORD number, std::string_view one, std::string_view several) {
        const std::u16string unit = Core_GetPubText("DATE_TIME", number == 1 ? one : several);
        // A language that spaces its unit words also spaces the parts.
        if (!text.empty() && unit.starts_with(u' '))
            text += u' ';
        text += qv::Format(u"%d%s", number, unit);
    };
    // Parts that are zero are left out, so 3600 seconds give only the hour. Zero seconds are shown
    // when nothing came before, so that the text is not blank.
    if (const DWORD hours = seconds / kSecondsPerHour)
        add(hours, "HOUR", "HOURS");
    if (const DWORD minutes = seconds % kSecondsPerHour / kSecondsPerMinute)
        add(minutes, "MINUTE", "MINUTES");
    if (const DWORD rest = seconds % kSecondsPerMinute; rest != 0 || text.empty())
        add(rest, "SECOND", "SECONDS");
    return text;
}

bool CQV_Time::CheckHHMMFormatAndAutoChg(std::u16string& text)
{
    constexpr std::size_t kColon = 2;
    // The length is tested first, which keeps the reads at positions 0 to 4 inside the text.
    if (text.size() < kColon + 3 || text[kColon] != u':')
        return false;
    LimitTwoDigits(text, 0, kLastHour);
    LimitTwoDigits(text, kColon + 1, kLastMinute);
    return true;
}
