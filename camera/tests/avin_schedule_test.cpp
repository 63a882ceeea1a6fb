/*
 * Checks the recorder's schedule arithmetic on plain values, without a device: a start packed into
 * the stored words and read back, a start compared with the present minute, and lengths turned
 * into text and seconds. Each test builds its own values, so their order does not matter.
 */
#include "camera/avin_schedule.h"

#include <gmock/gmock.h>

namespace {

SYSTEMTIME At(int hour, int minute)
{
    SYSTEMTIME time;
    time.wYear = 2026;
    time.wMonth = 12;
    time.wDay = 28;
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    return time;
}

TEST(AvInSchedule, AStartIsKeptWithItsDateAndTimeAndLeavesTheRestAlone)
{
    AVIN_REC_TIME_DATA time{0, 0xABCD0000, 60};
    // Hours and minutes wrap separately, with no carry: 25:61 becomes 1:01, not 2:01.
    avin::Schedule(time, At(0, 0), {25, 61});
    EXPECT_TRUE(avin::IsScheduled(time));
    const SYSTEMTIME date = avin::StartDate(time);
    EXPECT_EQ(date.wYear, 2026);
    EXPECT_EQ(date.wMonth, 12);
    EXPECT_EQ(date.wDay, 28);
    EXPECT_EQ(avin::StartTime(time).hours, 1);
    EXPECT_EQ(avin::StartTime(time).minutes, 1);
    // The time shares its word with other data, whose upper half must survive.
    EXPECT_EQ(time[1] >> 16, 0xABCDU);
    EXPECT_EQ(time[2], 60U);
    avin::Unschedule(time);
    EXPECT_FALSE(avin::IsScheduled(time));
    EXPECT_EQ(avin::StartDate(time).wDay, 28);
}

TEST(AvInSchedule, AStartTodayMustLieAfterThePresentMinute)
{
    // The present minute itself already counts as passed.
    EXPECT_TRUE(avin::HasPassed({10, 0}, At(10, 0)));
    EXPECT_TRUE(avin::HasPassed({9, 59}, At(10, 0)));
    EXPECT_FALSE(avin::HasPassed({10, 0}, At(9, 59)));
    EXPECT_FALSE(avin::HasPassed({10, 1}, At(10, 0)));
}

TEST(AvInSchedule, LengthsAreHoursAndMinutesBelowTenHours)
{
    // 40000 seconds are 11 h 6 min 40 s; the hours keep only their last digit and the seconds are
    // dropped.
    EXPECT_EQ(avin::HourMinuteText(avin::DurationToHourMinute(40000)), u"01:06");
    EXPECT_EQ(avin::DurationSeconds({1, 6}), 3960U);
    EXPECT_EQ(avin::DurationSeconds({0, 0}), 0U);
    const struct {
        std::u16string_view text;
        bool valid;
        int hours, minutes;
    } cases[] = {{u"09:59", true, 9, 59},
                 {u"00:00", true, 0, 0},
                 {u"0959", false, 0, 0},
                 {u"1a:00", false, 0, 0},
                 {u":30", false, 0, 0}};
    for (const auto& [text, valid, hours, minutes] : cases) {
        const auto parsed = avin::ParseHourMinute(text);
        ASSERT_EQ(parsed.has_value(), valid) << std::string(text.begin(), text.end());
        // A refused text has no value, so the zeros in its row are not compared.
        if (parsed) {
            EXPECT_EQ(parsed->hours, hours);
            EXPECT_EQ(parsed->minutes, minutes);
        }
    }
}

} // namespace
