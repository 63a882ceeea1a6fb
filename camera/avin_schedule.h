// The AV-in recorder's schedule, kept in the public setting AVIN_REC_TIME: a start day and time that the
// desktop acts on, and the length of the recording.
#pragma once

#include "platform/kernel/clock.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

using AVIN_REC_TIME_DATA = std::array<DWORD, 3>;

namespace avin {
/// The elements of AVIN_REC_TIME_DATA: the start day, the start time, and the length in seconds.
enum ScheduleElement : std::size_t { kDateElement, kTimeElement, kDurationElement };
} // namespace avin

struct HourMinute {
    int hours = 0;
    int minutes = 0;
};

namespace avin {

/// The longest recording that the editor can take, in seconds: ten hours.
inline constexpr DWORD kDurationLimit = 36000;

bool IsScheduled(const AVIN_REC_TIME_DATA& time);
void Unschedule(AVIN_REC_TIME_DATA& time);
/// The day of the start; only its date counts.
SYSTEMTIME StartDate(const AVIN_REC_TIME_DATA& time);
HourMinute StartTime(const AVIN_REC_TIME_DATA& time);
/// Keeps the upper half of the second element.
void Schedule(AVIN_REC_TIME_DATA& time, const SYSTEMTIME& date, HourMinute start);

/// "HH:MM", of the numbers before and after the colon; none for a text that is no time.
std::optional<HourMinute> ParseHourMinute(std::u16string_view text);
std::u16string HourMinuteText(HourMinute time);
/// A start today that is not later than now.
bool HasPassed(HourMinute start, const SYSTEMTIME& now);
/// The length in the editor's form, and back in seconds.
HourMinute DurationToHourMinute(DWORD seconds);
DWORD DurationSeconds(HourMinute length);

} // namespace avin
