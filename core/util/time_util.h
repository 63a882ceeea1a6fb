// Calendar arithmetic, and times as text.
#pragma once

#include "platform/kernel/clock.h"
#include "platform/types.h"

#include <string>

enum HHMMSS_MODE {
    HHMMSS_AUTO = 0,       ///< "01:02:03", and more digits from 100 hours on
    HHMMSS_TWO_DIGITS = 1, ///< "01:02:03", hours modulo 100
    HHMMSS_UNPADDED = 2,   ///< "1:02:03"
    HHMMSS_ONE_DIGIT = 3,  ///< "1:02:03", hours modulo 10
};

class CQV_Time {
public:
    static bool IsLeapYear(int year);
    /// The days of a month (1 to 12); 0 for any other month.
    static int GetDayNum(int year, int month);
    static int GetDayNum(const SYSTEMTIME& date);
    /// 0 is Sunday.
    static int GetDayOfWeek(int year, int month, int day);
    /// A real date and time of day within the years.
    static bool IsValidTime(const SYSTEMTIME& time, int firstYear, int lastYear);
    /// The difference in whole days, positive when `a` is later.
    static int CompareDate(const SYSTEMTIME& a, const SYSTEMTIME& b);

    // These carry into the date and set the day of the week. Amounts may be negative.
    static void AddDays(SYSTEMTIME& time, int days);
    static void AddHours(SYSTEMTIME& time, int hours);
    static void SubHours(SYSTEMTIME& time, int hours);
    static void AddSeconds(SYSTEMTIME& time, std::int64_t seconds);
    static void SubSeconds(SYSTEMTIME& time, std::int64_t seconds);

    static std::u16string ConvertSecondsToHHMMSS(DWORD seconds, HHMMSS_MODE mode = HHMMSS_AUTO);
    /// "1 minute 30 seconds" in the words of the public language; empty without it or for 0 ticks per second.
    static std::u16string ConvertTickToSecondStr(DWORD ticks, DWORD ticksPerSecond = qv::kMsPerSecond);
    /// For a typed "hh:mm": lowers the hour to 23 and the minute to 59. False when the text has another form.
    static bool CheckHHMMFormatAndAutoChg(std::u16string& text);
};
