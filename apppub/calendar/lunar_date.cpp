#include "apppub/calendar/lunar_date.h"

#include "apppub/calendar/lunar_tables.h"
#include "core/util/time_util.h"
#include "platform/kernel/clock.h"

namespace qv {
namespace {

constexpr int kMonths = 12;
constexpr int kShortMonthDays = 29;

/// The tables begin on 19 February 1901. The days of that year before it are counted back from there.
constexpr SYSTEMTIME kFirstNewYear{.wYear = kFirstLunarYear, .wMonth = 2, .wDay = 19};
constexpr int kLastMonthOf1900Days = 30;
constexpr int kEleventhMonthOf1900Days = 29;

int GetLeapMonth(int year)
{
    return lunar::kLeapMonths[year - kFirstLunarYear];
}

int CountMonths(int year)
{
    return GetLeapMonth(year) != 0 ? kMonths + 1 : kMonths;
}

/// `turn` counts the year's months from 0, the leap month among them.
int GetLunarMonthDays(int year, int turn)
{
    constexpr WORD kFirstMonthBit = 0x8000;
    return kShortMonthDays + ((lunar::kLongMonths[year - kFirstLunarYear] & (kFirstMonthBit >> turn)) != 0);
}

int GetLunarYearDays(int year)
{
    int days = 0;
    for (int turn = 0; turn < CountMonths(year); ++turn)
        days += GetLunarMonthDays(year, turn);
    return days;
}

/// `span` is the number of days since kFirstNewYear.
LunarDate CalcLunarDate(int span)
{
    if (span < -kLastMonthOf1900Days)
        return {kFirstLunarYear - 1, kMonths - 1, span + kLastMonthOf1900Days + kEleventhMonthOf1900Days + 1};
    if (span < 0)
        return {kFirstLunarYear - 1, kMonths, span + kLastMonthOf1900Days + 1};

    int year = kFirstLunarYear;
    while (span >= GetLunarYearDays(year))
        span -= GetLunarYearDays(year++);
    int turn = 0;
    while (span >= GetLunarMonthDays(year, turn))
        span -= GetLunarMonthDays(year, turn++);

    const bool leapMonthBegun = GetLeapMonth(year) != 0 && turn >= GetLeapMonth(year);
    return {year, leapMonthBegun ? turn : turn + 1, span + 1};
}

} // namespace

std::optional<LunarDate> GetLunarDate(int year, int month, int day)
{
    if (!HasLunarDates(year))
        return std::nullopt;
    const SYSTEMTIME date{
        .wYear = static_cast<WORD>(year), .wMonth = static_cast<WORD>(month), .wDay = static_cast<WORD>(day)};
    return CalcLunarDate(CQV_Time::CompareDate(date, kFirstNewYear));
}

std::optional<int> GetLunarHolday(int year, int month, int day)
{
    constexpr int kMidMonth = 15;
    // A byte holds the distances of the month's two terms from its middle, the first in its high half.
    constexpr int kHalfBits = 4;
    constexpr BYTE kLowHalf = (1 << kHalfBits) - 1;
    if (!HasLunarDates(year))
        return std::nullopt;
    const BYTE distances = lunar::kSolarTerms[year - kFirstLunarYear][month - 1];
    const int firstTerm = 2 * (month - 1);
    if (day == kMidMonth - (distances >> kHalfBits))
        return firstTerm;
    if (day == kMidMonth + (distances & kLowHalf))
        return firstTerm + 1;
    return std::nullopt;
}

} // namespace qv
