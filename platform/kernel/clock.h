// The device's time: ticks, sleeping and the calendar clock. All of it follows the device's speed.
#pragma once

#include "platform/types.h"

#include <compare>
#include <optional>
#include <string_view>

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;
    WORD wDayOfWeek = 0; ///< 0 is Sunday.
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;

    friend constexpr bool operator==(const SYSTEMTIME&, const SYSTEMTIME&) = default;
};

/// Local time, in units of 100 ns since 1601.
struct FILETIME {
    static constexpr std::uint64_t kPerSecond = 10'000'000;

    std::uint64_t ticks = 0;

    // clang-tidy takes the comparison with 0 that a defaulted ordering implies for a null pointer.
    friend constexpr auto operator<=>(FILETIME, FILETIME) = default; // NOLINT(modernize-use-nullptr)
};

/// Milliseconds since the device was switched on.
DWORD GetTickCount();
void Sleep(DWORD ms);

namespace qv {

/// Ticks, sleeps and timers count in milliseconds.
inline constexpr DWORD kMsPerSecond = 1000;

} // namespace qv

/// The device has one clock, and it holds local time: system time and file times are the same time.
SYSTEMTIME GetLocalTime();
SYSTEMTIME GetSystemTime();
FILETIME GetCurrentFileTime();

/// False for a date or time that does not exist. The day of the week is worked out, not read.
bool SetLocalTime(const SYSTEMTIME& time);
bool SetSystemTime(const SYSTEMTIME& time);
std::optional<FILETIME> SystemTimeToFileTime(const SYSTEMTIME& time);
SYSTEMTIME FileTimeToSystemTime(FILETIME time);

/// The zone is only recorded: it never moves the clock.
struct TIME_ZONE_INFORMATION {
    LONG Bias = 0; ///< Minutes.
};
void SetTimeZoneInformation(const TIME_ZONE_INFORMATION& zone);
TIME_ZONE_INFORMATION GetTimeZoneInformation();

/// Starts the program at that time unless it is running then. Replaces the earlier wake-up.
bool CeRunAppAtTime(std::u16string_view program, const SYSTEMTIME& time);

namespace qv::platform {

inline constexpr std::int64_t kNsPerMs = 1'000'000;
inline constexpr std::int64_t kNsPerSecond = 1'000'000'000;

/// GetTickCount at full precision.
std::int64_t UptimeNs();
void SleepUntil(std::int64_t uptimeNs);

/// How many times as fast as the host's the device's time runs. Waits under way keep their pace.
void SetClockSpeed(unsigned speed);
unsigned ClockSpeed();

/// The real-time clock runs on while the device is off: the next start goes on from the time the
/// device has now, whatever speed brought it there.
void KeepTimeWhileOff();

/// Between the time stamps of host files (nanoseconds since 1970, UTC) and file times. They depend
/// on the host's time zone alone, so a file's times stay put when the device's clock is set.
FILETIME FileTimeFromHost(std::int64_t hostNs);
std::int64_t HostTimeFromFile(FILETIME time);

/// When CeRunAppAtTime will next act.
std::optional<SYSTEMTIME> PendingWakeUp();

} // namespace qv::platform
