/*
 * Packs the recorder's start day, start time and length into the elements of the setting, and
 * turns them into dates, clock values and editor text again. The top bit of the date element marks
 * a live schedule, so clearing it leaves the date readable. Parsing checks the form of a text but
 * not its range; Schedule wraps hours and minutes when it stores them.
 */
#include "camera/avin_schedule.h"

#include "platform/text/format.h"

namespace avin {

namespace {

constexpr DWORD kScheduledBit = 0x80000000;
constexpr int kYearShift = 16, kMonthShift = 8, kHourShift = 8;
constexpr DWORD kYearMask = 0x7FFF, kByteMask = 0xFF, kUpperHalf = 0xFFFF0000;
constexpr int kHours = 24, kMinutes = 60, kSecondsPerMinute = 60;

std::optional<int> Number(std::u16string_view digits)
{
    // Takes one or two digits, so "7" and "07" both give 7, while an empty text or "007" gives
    // none.
    if (digits.empty() || digits.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const char16_t digit : digits) {
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        value = value * 10 + (digit - u'0');
    }
    return value;
}

} // namespace

bool IsScheduled(const AVIN_REC_TIME_DATA& time)
{
    return (time[kDateElement] & kScheduledBit) != 0;
}

void Unschedule(AVIN_REC_TIME_DATA& time)
{
    time[kDateElement] &= ~kScheduledBit;
}

SYSTEMTIME StartDate(const AVIN_REC_TIME_DATA& time)
{
    const DWORD date = time[kDateElement];
    SYSTEMTIME day;
    // The mask drops the schedule bit, which would otherwise land in the year.
    day.wYear = static_cast<WORD>(date >> kYearShift & kYearMask);
    day.wMonth = static_cast<WORD>(date >> kMonthShift & kByteMask);
    day.wDay = static_cast<WORD>(date & kByteMask);
    return day;
}

HourMinute StartTime(const AVIN_REC_TIME_DATA& time)
{
    const DWORD start = time[kTimeElement];
    return {static_cast<int>(start >> kHourShift & kByteMask) % kHours, static_cast<int>(start & kByteMask) % kMinutes};
}

void Schedule(AVIN_REC_TIME_DATA& time, const SYSTEMTIME& date, HourMinute start)
{
    // 15 March 2024 becomes 0x87E8030F: the flag with 0x7E8 for the year, then 03 and 0F.
    time[kDateElement] = kScheduledBit | (date.wYear & kYearMask) << kYearShift
                         | (date.wMonth & kByteMask) << kMonthShift | (date.wDay & kByteMask);
    time[kTimeElement] = (time[kTimeElement] & kUpperHalf) | static_cast<DWORD>(start.hours % kHours) << kHourShift
                         | static_cast<DWORD>(start.minutes % kMinutes);
}

std::optional<HourMinute> ParseHourMinute(std::u16string_view text)
{
    const auto colon = text.find(u':');
    if (colon == std::u16string_view::npos)
        return std::nullopt;
    // The split is at the first colon. "1:2:3" leaves "2:3" as minutes, which Number refuses.
    const auto hours = Number(text.substr(0, colon));
    const auto minutes = Number(text.substr(colon + 1));
    if (!hours || !minutes)
        return std::nullopt;
    return HourMinute{*hours, *minutes};
}

std::u16string HourMinuteText(HourMinute time)
{
    return qv::Format(u"%02d:%02d", time.hours, time.minutes);
}

bool HasPassed(HourMinute start, const SYSTEMTIME& now)
{
    // The current minute counts as passed: at 14:30 a start at 14:30 is too late, 14:31 is not.
    return start.hours < now.wHour || (start.hours == now.wHour && start.minutes <= now.wMinute);
}

HourMinute DurationToHourMinute(DWORD seconds)
{
    // Odd seconds are dropped: 5430 gives 90 minutes, shown as 1:30.
    const DWORD minutes = seconds % kDurationLimit / kSecondsPerMinute;
    return {static_cast<int>(minutes / kMinutes), static_cast<int>(minutes % kMinutes)};
}

DWORD DurationSeconds(HourMinute length)
{
    return static_cast<DWORD>((length.hours * kMinutes + length.minutes) * kSecondsPerMinute);
}

} // namespace avin
