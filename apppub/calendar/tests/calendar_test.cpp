#include "apppub/calendar/calendar.h"
#include "apppub/calendar/lunar_date.h"
#include "apppub/savers/saver_images.h"
#include "apppub/testing/app_test.h"
#include "core/graphics/mem_hdc.h"
#include "core/util/time_util.h"
#include "platform/kernel/clock.h"

namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

TEST(LunarDate, MatchesThePublishedCalendar)
{
    const std::pair<std::array<int, 3>, qv::LunarDate> kDates[] = {
        {{1901, 1, 1}, {1900, 11, 11}}, {{1901, 1, 19}, {1900, 11, 29}}, {{1901, 1, 20}, {1900, 12, 1}},
        {{1901, 2, 19}, {1901, 1, 1}},  {{1949, 10, 1}, {1949, 8, 10}},  {{2000, 2, 5}, {2000, 1, 1}},
        {{2024, 9, 17}, {2024, 8, 15}}, {{2033, 11, 22}, {2033, 11, 1}}, {{2033, 12, 22}, {2033, 11, 1}},
        {{2034, 1, 20}, {2033, 12, 1}}, {{2034, 2, 19}, {2034, 1, 1}},   {{2050, 12, 31}, {2050, 11, 18}},
    };
    for (const auto& [date, lunar] : kDates)
        EXPECT_EQ(qv::GetLunarDate(date[0], date[1], date[2]), lunar) << testing::PrintToString(date);
    EXPECT_FALSE(qv::GetLunarDate(1900, 12, 31));
    EXPECT_FALSE(qv::GetLunarDate(2051, 1, 1));
}

TEST(LunarDate, AMonthBeginsOnTheDayOfItsNewMoonAlsoCloseToMidnight)
{
    const std::pair<std::array<int, 3>, qv::LunarDate> kDates[] = {
        {{1916, 2, 3}, {1916, 1, 1}}, {{1989, 8, 1}, {1989, 6, 30}},  {{1989, 8, 2}, {1989, 7, 1}},
        {{2013, 6, 8}, {2013, 5, 1}}, {{2025, 4, 27}, {2025, 3, 30}}, {{2025, 4, 28}, {2025, 4, 1}},
    };
    for (const auto& [date, lunar] : kDates)
        EXPECT_EQ(qv::GetLunarDate(date[0], date[1], date[2]), lunar) << testing::PrintToString(date);
}

TEST(LunarDate, SolarTermsFollowEachOtherHalfAMonthApart)
{
    EXPECT_EQ(qv::GetLunarHolday(2024, 4, 4), 6);
    EXPECT_EQ(qv::GetLunarHolday(2021, 12, 21), 23);
    EXPECT_EQ(qv::GetLunarHolday(1951, 12, 22), 23);
    EXPECT_EQ(qv::GetLunarHolday(2050, 9, 7), 16);

    int terms = 0;
    int gap = 10;
    for (SYSTEMTIME day{.wYear = 1901, .wMonth = 1, .wDay = 1}; day.wYear <= 2051; CQV_Time::AddDays(day, 1), ++gap) {
        if (const auto term = qv::GetLunarHolday(day.wYear, day.wMonth, day.wDay)) {
            ASSERT_EQ(*term, terms++ % 24) << day.wYear;
            ASSERT_NEAR(std::exchange(gap, 0), 15, 2) << day.wYear << '-' << day.wMonth;
        }
    }
    EXPECT_EQ(terms, 150 * 24);
}

class Calendar : public qv::AppTest {
protected:
    void Open(int year, int month, int day)
    {
        param.module = g_hPubResDLL;
        ASSERT_TRUE(calendar.Init(window.GetSafeHwnd(), param));
        calendar.SetPos(20, 10);
        calendar.SetDate(year, month, day);
    }

    std::vector<std::string> Painted()
    {
        device.ForgetTexts();
        calendar.PaintDate();
        return device.Texts();
    }

    static POINT Cell(int column, int row) { return {20 + column * 80 + 40, 10 + 40 + row * 60 + 30}; }

    qv::Listener window;
    CALENDAR_PARAM param{.colors = {0xB8A694, 0xF8F4F0, 0xB8A694, 0x6068F0, 0x182028, 0x40B0F8},
                         .gridPos = {0, 40},
                         .panel = {580, 40, 160, 120},
                         .cellSize = {80, 60},
                         .cellMargin = {2, 4},
                         .lunarSize = {0, 26},
                         .infoArea = {0, 420, 560, 32},
                         .infoX = {0, 48, 96, 168, 232, 280},
                         .infoWidth = {48, 48, 72, 64, 48, 170},
                         .infoHeight = 32,
                         .fontSizes = {4, 7, 3, 4, 19},
                         .cellImage = IDB_LOCK_THUMB};
    CQV_Calendar calendar;
};

TEST_F(Calendar, SelectsTheNearestRealDate)
{
    EXPECT_FALSE(calendar.Init(window.GetSafeHwnd(), param));
    for (const auto [month, day, realMonth, realDay] : {std::array{13, 31, 12, 31}, {2, 30, 2, 28}, {0, 0, 1, 1}}) {
        Open(2011, month, day);
        EXPECT_EQ(calendar.GetMonth(), realMonth);
        EXPECT_EQ(calendar.GetDay(), realDay);
    }
}

TEST_F(Calendar, FindsTheDayUnderAPointForEitherFirstDayOfTheWeek)
{
    Open(2011, 5, 10);
    EXPECT_EQ(calendar.UpdateDateFromPoint(Cell(0, 0)), 1);
    EXPECT_EQ(calendar.UpdateDateFromPoint(Cell(2, 1)), 0) << "the selected day";

    param.firstDayOfWeek = CALENDAR_PARAM::kMondayFirst;
    Open(2011, 5, 10);
    EXPECT_EQ(calendar.UpdateDateFromPoint(Cell(0, 0)), 0);
    EXPECT_EQ(calendar.UpdateDateFromPoint(Cell(6, 0)), 1);
    EXPECT_EQ(calendar.UpdateDateFromPoint(Cell(1, 5)), 31);
}

TEST_F(Calendar, ShowsLunarTextsWhereYearAndLanguageAllow)
{
    Open(2024, 4, 4);
    EXPECT_THAT(Painted(), IsSupersetOf({"Pure Brightness", "Jia", "Chen", "Dragon", "Month 2", "26th", "Month 3"}));

    param.chineseOnly = true;
    Open(2024, 4, 4);
    EXPECT_THAT(Painted(), testing::AllOf(Contains("Month 3"), Not(Contains("Dragon"))));
    g_PubSetting.LANGUAGE_ID = 1;
    ASSERT_TRUE(CQV_Pub::LoadPubLangIni(1));
    EXPECT_THAT(Painted(), IsSupersetOf({"清明", "龙年", "廿六"}));

    Open(2051, 1, 1);
    EXPECT_THAT(Painted(), testing::Each(testing::MatchesRegex("[0-9]+")));
}

TEST_F(Calendar, AnEntryWithoutACellOfItsOwnFollowsTheOneBeforeIt)
{
    param.infoWidth = {216, 0, 0, 216, 0, 216};
    Open(2024, 4, 4);
    EXPECT_THAT(Painted(), IsSupersetOf({"Jiachen Dragon", "Month 2 26th"}));
    g_PubSetting.LANGUAGE_ID = 1;
    ASSERT_TRUE(CQV_Pub::LoadPubLangIni(1));
    EXPECT_THAT(Painted(), IsSupersetOf({"甲辰 龙年", "二月 廿六"}));

    param.infoWidth = {48, 48, 0, 64, 48, 170};
    Open(2024, 4, 4);
    EXPECT_THAT(Painted(), IsSupersetOf({"甲", "辰 龙年"}));
}

TEST_F(Calendar, MovingTheSelectionGivesThePictureOfAFullRepaint)
{
    CQV_MemHDC background, memory, moved, repainted;
    for (CQV_MemHDC* canvas : {&background, &memory, &moved, &repainted}) {
        ASSERT_TRUE(canvas->Create(800, 480));
        canvas->Clean(0x201810);
    }
    param.background = background.GetHdc();
    Open(2024, 4, 4);
    calendar.PaintDate(moved.GetHdc());
    calendar.UpdateAnotherDay(moved.GetHdc(), background.GetHdc(), memory.GetHdc(), 20);
    calendar.PaintDate(repainted.GetHdc());

    EXPECT_EQ(calendar.GetDay(), 20);
    int differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x)
            differing += GetPixel(moved.GetHdc(), x, y) != GetPixel(repainted.GetHdc(), x, y);
    EXPECT_EQ(differing, 0);
}

} // namespace
