/*
 * Pure functions on the alarm word and on volume numbers, with no access to settings or screen.
 * Each takes a value and returns a new one, so the caller has to store the result.
 */
#include "tools/alarm/alarm_rules.h"

#include <algorithm>

namespace alarm_rules {
namespace {

using qv::AlarmWord;

constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
/// The hour is the alarm word's second byte, the minute its first.
constexpr int kHourShift = 8;
constexpr DWORD kAllDays = 0b1111111 << AlarmWord::kSundayBit;
constexpr DWORD kWorkDays = 0b0111110 << AlarmWord::kSundayBit;

DWORD BitsOf(int row)
{
    return row == kEveryDay   ? kAllDays
           : row == kOnlyOnce ? AlarmWord::kOnce
                              : 1u << (AlarmWord::kSundayBit + row - kSunday);
}

} // namespace

bool IsTicked(AlarmWord alarm, int row)
{
    return (alarm.bits & BitsOf(row)) == BitsOf(row);
}

AlarmWord Toggled(AlarmWord alarm, int row)
{
    if (IsTicked(alarm, row))
        return {alarm.bits & ~BitsOf(row)};
    // Picking a day drops the once bit and picking once drops all days; unticking, above, clears
    // just the row's own bits.
    const DWORD excluded = row == kOnlyOnce ? kAllDays : AlarmWord::kOnce;
    return {(alarm.bits & ~excluded) | BitsOf(row)};
}

AlarmWord WithTime(AlarmWord alarm, int hour, int minute)
{
    // Out-of-range input wraps: hour 24 becomes 0. The high word, with the days, is kept.
    return {MAKELONG(hour % kHoursPerDay << kHourShift | minute % kMinutesPerHour, HIWORD(alarm.bits))};
}

bool HasOccasion(AlarmWord alarm)
{
    return alarm.IsOnce() || (alarm.bits & kAllDays) != 0;
}

std::string_view RepeatKey(AlarmWord alarm)
{
    const DWORD days = alarm.bits & kAllDays;
    if (days == kAllDays)
        return "EVERY_DAY";
    if (alarm.IsOnce())
        return "ONLY_ONCE";
    if (days == kWorkDays)
        return "WORK_DAY";
    if (days == (kAllDays & ~kWorkDays))
        return "WEEK_END";
    return days == 0 ? "NONE" : "OTHER";
}

UINT VolumeScale::LevelOf(UINT volume) const
{
    if (maxVolume == 0)
        return 0;
    const UINT level = std::min(volume, maxVolume) * levels / maxVolume;
    // With 3 levels over 30 steps, volume 11 divides down to level 1, whose volume 10 is too low,
    // so it becomes 2. The outer minimum stops volume 99 from reaching level 4.
    return std::min(VolumeOf(level) < volume ? level + 1 : level, levels);
}

UINT VolumeScale::VolumeOf(UINT level) const
{
    return levels == 0 ? 0 : std::min(level * maxVolume / levels, maxVolume);
}

} // namespace alarm_rules
