/*
 * Derives the device's time from the host's monotonic clock, through one Clock in shared memory.
 * Uptime grows at the current pace, and the calendar clock is uptime plus an offset in ticks, so a
 * new speed affects both. Setting the calendar moves only the offset; setting the speed adds a
 * pace that starts from the uptime reached so far. Either one also writes the calendar's lead over
 * the host's local time to a file, which the Clock constructor reads back.
 */
#include "platform/kernel/clock.h"

#include "platform/kernel/device.h"
#include "platform/kernel/shared_memory.h"
#include "platform/kernel/supervisor.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <mutex>
#include <thread>

namespace qv::platform {
namespace {

namespace chrono = std::chrono;

constexpr std::int64_t kNsPerTick = kNsPerSecond / FILETIME::kPerSecond;
constexpr std::int64_t kTicksBefore1970 = 11'644'473'600 * FILETIME::kPerSecond;
constexpr int kFirstYear = 1601;
// A signed 64-bit count of ticks since 1601 runs out in the year 30828, so every accepted year
// fits.
constexpr int kLastYear = 30827;

/// Programs read a tick count of 0 as "never", and compare with it.
constexpr std::int64_t kUptimeAtPowerOn = 10 * kNsPerSecond;

using FileTimeDuration = chrono::duration<std::int64_t, std::ratio<1, FILETIME::kPerSecond>>;

std::int64_t HostNs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * kNsPerSecond + now.tv_nsec;
}

std::int64_t HostZoneOffsetNs(std::int64_t hostNs)
{
    const std::time_t seconds = hostNs / kNsPerSecond;
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_gmtoff * kNsPerSecond;
}

std::int64_t HostLocalTicks()
{
    return static_cast<std::int64_t>(FileTimeFromHost(HostNs(CLOCK_REALTIME)).ticks);
}

/// The real-time clock runs on while the device is off: this file holds its lead over the host's.
std::string ClockLeadPath()
{
    return DeviceHome() + "/.clock";
}

struct Clock {
    /// From this host moment on, uptime grows at this speed.
    struct Pace {
        std::int64_t hostNs = 0;
        std::int64_t uptimeNs = 0;
        unsigned speed = 1;
    };

    Clock()
    {
        paces[0] = {.hostNs = HostNs(CLOCK_MONOTONIC), .uptimeNs = kUptimeAtPowerOn};
        std::int64_t lead = 0;
        std::ifstream(ClockLeadPath()) >> lead;
        // The calendar reads the host's local time plus the lead right now, when uptime is already
        // 10 seconds, so those are taken off. If the file is missing or unreadable, the lead stays
        // 0.
        ticksAtUptimeZero = HostLocalTicks() + lead - kUptimeAtPowerOn / kNsPerTick;
    }

    /// Readers take no lock, so a new pace is written beside the current one.
    const Pace& Current() const { return paces[paceCount % paces.size()]; }

    SharedMutex mutex;
    // Used as a ring. A pace that a reader has just taken is not overwritten before the fourth
    // change of speed after it.
    std::array<Pace, 4> paces;
    std::atomic<std::size_t> paceCount = 0;
    std::atomic<std::int64_t> ticksAtUptimeZero = 0;
    std::atomic<LONG> zoneBias = 0;
};

Clock& TheClock()
{
    static Clock& clock = Shared<Clock>("kernel.clock", SharedLifetime::Device);
    return clock;
}

void SaveLead(std::int64_t ticks)
{
    // The lead fits this moment only: at speed 10 it grows by nine seconds in each second of the
    // host.
    std::ofstream(ClockLeadPath()) << ticks - HostLocalTicks() << '\n';
}

} // namespace

std::int64_t UptimeNs()
{
    const Clock::Pace& pace = TheClock().Current();
    // With a pace that began at uptime 60 s with speed 10, three host seconds later the uptime is
    // 90 s.
    return pace.uptimeNs + (HostNs(CLOCK_MONOTONIC) - pace.hostNs) * pace.speed;
}

void SleepUntil(std::int64_t uptimeNs)
{
    // What is left is device time, so 5 s at speed 10 is a host sleep of 0.5 s. Measuring again
    // after each sleep covers an early end or a speed that has dropped meanwhile.
    for (std::int64_t left = uptimeNs - UptimeNs(); left > 0; left = uptimeNs - UptimeNs())
        std::this_thread::sleep_for(chrono::nanoseconds(left / ClockSpeed()));
}

void SetClockSpeed(unsigned speed)
{
    Clock& clock = TheClock();
    const std::lock_guard lock(clock.mutex);
    const std::int64_t hostNs = HostNs(CLOCK_MONOTONIC);
    // UptimeNs still follows the old pace here, so uptime goes on without a jump. The count goes
    // up only once the slot is filled, as that is what shows it to readers. Speed 0 becomes 1,
    // since SleepUntil divides by it.
    clock.paces[(clock.paceCount + 1) % clock.paces.size()] = {hostNs, UptimeNs(), std::max(speed, 1U)};
    ++clock.paceCount;
    KeepTimeWhileOff();
    WakeSupervisor();
}

void KeepTimeWhileOff()
{
    SaveLead(static_cast<std::int64_t>(GetCurrentFileTime().ticks));
}

unsigned ClockSpeed()
{
    return TheClock().Current().speed;
}

FILETIME FileTimeFromHost(std::int64_t hostNs)
{
    return {static_cast<std::uint64_t>((hostNs + HostZoneOffsetNs(hostNs)) / kNsPerTick + kTicksBefore1970)};
}

std::int64_t HostTimeFromFile(FILETIME time)
{
    constexpr std::int64_t kDayNs = 24 * 3600 * kNsPerSecond;
    // One day is kept free at both ends, so that applying the zone offset cannot overflow.
    constexpr std::int64_t kHostRange = (INT64_MAX - kDayNs) / kNsPerTick;
    const std::int64_t ticks = static_cast<std::int64_t>(time.ticks - kTicksBefore1970);
    const std::int64_t localNs = std::clamp(ticks, -kHostRange, kHostRange) * kNsPerTick;
    // The offset depends on the UTC moment, which is what is being sought, so a first guess takes
    // the local time for UTC. Say the offset goes from one hour to two at 01:00 UTC: local 01:30
    // first finds two hours and guesses 23:30, where the offset is one hour, and the result is the
    // right 00:30.
    return localNs - HostZoneOffsetNs(localNs - HostZoneOffsetNs(localNs));
}

} // namespace qv::platform

using namespace qv::platform;

DWORD GetTickCount()
{
    // The cast drops the high bits, so the count starts again from 0 after 2^32 ms, about 49.7
    // days of device time.
    return static_cast<DWORD>(UptimeNs() / kNsPerMs);
}

void Sleep(DWORD ms)
{
    if (ms == 0)
        std::this_thread::yield();
    else
        SleepUntil(UptimeNs() + ms * kNsPerMs);
}

FILETIME GetCurrentFileTime()
{
    return {static_cast<std::uint64_t>(TheClock().ticksAtUptimeZero + UptimeNs() / kNsPerTick)};
}

SYSTEMTIME GetLocalTime()
{
    return FileTimeToSystemTime(GetCurrentFileTime());
}

SYSTEMTIME GetSystemTime()
{
    return GetLocalTime();
}

bool SetLocalTime(const SYSTEMTIME& time)
{
    const auto fileTime = SystemTimeToFileTime(time);
    if (!fileTime)
        return Fail(ERROR_INVALID_PARAMETER);
    const auto ticks = static_cast<std::int64_t>(fileTime->ticks);
    // Only the offset changes, so tick counts and sleeps under way do not notice a new date.
    TheClock().ticksAtUptimeZero = ticks - UptimeNs() / kNsPerTick;
    SaveLead(ticks);
    WakeSupervisor();
    return true;
}

bool SetSystemTime(const SYSTEMTIME& time)
{
    return SetLocalTime(time);
}

std::optional<FILETIME> SystemTimeToFileTime(const SYSTEMTIME& time)
{
    if (time.wYear < kFirstYear || time.wYear > kLastYear || time.wMonth > 12 || time.wDay > 31 || time.wHour > 23
        || time.wMinute > 59 || time.wSecond > 59 || time.wMilliseconds > 999)
        return std::nullopt;
    const chrono::year_month_day date{chrono::year(time.wYear), chrono::month(time.wMonth), chrono::day(time.wDay)};
    // Catches what the limits above let through: month 0, day 0 and days such as 30 February.
    if (!date.ok())
        return std::nullopt;
    const FileTimeDuration since1970 = chrono::sys_days(date).time_since_epoch() + chrono::hours(time.wHour)
                                       + chrono::minutes(time.wMinute) + chrono::seconds(time.wSecond)
                                       + chrono::milliseconds(time.wMilliseconds);
    return FILETIME{static_cast<std::uint64_t>(since1970.count() + kTicksBefore1970)};
}

SYSTEMTIME FileTimeToSystemTime(FILETIME time)
{
    const FileTimeDuration since1970(static_cast<std::int64_t>(time.ticks - kTicksBefore1970));
    // Rounds down, not towards zero, for times before 1970: one tick before it belongs to 31
    // December 1969 at 23:59:59.999, not to 1 January.
    const chrono::sys_days day(chrono::floor<chrono::days>(since1970));
    const chrono::year_month_day date(day);
    const chrono::hh_mm_ss clock(chrono::floor<chrono::milliseconds>(since1970 - day.time_since_epoch()));
    return {
        .wYear = static_cast<WORD>(int(date.year())),
        .wMonth = static_cast<WORD>(unsigned(date.month())),
        .wDayOfWeek = static_cast<WORD>(chrono::weekday(day).c_encoding()),
        .wDay = static_cast<WORD>(unsigned(date.day())),
        .wHour = static_cast<WORD>(clock.hours().count()),
        .wMinute = static_cast<WORD>(clock.minutes().count()),
        .wSecond = static_cast<WORD>(clock.seconds().count()),
        .wMilliseconds = static_cast<WORD>(clock.subseconds().count()),
    };
}

void SetTimeZoneInformation(const TIME_ZONE_INFORMATION& zone)
{
    TheClock().zoneBias = zone.Bias;
}

TIME_ZONE_INFORMATION GetTimeZoneInformation()
{
    return {TheClock().zoneBias};
}
