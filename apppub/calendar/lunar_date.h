// The Chinese calendar for the years 1901 to 2050: lunar dates, the cycle of years, and solar terms.
#pragma once

#include <optional>

namespace qv {

inline constexpr int kFirstLunarYear = 1901;
inline constexpr int kLastLunarYear = 2050;

constexpr bool HasLunarDates(int year)
{
    return year >= kFirstLunarYear && year <= kLastLunarYear;
}

/// A leap month carries the number of the month before it.
struct LunarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    constexpr int GetHeavenlyStems() const { return (year + 6) % 10; }
    constexpr int GetEarthlyBranches() const { return (year + 8) % 12; }
    /// 0 is the rat.
    constexpr int GetZodiac() const { return GetEarthlyBranches(); }

    friend constexpr bool operator==(const LunarDate&, const LunarDate&) = default;
};

// Both take a real Gregorian date, and give nothing outside the years of the tables.

std::optional<LunarDate> GetLunarDate(int year, int month, int day);
/// The solar term that falls on that day: 0 is minor cold, 23 the winter solstice.
std::optional<int> GetLunarHolday(int year, int month, int day);

} // namespace qv
